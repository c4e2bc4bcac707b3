// The operator's side of a modal dialog, for operator interfaces.
//
// An operator interface gets the dialog in RunModal and works it through a
// DialogOperator: it reads the template and the control model to show them,
// and feeds the operator's actions back as the same events a dialog window
// would: typing, choosing a list entry, pressing a button, moving the focus.
// It returns from RunModal once HasEnded() is true.
#ifndef PPDRIVER_PLATFORM_DIALOGOPERATOR_H
#define PPDRIVER_PLATFORM_DIALOGOPERATOR_H

#include <cstdint>

#include "ppdriver/CString.h"
#include "platform/ControlModel.h"
#include "platform/Dialog.h"
#include "platform/ModuleExport.h"
#include "resources/DialogTemplate.h"

namespace pp {

// Whether an operator action was carried out, or why not.
enum class ActionStatus {
  kDone,
  kUnknownControl,  // the template has no control of that number
  kWrongKind,       // e.g. typing into a button, choosing an entry of an edit
  kReadOnly,        // typing into a read-only edit
  kHidden,          // the control is not shown
  kNoSuchEntry,     // the list has no entry of that index or text
  kEnded,           // the dialog has already ended
};

// A short English description of `status`, e.g. "is read-only".
PPDRIVER_MODULE_API const char* Describe(ActionStatus status);

// `control 1080 ("Program Name")`: the number and, when the control has one,
// its label or caption without surrounding blanks. For messages.
PPDRIVER_MODULE_API CString DescribeControl(const resources::ControlTemplate& control);

class PPDRIVER_MODULE_API DialogOperator {
 public:
  // `dialog` must have a template (it has, inside RunModal).
  explicit DialogOperator(CDialog& dialog) : m_dialog(dialog) {}

  // What to show.
  const resources::DialogTemplate& Template() const { return *m_dialog.GetTemplate(); }
  const ControlModel& Controls() const { return m_dialog.GetControlModel(); }
  // The state of control `id`; null when the template has none.
  const ControlState* Control(int32_t id) const { return Controls().Find(id); }

  // Replaces the text of edit `id` with `text`, cut to the control's input
  // limit, and gives it the focus. Refused for read-only and hidden edits and
  // for other kinds of control.
  ActionStatus TypeText(int32_t id, const CString& text);
  // Chooses entry `index` of drop-down list `id`, gives the list the focus
  // and runs its selection-change handler.
  ActionStatus SelectEntry(int32_t id, int32_t index);
  // The same for the first entry whose text equals `text` exactly.
  ActionStatus SelectEntry(int32_t id, const CString& text);
  // Presses button `id`: it gets the focus, then IDOK runs OnOK, IDCANCEL
  // OnCancel and any other button its handler in the message map.
  ActionStatus Click(int32_t id);

  // The control that has the focus; 0 when none has.
  int32_t Focus() const { return Controls().Focus(); }
  // Moves the focus to `id`; refused when it is hidden or cannot take it.
  ActionStatus SetFocus(int32_t id);
  // The control to show with the focus: the one that has it, or, when that
  // one cannot take it (hidden meanwhile, or none has it), the next tab stop,
  // which then gets the focus. 0 when no control can take it.
  int32_t SettleFocus();

  bool HasEnded() const { return m_dialog.m_ended; }
  // The value given to EndDialog; meaningful once HasEnded().
  int Result() const { return m_dialog.m_result; }
  // The failure of the last save exchange (UpdateData(true)), or null when
  // it passed or none ran yet.
  const FailedCheck* LastFailedCheck() const {
    return m_dialog.m_hasFailedCheck ? &m_dialog.m_failedCheck : nullptr;
  }

  // Gives the dialog up: ends it with IDCANCEL and reports `reason` (and the
  // control concerned, 0 for none) with the dialog-closed event. For an
  // interface that cannot go on, e.g. headless after a failed check.
  void Abandon(int32_t controlId, const CString& reason);

 private:
  // The control `id` in a state that takes an action, or why not.
  ActionStatus Usable(int32_t id, ControlState** control);

  CDialog& m_dialog;
};

}  // namespace pp

#endif
