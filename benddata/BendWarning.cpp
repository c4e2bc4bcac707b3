#include "benddata/BendWarning.h"

#include "benddata/BendStatus.h"

namespace pp {

CString BendWarningText(int32_t stepNumber, const int32_t statuses[kBendWarningSlots]) {
  constexpr uint32_t kStepNote = 51023;  // "Please note: [for step number: %d]"
  // Most steps note nothing: build no text for them.
  bool any = false;
  for (int32_t i = 0; i < kBendWarningSlots && !any; ++i)
    any = statuses[i] != kBendOk && BendStatusMessageId(statuses[i]) != 0;
  if (!any) return CString();
  CString text;
  text.FormatMessageId(kStepNote, stepNumber);
  text += "\n";
  bool noted = false;
  for (int32_t i = 0; i < kBendWarningSlots; ++i) {
    const uint32_t id = BendStatusMessageId(statuses[i]);
    if (id == 0) continue;
    CString line;
    line.LoadString(id);
    text += line;
    text += "\n";
    noted = true;
  }
  return noted ? text : CString();
}

}  // namespace pp
