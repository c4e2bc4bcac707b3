// A modal dialog as a desktop window, laid out from its template: the
// caption, the client size and every control's place in dialog units of its
// font (DialogFont), labels beside their fields, group boxes as framed boxes,
// read-only fields, hidden controls hidden, the focus starting at the first
// control and Tab going through the template's tab stops in its order, as on
// every operator interface.
//
// The window shows the dialog's control model and feeds the operator's
// actions back through pp::DialogOperator, as the same events the dialog
// expects: typing into a field, choosing a list entry (which runs the list's
// selection handler), pressing a button, moving the focus. After every
// handler it shows the model again: texts, lists and selections,
// visibility, input limits and focus. Esc, "Cancel" and closing the window
// are Cancel. Enter in a field or on a list presses the default button.
#ifndef PPDRIVER_OPERATOR_GUI_DIALOGWINDOW_H
#define PPDRIVER_OPERATOR_GUI_DIALOGWINDOW_H

#include <cstdint>
#include <exception>
#include <vector>

#include <wx/dialog.h>
#include <wx/font.h>

#include "operator/gui/DialogUnits.h"
#include "platform/DialogOperator.h"

class wxStaticText;

namespace pp::gui {

class DialogWindow : public wxDialog {
 public:
  DialogWindow(wxWindow* parent, DialogOperator& dialog);

  // Runs the window until the dialog ends; returns the dialog's result. An
  // exception that left a handler is thrown again from here, once the
  // window has closed.
  int Run();

  // Shows the control model: every control's text, entries, selection,
  // visibility and input limit, and the focus. The window does it when it
  // opens and after every handler.
  void ShowModel();

  // The font's base units the layout was made with.
  BaseUnits Units() const { return m_units; }
  // The window of the template's control number `index` (its position in
  // the template), and the field's label (null when it has none).
  wxWindow* ControlWindow(size_t index) const { return m_items.at(index).window; }
  wxStaticText* LabelWindow(size_t index) const { return m_items.at(index).label; }

 private:
  struct Item {
    int32_t id;
    const resources::ControlTemplate* source;
    wxWindow* window;
    wxStaticText* label;  // the field's label, or null
  };

  void Build();
  void Bind(Item& item);
  void ShowFocus();
  // After a handler: closes the window when the dialog has ended, shows the
  // model otherwise.
  void AfterAction();
  void Cancel();
  // Whether a list (or a part of it) has the keyboard focus.
  bool ListHasFocus() const;
  // Presses the shown default button, as Enter does.
  void PressDefault();
  // Runs `action` for an event; an exception ends the window and is kept.
  template <class Action>
  void Guarded(Action action);

  // Sets a flag for its lifetime, then puts the old value back.
  class ShowingScope {
   public:
    explicit ShowingScope(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    ~ShowingScope() { m_flag = m_saved; }
    ShowingScope(const ShowingScope&) = delete;
    ShowingScope& operator=(const ShowingScope&) = delete;

   private:
    bool& m_flag;
    bool m_saved;
  };

  DialogOperator& m_dialog;
  BaseUnits m_units{};
  std::vector<Item> m_items;
  bool m_showing = false;       // the window is changing its controls: no feedback
  bool m_selectFailed = false;  // a check just failed: select its field's text
  std::exception_ptr m_failure;
};

// The font the window of `t` is laid out and drawn in: the desktop's
// default font where the template's is smaller (so the text is as large as
// in the desktop's own dialogs), else the template's face at its size (a
// face the desktop lacks replaced by its nearest match at that size).
wxFont DialogFont(const resources::DialogTemplate& t);

}  // namespace pp::gui

#endif
