/*
 * Counts the newlines before the offset and measures the column from the last: offset 3 of
 * "ab\ncd" gives "2:1".
 */
#include "platform/TextPosition.h"

#include <algorithm>

namespace pp {

std::string LineColumn(const std::string& text, size_t at) {
  at = std::min(at, text.size());
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::to_string(line) + ":" + std::to_string(at - lineStart + 1);
}

}  // namespace pp
