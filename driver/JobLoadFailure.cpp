/*
 * Keeps one fixed text buffer per job part, where an empty text means that no failure is pending.
 * Remembering a failure formats it into the part's buffer and makes it the last error; forgetting
 * empties the buffer again.
 */
#include "driver/JobLoadFailure.h"

#include <cstdio>
#include <cstring>

#include "platform/LastError.h"

namespace pp {

namespace {

constexpr int kParts = 8;

// Indexed by the value of JobPart, so the order must follow that enumeration.
const char* const kPartNames[kParts] = {"bend sequence", "tools",      "setups", "machines",
                                        "back gauges",   "path names", "unit",   "material"};

char g_failures[kParts][256];

char* Slot(JobPart part) { return g_failures[static_cast<int>(part)]; }

}  // namespace

void RememberLoadFailure(JobPart part, const char* reason, int32_t copied, int32_t count) {
  char* text = Slot(part);
  const char* name = kPartNames[static_cast<int>(part)];
  if (count >= 0) {
    std::snprintf(text, sizeof g_failures[0], "The %s could not be loaded (%s after %d of %d); load the job again.",
                  name, reason, copied, count);
  } else {
    std::snprintf(text, sizeof g_failures[0], "The %s could not be loaded (%s); load the job again.", name, reason);
  }
  SetLastErrorText(text);
}

void ForgetLoadFailure(JobPart part) {
  char* text = Slot(part);
  if (text[0] == '\0') return;
  // Another failure may have become the last error since; that one must stay. The comparison needs
  // the text, so it comes before the emptying.
  if (std::strcmp(LastErrorText(), text) == 0) ClearLastErrorText();
  text[0] = '\0';
}

const char* PendingLoadFailure() {
  for (const char* text : g_failures)
    if (text[0] != '\0') return text;
  return nullptr;
}

}  // namespace pp
