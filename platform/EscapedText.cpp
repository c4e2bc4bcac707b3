/*
 * Converts the value byte by byte and stops at the first one whose shown form would exceed `most`.
 */
#include "platform/EscapedText.h"

namespace pp {

namespace {

bool IsContinuation(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

}  // namespace

std::string EscapedText(std::string_view raw, size_t most) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (size_t i = 0; i < raw.size(); ++i) {
    const auto byte = static_cast<unsigned char>(raw[i]);
    char escape[4] = {'\\', 0, 0, 0};
    size_t width = 2;
    if (byte >= 0x20 && byte != 0x7F) {
      escape[0] = static_cast<char>(byte);
      width = 1;
    } else if (byte == '\n') {
      escape[1] = 'n';
    } else if (byte == '\r') {
      escape[1] = 'r';
    } else if (byte == '\t') {
      escape[1] = 't';
    } else {
      escape[1] = 'x';
      escape[2] = kHex[byte >> 4];
      escape[3] = kHex[byte & 0xF];
      width = 4;
    }
    // An escape goes in whole or not at all, and the dots come on top of `most`: "abc\n" with
    // `most` 4 gives "abc...", 7 characters.
    if (shown.size() + width > most) {
      // Never half a UTF-8 sequence: drop the start of one the cut splits.
      if (IsContinuation(raw[i])) {
        while (!shown.empty() && IsContinuation(shown.back())) shown.pop_back();
        // For bytes C3 A9 with `most` 1, A9 does not fit, so C3 is removed too and only "..."
        // remains.
        if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
      }
      return shown + "...";
    }
    shown.append(escape, width);
  }
  return shown;
}

}  // namespace pp
