// Control handles: small objects that name one control of a dialog and work
// on its state in the dialog's control model.
//
// A handle is bound to (dialog, control number) by DDX_Control or handed out
// by CDialog::GetDlgItem. It looks the control up on every call, so it stays
// valid while its dialog lives, across DoModal. An unbound handle, or one
// whose control the template lacks, does nothing and reports failure
// (CB_ERR, false, empty text).
#ifndef PPDRIVER_PLATFORM_CONTROLS_H
#define PPDRIVER_PLATFORM_CONTROLS_H

#include <cstdint>

#include "ppdriver/CString.h"
#include "platform/ControlModel.h"

class CDialog;
class CDataExchange;

// ShowWindow commands, and the result of a combo box operation that found
// nothing or failed. The values are those of <windows.h>, which defines them
// as macros: when it came first, its definitions serve.
#ifndef SW_HIDE
constexpr int SW_HIDE = 0;
#endif
#ifndef SW_SHOW
constexpr int SW_SHOW = 5;
#endif
#ifndef CB_ERR
constexpr int CB_ERR = -1;
#endif

class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = default;
  CWnd& operator=(const CWnd&) = default;
  // GetDlgItem hands out a CEdit for an edit and a CComboBox for a
  // drop-down list, so its CWnd* may be cast to that class.
  virtual ~CWnd() = default;

  // The control number; 0 when unbound.
  int GetDlgCtrlID() const { return m_id; }
  // SW_SHOW shows the control, SW_HIDE hides it (a hidden control loses the
  // focus). Returns whether it was visible before.
  bool ShowWindow(int command);
  bool IsWindowVisible() const;
  // The control's text. For a drop-down list, setting the text selects the
  // entry with exactly that text, or no entry when none has it.
  // <windows.h> renames both to their A or W form with macros; the members
  // keep their names either way and the renamed spellings forward to them.
#pragma push_macro("SetWindowText")
#pragma push_macro("GetWindowText")
#undef SetWindowText
#undef GetWindowText
  void SetWindowText(const char* text);
  void GetWindowText(CString& text) const;
  void SetWindowTextA(const char* text) { SetWindowText(text); }
  void SetWindowTextW(const char* text) { SetWindowText(text); }
  void GetWindowTextA(CString& text) const { GetWindowText(text); }
  void GetWindowTextW(CString& text) const { GetWindowText(text); }
#pragma pop_macro("GetWindowText")
#pragma pop_macro("SetWindowText")
  // Puts the focus on this control when it can take it.
  void SetFocus();

 protected:
  pp::ControlState* State() const;

 private:
  friend class CDialog;
  friend void DDX_Control(CDataExchange* dx, int id, CWnd& control);
  void Attach(CDialog* dialog, int id) {
    m_dialog = dialog;
    m_id = id;
  }

  CDialog* m_dialog = nullptr;
  int m_id = 0;
};

// A one-line text field.
class CEdit : public CWnd {
 public:
  // Most characters the operator may type; 0 lifts the limit. Text already
  // in the field stays as it is.
  void SetLimitText(int count);
  // The input limit; 0 when there is none.
  int GetLimitText() const;
};

// A drop-down list. Indexes count from 0.
class CComboBox : public CWnd {
 public:
  // Inserts `text` before entry `index` (-1 appends). Returns the new
  // entry's index, or CB_ERR when `index` is past the end.
  int InsertString(int index, const char* text);
  // Selects the first entry whose text begins with `prefix` (ASCII letters
  // compared without case), searching from the entry after `startAfter` to
  // the end and then from the top; -1 searches the whole list from the top.
  // Returns the selected index, or CB_ERR with the selection unchanged when no
  // entry matches. An empty prefix matches no entry.
  int SelectString(int startAfter, const char* prefix);
  // Index of the selected entry, or CB_ERR when none is selected.
  int GetCurSel() const;
  // Selects entry `index`; -1 or an index past the end clears the selection
  // and returns CB_ERR. Does not run the selection-change handler: only the
  // operator's choice does.
  int SetCurSel(int index);
  // Copies entry `index` into `text` and returns its length, or CB_ERR (and
  // an empty text) when there is no such entry.
  int GetLBText(int index, CString& text) const;
  int GetCount() const;
};

#endif
