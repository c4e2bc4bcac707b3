// Small helpers shared by the dialog framework tests.
#ifndef PPDRIVER_TESTS_PLATFORM_DIALOGTESTSUPPORT_H
#define PPDRIVER_TESTS_PLATFORM_DIALOGTESTSUPPORT_H

#include <string>

#include "platform/Dialog.h"

namespace pp::test {

// Sets a control's text in the model as a window would hold it (no input limit applies).
inline void SetControlText(CDialog& dialog, int id, const char* text) {
  dialog.GetControlModel().Find(id)->text = text;
}

inline std::string ControlText(const CDialog& dialog, int id) {
  return dialog.GetControlModel().Find(id)->text.GetString();
}

}  // namespace pp::test

#endif
