/*
 * Puts messages, dialogs and folder choices on the desktop as modal windows. Create starts wx
 * first and builds the object only if that worked. The three showing methods open their window
 * over Owner() and call Flush once the operator is done, so the closed window leaves the screen
 * even if no other window follows.
 */
#include "operator/gui/GuiInterface.h"

#include <wx/app.h>
#include <wx/dirdlg.h>

#include "operator/gui/DialogWindow.h"
#include "operator/gui/MessageWindow.h"
#include "operator/gui/WxRuntime.h"
#include "operator/gui/WxText.h"
#include "platform/DialogOperator.h"
#include "platform/MessageBox.h"

namespace pp {

namespace {

// Puts a window on the stack of shown dialogs for a scope.
class Shown {
 public:
  Shown(std::vector<wxWindow*>& windows, wxWindow* window) : m_windows(windows) { m_windows.push_back(window); }
  // Relies on strict nesting: the window opened last closes first. It also runs when
  // DialogWindow::Run throws.
  ~Shown() { m_windows.pop_back(); }
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;

 private:
  std::vector<wxWindow*>& m_windows;
};

}  // namespace

std::unique_ptr<GuiInterface> GuiInterface::Create(std::string* error) {
  if (!gui::StartWx(error)) return nullptr;
  return std::unique_ptr<GuiInterface>(new GuiInterface());
}

void GuiInterface::Flush() {
  // Lets wx and GTK carry out what is pending (a destroyed window's unmapping
  // among it) without waiting for operator input.
  if (wxTheApp != nullptr) wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_UI);
}

void GuiInterface::ShowMessage(const CString& text, uint32_t style) {
  gui::MessageWindow box(Owner(), gui::FromLatin1(text), wxTheApp->GetAppDisplayName(), (style & MB_ICONHAND) != 0);
  box.ShowModal();
  Flush();
}

int GuiInterface::RunModal(CDialog& dialog) {
  DialogOperator op(dialog);
  // A dialog that has ended before it could be shown gets no window.
  if (op.HasEnded()) return op.Result();
  int result = op.Result();
  {
    // The inner block destroys the window before Flush, which then carries out its unmapping.
    // Shown is declared after the window, so the pointer leaves the stack before the window is
    // gone.
    gui::DialogWindow window(Owner(), op);
    const Shown shown(m_windows, &window);
    result = window.Run();
  }
  Flush();
  return result;
}

bool GuiInterface::BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) {
  wxDirDialog chooser(Owner(), gui::FromLatin1(title), gui::FromLatin1(initialFolder),
                      wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxDD_DIR_MUST_EXIST);
  const bool chosen = chooser.ShowModal() == wxID_OK;
  // On cancel the caller's path stays as it was.
  if (chosen) *path = gui::ToLatin1(chooser.GetPath());
  Flush();
  return chosen;
}

}  // namespace pp
