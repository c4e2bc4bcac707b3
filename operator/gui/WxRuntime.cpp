#include "operator/gui/WxRuntime.h"

#include <dlfcn.h>
#include <gtk/gtk.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

namespace pp::gui {

namespace {

// The application object: no command line of its own to parse, no main
// window, no main loop.
class ModuleApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

enum class State { kNotStarted, kRunning, kFailed };
State g_state = State::kNotStarted;
std::string g_failure;

// The process's program name, for GTK's argv and the message boxes' title.
std::string ProgramName() {
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::string first;
  std::getline(cmdline, first, '\0');
  const size_t slash = first.find_last_of('/');
  if (slash != std::string::npos) first.erase(0, slash + 1);
  return first.empty() ? std::string("ppdriver") : first;
}

const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// Keeps this module in the process for good: wx's and GTK's state points
// into its code.
void StayLoaded() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&StartWx), &info) != 0 && info.dli_fname != nullptr)
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

bool StartWx(std::string* reason) {
  if (g_state == State::kRunning) return true;
  if (g_state == State::kFailed) {
    *reason = g_failure;
    return false;
  }
  const char* display = Variable("DISPLAY");
  if (display == nullptr && Variable("WAYLAND_DISPLAY") == nullptr) {
    *reason = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }

  // GTK would set the locale from the environment; the host's stays.
  gtk_disable_setlocale();
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  static std::string program = ProgramName();
  static char* argv[] = {program.data(), nullptr};
  static int argc = 1;
  // wx's messages go to standard error from the start: a failure to open the
  // display must not end in a message box that needs one.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxApp::SetInstance(new ModuleApp);
  const bool started = wxEntryStart(argc, argv) && wxTheApp != nullptr && wxTheApp->CallOnInit();
  std::setlocale(LC_ALL, locale.c_str());
  if (!started) {
    g_state = State::kFailed;
    g_failure = std::string("the display \"") + (display != nullptr ? display : Variable("WAYLAND_DISPLAY")) +
                "\" cannot be opened";
    *reason = g_failure;
    return false;
  }
  wxTheApp->SetAppName(wxString::FromUTF8(program));
  wxTheApp->SetExitOnFrameDelete(false);
  StayLoaded();
  g_state = State::kRunning;
  return true;
}

}  // namespace pp::gui
