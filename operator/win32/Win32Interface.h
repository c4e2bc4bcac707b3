// The native Windows operator interface "win32": message boxes through
// MessageBox, the dialog as a real dialog window made from its DIALOGEX
// resource (compiled from resources/ into the module), and the folder choice
// through the shell's folder browser.
//
// The window shows the dialog's control model and feeds the operator's
// actions back through pp::DialogOperator: typing into an edit, choosing a
// list entry and pressing a button, so the dialog logic is the same as on
// every other interface. After every action the window is brought back in
// line with the model (texts, input limits, visibility, list entries and
// selection, focus).
#ifndef PPDRIVER_OPERATOR_WIN32_WIN32INTERFACE_H
#define PPDRIVER_OPERATOR_WIN32_WIN32INTERFACE_H

#include <memory>
#include <string>

#include "platform/OperatorInterface.h"

namespace pp {

class Win32Interface : public OperatorInterface {
 public:
  // Null with `why` set when this process has no visible desktop to show
  // windows on (a service, for instance).
  static std::unique_ptr<OperatorInterface> Create(std::string* why);

  // MessageBox owned by the dialog window that is open, if any, with the
  // program's name as its caption; `style` is passed on (MB_OK, MB_ICONHAND).
  void ShowMessage(const CString& text, uint32_t style) override;
  // DialogBoxParam on the dialog's template number, without a parent window.
  const char* Name() const override { return "win32"; }
  int RunModal(CDialog& dialog) override;
  // SHBrowseForFolder: owner the open dialog, no root, no flags, `title` as
  // the instruction, and `initialFolder` preselected once the browser is up.
  bool BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) override;
};

}  // namespace pp

#endif
