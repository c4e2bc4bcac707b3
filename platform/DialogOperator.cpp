/*
 * Turns operator actions into changes of the dialog's control model and calls of its handlers.
 * Each action first passes Usable, which refuses ended dialogs and unknown or hidden controls,
 * then checks the control's kind before it changes anything. Handlers run last, when model and
 * focus already show the action. Abandon goes around the handlers and ends the dialog directly.
 */
#include "platform/DialogOperator.h"

namespace pp {

using resources::ControlKind;

const char* Describe(ActionStatus status) {
  switch (status) {
    case ActionStatus::kDone: return "done";
    case ActionStatus::kUnknownControl: return "is not a control of this dialog";
    case ActionStatus::kWrongKind: return "does not take this action";
    case ActionStatus::kReadOnly: return "is read-only";
    case ActionStatus::kHidden: return "is hidden";
    case ActionStatus::kNoSuchEntry: return "has no such entry";
    case ActionStatus::kEnded: return "belongs to a dialog that has ended";
  }
  return "cannot be used";
}

CString DescribeControl(const resources::ControlTemplate& control) {
  // A label wins over the caption whenever it is not null, even if blank. With no label, id 1 and
  // caption " OK " give: control 1 ("OK").
  CString name(control.label != nullptr ? control.label : control.text);
  name.Trim();
  CString text;
  if (name.IsEmpty())
    text.Format("control %d", static_cast<int>(control.id));
  else
    text.Format("control %d (\"%s\")", static_cast<int>(control.id), name.GetString());
  return text;
}

ActionStatus DialogOperator::Usable(int32_t id, ControlState** control) {
  // Tested first, so after the end even an unknown id reports kEnded. `*control` is written only
  // on kDone.
  if (m_dialog.m_ended) return ActionStatus::kEnded;
  ControlState* c = m_dialog.GetControlModel().Find(id);
  if (c == nullptr) return ActionStatus::kUnknownControl;
  if (!c->visible) return ActionStatus::kHidden;
  *control = c;
  return ActionStatus::kDone;
}

ActionStatus DialogOperator::TypeText(int32_t id, const CString& text) {
  ControlState* c = nullptr;
  const ActionStatus status = Usable(id, &c);
  if (status != ActionStatus::kDone) return status;
  if (c->kind() != ControlKind::kEdit) return ActionStatus::kWrongKind;
  if (c->source->readOnly) return ActionStatus::kReadOnly;
  // A limit of 0 or less means no cut. With limit 6, "ABCDEFGH" is stored as "ABCDEFG" less its
  // last letter, "ABCDEF". No handler runs for typing; the dialog's members get the text at the
  // next save exchange.
  c->text = c->limit > 0 && text.GetLength() > c->limit ? text.Left(c->limit) : text;
  m_dialog.GetControlModel().SetFocus(id);
  return ActionStatus::kDone;
}

ActionStatus DialogOperator::SelectEntry(int32_t id, int32_t index) {
  ControlState* c = nullptr;
  const ActionStatus status = Usable(id, &c);
  if (status != ActionStatus::kDone) return status;
  if (c->kind() != ControlKind::kDropDownList) return ActionStatus::kWrongKind;
  if (index < 0 || index >= static_cast<int32_t>(c->entries.size())) return ActionStatus::kNoSuchEntry;
  // Selected before the dispatch so that the handler reads the new choice. Choosing the current
  // entry again also runs the handler, and a list without one still reports kDone.
  c->Select(index);
  m_dialog.GetControlModel().SetFocus(id);
  m_dialog.Dispatch(kSelectionChanged, id);
  return ActionStatus::kDone;
}

ActionStatus DialogOperator::SelectEntry(int32_t id, const CString& text) {
  // Stays -1 when nothing matches, and the index overload then finds the cause: a hidden list
  // gives kHidden, an edit kWrongKind, a visible list kNoSuchEntry.
  int32_t index = -1;
  if (const ControlState* c = Control(id)) {
    for (size_t i = 0; i < c->entries.size() && index < 0; ++i)
      if (c->entries[i] == text) index = static_cast<int32_t>(i);
  }
  return SelectEntry(id, index);  // an index of -1 reports why nothing was chosen
}

ActionStatus DialogOperator::Click(int32_t id) {
  ControlState* c = nullptr;
  const ActionStatus status = Usable(id, &c);
  if (status != ActionStatus::kDone) return status;
  if (!c->IsButton()) return ActionStatus::kWrongKind;
  // Focus moves before the handler runs, because a failed check in OnOK puts it on its own control
  // and must have the last word. kDone means pressed, not accepted: after IDOK the dialog may
  // still be open, which HasEnded and LastFailedCheck tell.
  m_dialog.GetControlModel().SetFocus(id);
  if (id == IDOK)
    m_dialog.OnOK();
  else if (id == IDCANCEL)
    m_dialog.OnCancel();
  else
    m_dialog.Dispatch(kButtonClicked, id);
  return ActionStatus::kDone;
}

ActionStatus DialogOperator::SetFocus(int32_t id) {
  ControlState* c = nullptr;
  const ActionStatus status = Usable(id, &c);
  if (status != ActionStatus::kDone) return status;
  return m_dialog.GetControlModel().SetFocus(id) ? ActionStatus::kDone : ActionStatus::kWrongKind;
}

int32_t DialogOperator::SettleFocus() {
  const ControlModel& model = m_dialog.GetControlModel();
  const int32_t focus = model.Focus();
  const ControlState* c = model.Find(focus);
  if (c != nullptr && c->CanTakeFocus()) return focus;
  // The search starts from the control that cannot take the focus, so the operator continues from
  // the same place in the tab order.
  const int32_t next = model.NextTabStop(focus, 1);
  if (next != 0) SetFocus(next);
  return next;
}

void DialogOperator::Abandon(int32_t controlId, const CString& reason) {
  // DoModal passes this record on with the closed event; IDCANCEL alone would look like a pressed
  // Cancel. OnCancel is not called, so an override cannot keep the dialog open.
  m_dialog.m_abandoned = true;
  m_dialog.m_abandonReason = {controlId, reason};
  m_dialog.EndDialog(IDCANCEL);
}

}  // namespace pp
