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
    CString text;
    if (failure.InPlace()) {
      text.FormatMessageId(resources::IDS_PROGRAM_NOT_KNOWN_TO_LAST, failure.Text().GetString());
      AfxMessageBox(text, MB_OK, 0);
    } else {
      text.LoadString(resources::IDS_PROGRAM_FAILED);
      if (!failure.Text().IsEmpty()) {
        text += "\n";
        text += failure.Text();
      }
      AfxMessageBox(text, MB_ICONHAND, 0);
    }
  } catch (...) {
  }
  SetCurrentRun(-1);
}

}  // namespace pp
