// The windowed operator interface ("gui"): dialogs are modal desktop windows
// laid out from their templates (operator/gui/DialogWindow.h), message boxes
// are modal message windows with their icon (the stop style shows the error
// icon, the plain one none), and the folder browser is the desktop's folder
// chooser. Every window is modal to the one below it.
#ifndef PPDRIVER_OPERATOR_GUI_GUIINTERFACE_H
#define PPDRIVER_OPERATOR_GUI_GUIINTERFACE_H

#include <memory>
#include <string>
#include <vector>

#include "platform/OperatorInterface.h"

class wxWindow;

namespace pp {

class GuiInterface : public OperatorInterface {
 public:
  // The interface on the desktop; null with `error` when no display can be
  // reached. Starts wx in the process on first use (operator/gui/WxRuntime.h).
  static std::unique_ptr<GuiInterface> Create(std::string* error);

  void ShowMessage(const CString& text, uint32_t style) override;
  const char* Name() const override { return "gui"; }
  int RunModal(CDialog& dialog) override;
  // Returns the chosen folder's path as the chooser gives it.
  bool BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) override;

 private:
  GuiInterface() = default;
  // The window a new one is modal to: the dialog on top, or none.
  wxWindow* Owner() const { return m_windows.empty() ? nullptr : m_windows.back(); }
  // Sends what was drawn to the display at once, so that a closed window
  // leaves the screen even while the host goes on working without an event
  // loop.
  static void Flush();

  std::vector<wxWindow*> m_windows;  // the dialogs being shown, innermost last
};

}  // namespace pp

#endif
