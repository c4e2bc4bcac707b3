/*
 * Turns calls on control handles into reads and changes of the dialog's control model. Each call
 * fetches the state anew through State, which gives null for an unbound handle or an absent
 * control, and the methods test for that. Changes of visibility and focus go through the model,
 * because they affect which control has the focus.
 */
#include "platform/Controls.h"

#include <cstring>

#include "platform/Dialog.h"

namespace {

using pp::ControlState;
using pp::resources::ControlKind;

// Also covers null, so the list methods need only this one test before using the state.
bool IsList(const ControlState* c) { return c != nullptr && c->kind() == ControlKind::kDropDownList; }

// Cuts `text` to the prefix's length and compares the pieces, so "Letter" begins with "LET". The
// length test comes first, as the cut reads n bytes.
bool BeginsWithNoCase(const CString& text, const char* prefix) {
  const size_t n = std::strlen(prefix);
  return n <= static_cast<size_t>(text.GetLength()) &&
         CString(text.GetString(), static_cast<int32_t>(n)).CompareNoCase(prefix) == 0;
}

}  // namespace

ControlState* CWnd::State() const {
  return m_dialog == nullptr ? nullptr : m_dialog->GetControlModel().Find(m_id);
}

// Any command other than SW_HIDE shows the control.
bool CWnd::ShowWindow(int command) {
  ControlState* c = State();
  if (c == nullptr) return false;
  const bool wasVisible = c->visible;
  m_dialog->GetControlModel().SetVisible(m_id, command != SW_HIDE);
  return wasVisible;
}

bool CWnd::IsWindowVisible() const {
  const ControlState* c = State();
  return c != nullptr && c->visible;
}

void CWnd::SetWindowText(const char* text) {
  if (ControlState* c = State()) c->SetText(CString(text));
}

void CWnd::GetWindowText(CString& text) const {
  const ControlState* c = State();
  text = c == nullptr ? CString() : c->text;
}

void CWnd::SetFocus() {
  if (m_dialog != nullptr) m_dialog->GetControlModel().SetFocus(m_id);
}

void CEdit::SetLimitText(int count) {
  if (ControlState* c = State()) c->limit = count < 0 ? 0 : count;
}

int CEdit::GetLimitText() const {
  const ControlState* c = State();
  return c == nullptr ? 0 : c->limit;
}

int CComboBox::InsertString(int index, const char* text) {
  ControlState* c = State();
  if (!IsList(c)) return CB_ERR;
  const int count = static_cast<int>(c->entries.size());
  if (index < -1 || index > count) return CB_ERR;
  if (index == -1) index = count;
  c->entries.insert(c->entries.begin() + index, CString(text));
  // With entry 1 selected, inserting at 1 makes the selection 2, so the same entry stays selected.
  // A selection of -1 is below every valid index and stays.
  if (c->selection >= index) ++c->selection;  // the selected entry moved down
  return index;
}

int CComboBox::SelectString(int startAfter, const char* prefix) {
  ControlState* c = State();
  if (!IsList(c) || prefix == nullptr || *prefix == '\0' || c->entries.empty()) return CB_ERR;
  const int count = static_cast<int>(c->entries.size());
  // With 3 entries and startAfter 1, the order is 2, 0, 1, so the starting entry is tried last.
  // When startAfter is the last entry, first equals count and the modulo below wraps it to 0.
  const int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
  for (int step = 0; step < count; ++step) {
    const int i = (first + step) % count;
    if (BeginsWithNoCase(c->entries[static_cast<size_t>(i)], prefix)) {
      c->Select(i);
      return i;
    }
  }
  return CB_ERR;
}

int CComboBox::GetCurSel() const {
  const ControlState* c = State();
  return IsList(c) && c->selection >= 0 ? c->selection : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
  ControlState* c = State();
  if (!IsList(c)) return CB_ERR;
  // Select indexes the entries without a check of its own, so the range must be tested here.
  if (index < 0 || index >= static_cast<int>(c->entries.size())) {
    c->Select(-1);
    return CB_ERR;
  }
  c->Select(index);
  return index;
}

int CComboBox::GetLBText(int index, CString& text) const {
  const ControlState* c = State();
  if (!IsList(c) || index < 0 || index >= static_cast<int>(c->entries.size())) {
    text.Empty();
    return CB_ERR;
  }
  text = c->entries[static_cast<size_t>(index)];
  return text.GetLength();
}

int CComboBox::GetCount() const {
  const ControlState* c = State();
  return IsList(c) ? static_cast<int>(c->entries.size()) : 0;
}
