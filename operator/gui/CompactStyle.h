// GTK's theme gives buttons, lists and fields more padding than a dialog
// laid out in dialog units leaves them: a "..." button 18 units wide would
// show no text. This style takes the padding down to what the layout allows,
// for the windows of this interface only (by the name it gives them), so a
// host's own GTK windows keep their look.
#ifndef PPDRIVER_OPERATOR_GUI_COMPACTSTYLE_H
#define PPDRIVER_OPERATOR_GUI_COMPACTSTYLE_H

class wxWindow;

namespace pp::gui {

// Gives `window` (a top-level window) the compact style.
void UseCompactStyle(wxWindow* window);

}  // namespace pp::gui

#endif
