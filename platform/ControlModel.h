// The state of a dialog's controls: for every control of the template its
// text, input limit, visibility, list entries and selection, and which
// control has the focus. The data exchange reads and writes only this model,
// and every operator interface draws it and changes it, so one dialog logic
// serves them all.
#ifndef PPDRIVER_PLATFORM_CONTROLMODEL_H
#define PPDRIVER_PLATFORM_CONTROLMODEL_H

#include <cstdint>
#include <vector>

#include "ppdriver/CString.h"
#include "platform/ModuleExport.h"
#include "resources/DialogTemplate.h"

namespace pp {

struct PPDRIVER_MODULE_API ControlState {
  const resources::ControlTemplate* source = nullptr;  // the control's template entry
  // An edit's text; the caption of a button, static or group box; for a
  // drop-down list the text of the selected entry (empty when none is).
  CString text;
  int32_t limit = 0;  // most characters the operator may type; 0: any number
  bool visible = true;
  std::vector<CString> entries;  // a drop-down list's entries, in order
  int32_t selection = -1;        // index of the selected entry, or -1

  int32_t id() const { return source->id; }
  resources::ControlKind kind() const { return source->kind; }
  bool IsButton() const;
  // An edit the operator may type into now: not read-only and shown.
  bool IsEditable() const;
  // Shown, and a tab stop of the template (resources::IsTabStop: an edit,
  // read-only or not, a list or a button).
  bool CanTakeFocus() const;

  // Sets the text as a program does (no input limit applies). A drop-down
  // list instead selects the entry with exactly that text, or none.
  void SetText(const CString& value);
  // Selects entry `index` of a list and shows its text; -1 selects none.
  // `index` must be -1 or an index of `entries`.
  void Select(int32_t index);
};

class PPDRIVER_MODULE_API ControlModel {
 public:
  // Fresh state for every control of `dialog`: captions as texts, no limits,
  // the template's visibility, empty lists, no focus.
  void Build(const resources::DialogTemplate& dialog);

  // The template the model was built from; null before Build.
  const resources::DialogTemplate* Template() const { return m_template; }
  // All controls in tab order.
  const std::vector<ControlState>& Controls() const { return m_controls; }
  // The control `id`; null when the template has none (and for IDC_STATIC).
  ControlState* Find(int32_t id);
  const ControlState* Find(int32_t id) const;

  // Id of the control that has the focus; 0 when none has.
  int32_t Focus() const { return m_focus; }
  // Moves the focus to `id`; false (focus unchanged) when it cannot take it.
  bool SetFocus(int32_t id);
  // Focus to the first control in tab order that can take it.
  void FocusFirst();
  // The control that Tab (`direction` 1) or Shift-Tab (-1) moves the focus
  // to from control `from`: the next (previous) one in tab order that can
  // take it, wrapping round; from a control that is not in the model the
  // first (last) one. 0 when none can take it.
  int32_t NextTabStop(int32_t from, int direction) const;
  // Shows or hides `id`; a control that loses its visibility also loses the
  // focus, which moves on to the next control in tab order that can take it.
  void SetVisible(int32_t id, bool visible);

 private:
  const resources::DialogTemplate* m_template = nullptr;
  std::vector<ControlState> m_controls;
  int32_t m_focus = 0;
};

}  // namespace pp

#endif
