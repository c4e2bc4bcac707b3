/*
 * Moves values between dialog members and control texts and checks them on the way back. The
 * direction flag in CDataExchange picks loading or saving, and PrepareCtrl records the control
 * that a following check refers to. A check must therefore come right after the transfer of its
 * own value. Fail sets m_bFailed, and the transfers and checks return early once it is set.
 */
#include "platform/DataExchange.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/Dialog.h"
#include "platform/MessageBox.h"

namespace {

// The text between leading and trailing white space, with one leading "+"
// dropped (the number readers below take no "+").
struct Digits {
  const char* first;
  const char* last;
};

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// "+5" becomes "5", but "+-5" and "++5" keep their first sign so that the reader refuses them. The
// result points into `text`, which must outlive it.
Digits NumberText(const CString& text) {
  const char* first = text.GetString();
  const char* last = first + text.GetLength();
  while (first != last && IsSpace(*first)) ++first;
  while (last != first && IsSpace(last[-1])) --last;
  if (last - first >= 2 && *first == '+' && first[1] != '-' && first[1] != '+') ++first;
  return {first, last};
}

// The whole trimmed text must be used up, so "12a" and "1.5" fail. `value` is written only on
// success.
bool ParseInteger(const CString& text, int64_t lo, int64_t hi, int64_t* value) {
  const Digits d = NumberText(text);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(d.first, d.last, v);
  if (ec != std::errc() || end != d.last || d.first == d.last || v < lo || v > hi) return false;
  *value = v;
  return true;
}

bool ParseFloat(const CString& text, float* value) {
  const Digits d = NumberText(text);
  double v = 0;
  const auto [end, ec] = std::from_chars(d.first, d.last, v, std::chars_format::general);
  // The reader also accepts "inf" and "nan", which the finite test refuses. Range is tested on the
  // double before narrowing, so "1e39" fails instead of overflowing a float.
  if (ec != std::errc() || end != d.last || d.first == d.last || !std::isfinite(v) || std::fabs(v) > FLT_MAX)
    return false;
  *value = static_cast<float>(v);
  return true;
}

// Six significant digits, as printf "%g" writes them in the "C" locale.
CString FloatText(float value) {
  char buffer[32];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 6);
  return ec == std::errc() ? CString(buffer, static_cast<int32_t>(end - buffer)) : CString();
}

CString IntegerText(int64_t value) {
  CString text;
  text.Format("%lld", static_cast<long long>(value));
  return text;
}

// Serves both integer widths, taking the permitted range from the member's type. On a failed save
// the member keeps its old value.
template <class Int>
void TransferInteger(CDataExchange* dx, int id, Int& value) {
  if (dx->m_bFailed) return;
  pp::ControlState* c = dx->PrepareCtrl(id);
  if (c == nullptr) return;
  if (!dx->m_bSaveAndValidate) {
    c->SetText(IntegerText(value));
    return;
  }
  constexpr int64_t lo = std::numeric_limits<Int>::min();
  constexpr int64_t hi = std::numeric_limits<Int>::max();
  int64_t parsed = 0;
  if (ParseInteger(c->text, lo, hi, &parsed)) {
    value = static_cast<Int>(parsed);
  } else if (ParseInteger(c->text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                          &parsed)) {
    CString message;
    message.Format("Enter an integer between %lld and %lld.", static_cast<long long>(lo), static_cast<long long>(hi));
    dx->Fail(message);
  } else {
    dx->Fail("Enter an integer.");
  }
}

}  // namespace

pp::ControlState* CDataExchange::PrepareCtrl(int id) {
  // The id is recorded even when the control is absent, so a following check never refers to an
  // earlier control.
  m_idLastControl = id;
  return m_pDlgWnd->GetControlModel().Find(id);
}

void CDataExchange::Fail(const CString& message) {
  if (m_bFailed) return;
  m_bFailed = true;
  m_pDlgWnd->FailCheck(m_idLastControl, message);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  if (dx->m_bFailed) return;
  pp::ControlState* c = dx->PrepareCtrl(id);
  if (c == nullptr) return;
  if (dx->m_bSaveAndValidate)
    value = c->text;
  else
    c->SetText(value);
}

void DDX_Text(CDataExchange* dx, int id, int32_t& value) { TransferInteger(dx, id, value); }

void DDX_Text(CDataExchange* dx, int id, int16_t& value) { TransferInteger(dx, id, value); }

void DDX_Text(CDataExchange* dx, int id, float& value) {
  if (dx->m_bFailed) return;
  pp::ControlState* c = dx->PrepareCtrl(id);
  if (c == nullptr) return;
  if (!dx->m_bSaveAndValidate) {
    c->SetText(FloatText(value));
    return;
  }
  if (!ParseFloat(c->text, &value)) dx->Fail("Enter a number.");
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
  if (dx->m_bFailed) return;
  if (!dx->m_bSaveAndValidate) {
    // Looks up the last control without changing it, so further checks on the same control can
    // follow.
    if (pp::ControlState* c = dx->m_pDlgWnd->GetControlModel().Find(dx->m_idLastControl))
      c->limit = count < 0 ? 0 : count;
    return;
  }
  // A text of exactly `count` bytes passes.
  if (value.GetLength() > count) {
    CString message;
    message.Format("Enter no more than %d characters.", count);
    dx->Fail(message);
  }
}

void DDV_MinMaxFloat(CDataExchange* dx, float value, float min, float max) {
  if (dx->m_bFailed || !dx->m_bSaveAndValidate) return;
  // Both bounds are included, and the comparison uses the float that was read, not its text.
  if (!(value >= min && value <= max)) {  // also refuses a value that is not a number
    CString message;
    // The temporary strings live until the end of this statement, so the pointers stay valid while
    // Format uses them.
    message.Format("Enter a number between %s and %s.", FloatText(min).GetString(), FloatText(max).GetString());
    dx->Fail(message);
  }
}

// Leaves m_idLastControl alone, so binding a handle between a transfer and its check does not
// redirect the check. The control is not looked up here; the handle finds it when used.
void DDX_Control(CDataExchange* dx, int id, CWnd& control) { control.Attach(dx->m_pDlgWnd, id); }
