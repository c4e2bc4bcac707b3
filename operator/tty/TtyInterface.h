// The interactive terminal operator interface ("tty"): dialogs are
// full-screen forms (keys in operator/tty/TtyForm.h), message boxes are boxes
// over the screen that show their whole text and close on any key (Up, Down,
// PgUp and PgDn scroll a text taller than the screen; the message of a check
// that failed is preceded by its field's name, "Hardness: Enter a number
// between 1 and 1000.", as the box hides the form), and the folder browser
// is a one-line prompt that starts with the initial folder (Enter accepts
// what it holds, Esc cancels).
//
// The terminal is in full-screen mode only while a dialog, box or prompt is
// shown, and is restored however that ends: the dialog closing, the terminal
// going away, or an exception passing through.
#ifndef PPDRIVER_OPERATOR_TTY_TTYINTERFACE_H
#define PPDRIVER_OPERATOR_TTY_TTYINTERFACE_H

#include <cstdint>
#include <memory>
#include <string>

#include "ppdriver/CString.h"
#include "platform/OperatorInterface.h"
#include "operator/tty/TtyTerminal.h"

namespace pp {

namespace tty {
class Form;
}

class TtyInterface : public OperatorInterface {
 public:
  // The interface on the process's controlling terminal; null with `error`
  // when the process has no usable terminal.
  static std::unique_ptr<TtyInterface> Create(std::string* error);

  // Outside a terminal session (the terminal cannot be set up) the text goes
  // to standard error instead.
  void ShowMessage(const CString& text, uint32_t style) override;
  // Shows `dialog` as a form until it ends. When the terminal cannot be set
  // up, the dialog is given up as Cancel.
  const char* Name() const override { return "tty"; }
  int RunModal(CDialog& dialog) override;
  // Returns the prompt's text as typed, without the separators it ends with
  // (a root keeps its own), or false on Esc.
  bool BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) override;

 private:
  TtyInterface() = default;
  // What a box or prompt is drawn over: the open form, or a blank screen.
  void DrawBackground();

  tty::Terminal& m_terminal = tty::Terminal::Get();
  tty::Form* m_form = nullptr;  // the form being shown, if any
};

}  // namespace pp

#endif
