/*
 * Holds the working state of a dialog's controls and moves the focus among them. Build copies what
 * can change out of the template, and each ControlState keeps a pointer to its template entry, so
 * the template must outlive the model. Focus is stored as an id, with 0 for none, and is checked
 * through CanTakeFocus when it is set.
 */
#include "platform/ControlModel.h"

#include <cstddef>

namespace pp {

using resources::ControlKind;

bool ControlState::IsButton() const {
  return kind() == ControlKind::kButton || kind() == ControlKind::kDefaultButton;
}

bool ControlState::IsEditable() const { return kind() == ControlKind::kEdit && !source->readOnly && visible; }

bool ControlState::CanTakeFocus() const { return visible && resources::IsTabStop(*source); }

void ControlState::SetText(const CString& value) {
  if (kind() != ControlKind::kDropDownList) {
    text = value;
    return;
  }
  // The match is exact, including case, and the first equal entry wins. Without a match, -1
  // reaches Select, which clears both selection and text.
  int32_t found = -1;
  for (size_t i = 0; i < entries.size() && found < 0; ++i)
    if (entries[i] == value) found = static_cast<int32_t>(i);
  Select(found);
}

void ControlState::Select(int32_t index) {
  selection = index;
  text = index >= 0 ? entries[static_cast<size_t>(index)] : CString();
}

void ControlModel::Build(const resources::DialogTemplate& dialog) {
  m_template = &dialog;
  m_controls.clear();
  m_controls.reserve(static_cast<size_t>(dialog.controlCount));
  for (int32_t i = 0; i < dialog.controlCount; ++i) {
    ControlState state;
    state.source = &dialog.controls[i];
    state.text = state.source->text;
    state.visible = state.source->visible;
    m_controls.push_back(std::move(state));
  }
  m_focus = 0;
}

// The pointer refers into the vector, so a later Build invalidates it.
ControlState* ControlModel::Find(int32_t id) {
  if (id == resources::IDC_STATIC) return nullptr;
  for (ControlState& c : m_controls)
    if (c.id() == id) return &c;
  return nullptr;
}

const ControlState* ControlModel::Find(int32_t id) const { return const_cast<ControlModel*>(this)->Find(id); }

bool ControlModel::SetFocus(int32_t id) {
  const ControlState* c = Find(id);
  if (c == nullptr || !c->CanTakeFocus()) return false;
  m_focus = id;
  return true;
}

void ControlModel::FocusFirst() {
  m_focus = 0;
  for (const ControlState& c : m_controls) {
    if (c.id() != resources::IDC_STATIC && c.CanTakeFocus()) {
      m_focus = c.id();
      return;
    }
  }
}

int32_t ControlModel::NextTabStop(int32_t from, int direction) const {
  const int32_t n = static_cast<int32_t>(m_controls.size());
  if (n == 0) return 0;
  const int32_t step = direction < 0 ? -1 : 1;
  // For an unknown `from`, the walk starts just outside the list: -1 going forward, n going back,
  // so the first step lands on an end.
  int32_t at = step > 0 ? -1 : n;
  for (int32_t i = 0; i < n; ++i)
    if (from != resources::IDC_STATIC && m_controls[static_cast<size_t>(i)].id() == from) at = i;
  for (int32_t k = 1; k <= n; ++k) {
    // Adding n keeps the index from going negative. With n 4, at 0 and step -1, -1 % 4 is -1, and
    // (-1 + 4) % 4 is 3. The last step returns to `from` itself.
    const ControlState& next = m_controls[static_cast<size_t>(((at + step * k) % n + n) % n)];
    if (next.id() != resources::IDC_STATIC && next.CanTakeFocus()) return next.id();
  }
  return 0;
}

void ControlModel::SetVisible(int32_t id, bool visible) {
  ControlState* c = Find(id);
  if (c == nullptr) return;
  // Visibility must change before the focus moves, or the search could come back to this control.
  c->visible = visible;
  // A hidden control that had the focus passes it on in tab order.
  if (!visible && m_focus == id) m_focus = NextTabStop(id, 1);
}

}  // namespace pp
