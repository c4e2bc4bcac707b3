#include "platform/EscapedText.h"

namespace pp {

std::string EscapedText(std::string_view raw, size_t most) {
  size_t end = raw.size();
  const bool cut = end > most;
  if (cut) {
    end = most;
    // Back to the start of a UTF-8 sequence, so the cut never splits one.
    while (end > 0 && (static_cast<unsigned char>(raw[end]) & 0xC0) == 0x80) --end;
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(end + (cut ? 3 : 0));
  for (size_t i = 0; i < end; ++i) {
    const auto byte = static_cast<unsigned char>(raw[i]);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += static_cast<char>(byte);
    } else if (byte == '\n') {
      shown += "\\n";
    } else if (byte == '\r') {
      shown += "\\r";
    } else if (byte == '\t') {
      shown += "\\t";
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
  }
  if (cut) shown += "...";
  return shown;
}

}  // namespace pp
