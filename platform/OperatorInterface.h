// The operator interface: whatever shows message boxes and dialogs to the
// operator (headless, scripted, terminal, later graphical).
#ifndef PPDRIVER_PLATFORM_OPERATORINTERFACE_H
#define PPDRIVER_PLATFORM_OPERATORINTERFACE_H

#include <cstdint>

#include "ppdriver/CString.h"

class CDialog;

namespace pp {

class OperatorInterface {
 public:
  virtual ~OperatorInterface() = default;
  // What the host's outcomes call the interface: "headless", "script", "tty",
  // "gui", "win32", or "none" for one that gives every dialog up because
  // there is nobody to ask.
  virtual const char* Name() const = 0;
  // Shows `text` and returns once the operator closed the box.
  virtual void ShowMessage(const CString& text, uint32_t style) = 0;
  // Runs `dialog` (already initialised) until it ends; returns its result.
  virtual int RunModal(CDialog& dialog) = 0;
  // Asks for a folder, starting at `initialFolder`. False when the operator
  // cancels; otherwise `path` holds the chosen path as typed or picked.
  virtual bool BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) = 0;
};

}  // namespace pp

#endif
