// A message box as a modal window: the text, an OK button that Enter and
// Esc press, and for the stop style the desktop's error icon. Centred on the
// window it belongs to, or on the screen when it belongs to none.
//
// Our own window rather than GTK's message dialog, which since GTK 3.12
// shows no icon for any kind of message.
#ifndef PPDRIVER_OPERATOR_GUI_MESSAGEWINDOW_H
#define PPDRIVER_OPERATOR_GUI_MESSAGEWINDOW_H

#include <wx/dialog.h>

class wxStaticBitmap;

namespace pp::gui {

class MessageWindow : public wxDialog {
 public:
  MessageWindow(wxWindow* owner, const wxString& text, const wxString& title, bool errorIcon);

  // The icon shown left of the text; null when the box has none.
  wxStaticBitmap* Icon() const { return m_icon; }

 private:
  wxStaticBitmap* m_icon = nullptr;
};

}  // namespace pp::gui

#endif
