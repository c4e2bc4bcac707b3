#include "driver/ProgramFailed.h"

#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

namespace pp {

void ShowProgramFailed(const char* detail) noexcept {
  SetLastErrorText(detail);
  try {
    CString text;
    text.LoadString(resources::IDS_PROGRAM_FAILED);
    if (detail[0] != '\0') {
      text += "\n";
      text += detail;
    }
    AfxMessageBox(text, MB_ICONHAND, 0);
  } catch (...) {
  }
}

}  // namespace pp
