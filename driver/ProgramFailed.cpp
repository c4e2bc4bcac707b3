#include "driver/ProgramFailed.h"

#include "driver/Outcomes.h"
#include "platform/Events.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

namespace pp {

void ReportFailure(const Status& failure) noexcept {
  SetLastErrorText(failure.Text().GetString());
  try {
    NotifyFailure(failure);
    // The program that is in place is not called failed, and gets no stop icon.
    const bool inPlace = failure.InPlace();
    CString text;
    text.LoadString(inPlace ? resources::IDS_PROGRAM_NOT_KNOWN_TO_LAST : resources::IDS_PROGRAM_FAILED);
    if (!failure.Text().IsEmpty()) {
      text += "\n";
      text += failure.Text();
    }
    AfxMessageBox(text, inPlace ? MB_OK : MB_ICONHAND, 0);
  } catch (...) {
  }
  SetCurrentRun(-1);
}

}  // namespace pp
