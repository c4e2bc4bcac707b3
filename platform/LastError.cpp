/*
 * Holds one text for the whole process in static storage, cut to fit and closed by a zero byte.
 */
#include "platform/LastError.h"

#include <algorithm>
#include <cstring>

namespace pp {

namespace {

char g_text[1024];

}  // namespace

void SetLastErrorText(const char* text) {
  if (text == nullptr) text = "";
  const size_t size = std::min(std::strlen(text), sizeof g_text - 1);
  // The text may come from g_text itself, so the two ranges can overlap.
  std::memmove(g_text, text, size);
  g_text[size] = '\0';
}

void ClearLastErrorText() { g_text[0] = '\0'; }

const char* LastErrorText() { return g_text; }

}  // namespace pp
