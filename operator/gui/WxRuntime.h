// wxWidgets inside a host process that did not start it.
//
// The library is loaded by someone else's program, whose main() is not ours.
// wx is started on the first call of StartWx, on the calling (the host's
// user-interface) thread, with an application object of our own that never
// runs a main loop: every window of this interface is modal and runs its own
// event loop, so control returns to the host when the window closes. Once
// started, wx stays for the life of the process (the module stays loaded);
// tearing GTK down and up again is not supported by GTK.
//
// A host that already runs GTK 3 shares its GTK with us: gtk_init on a
// running GTK does nothing more, and our modal loops nest inside the host's
// main loop like any GTK dialog. The host's locale is kept as it was (GTK
// would otherwise set it from the environment, changing how numbers print),
// and wx's log goes to standard error, never into pop-up boxes.
#ifndef PPDRIVER_OPERATOR_GUI_WXRUNTIME_H
#define PPDRIVER_OPERATOR_GUI_WXRUNTIME_H

#include <string>

namespace pp::gui {

// Starts wx when it is not running yet. False with `reason` (one line) when
// no display can be reached; a display that failed once is not tried again.
bool StartWx(std::string* reason);

}  // namespace pp::gui

#endif
