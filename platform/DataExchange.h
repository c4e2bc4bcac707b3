// The data exchange between a dialog's members and its controls.
//
// DoDataExchange calls these functions in order. Load direction
// (UpdateData(false)): each DDX_Text puts a member's text into its control;
// DDV_MaxChars sets that control's input limit (a later limit on the same
// control wins); nothing fails. Save direction (UpdateData(true)): each
// DDX_Text reads the control into the member and each check tests the member
// right after; the first transfer or check that fails shows its message
// (AfxMessageBox), puts the focus on the control, records the failure for the
// operator interface (pp::DialogOperator::LastFailedCheck), and every later
// transfer and check of the same exchange is skipped.
//
// Texts of numbers: floats are shown with six significant digits (like
// printf "%g", whatever the C locale) and read back from that text, so a
// value comes back rounded to six digits; int32_t and int16_t members are
// decimal integers. White space around a number is allowed; anything else
// that is not a number of the member's type fails the transfer.
#ifndef PPDRIVER_PLATFORM_DATAEXCHANGE_H
#define PPDRIVER_PLATFORM_DATAEXCHANGE_H

#include <cstdint>

#include "ppdriver/CString.h"

class CDialog;
class CWnd;
namespace pp {
struct ControlState;
}

class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, bool saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  bool m_bSaveAndValidate;  // true: controls into members, with checks
  CDialog* m_pDlgWnd;       // the dialog whose controls are exchanged
  int m_idLastControl = 0;  // the control of the last transfer; checks apply to it
  bool m_bFailed = false;   // a transfer or check of this exchange failed

  // Makes `id` the last control and returns its state; null when the
  // template has no such control.
  pp::ControlState* PrepareCtrl(int id);
  // Fails the exchange on the last control with `message`: shows it, moves
  // the focus there and records it. Only the first failure counts.
  void Fail(const CString& message);
};

// Text transfer of a string, a 32-bit int, a 16-bit int and a float.
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int32_t& value);
void DDX_Text(CDataExchange* dx, int id, int16_t& value);
void DDX_Text(CDataExchange* dx, int id, float& value);

// At most `count` characters in the last control's text. Load: sets the
// control's input limit to `count`. Save: fails with "Enter no more than
// `count` characters." when `value` is longer.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);

// Save: fails with "Enter a number between `min` and `max`." when `value` lies
// outside [min, max] (or is not a number at all).
void DDV_MinMaxFloat(CDataExchange* dx, float value, float min, float max);

// Binds `control` to control `id` of the exchange's dialog, in both
// directions and even after a failure.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

#endif
