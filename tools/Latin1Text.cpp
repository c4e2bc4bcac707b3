#include "Latin1Text.h"

namespace pp::tools {

std::string Latin1ToUtf8(const std::string& raw) {
  std::string utf8;
  for (char ch : raw) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      utf8 += ch;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

// The input is valid UTF-8 (the JSON reader checks it), so only the lead
// byte decides the length of each character.
bool Utf8ToLatin1(const std::string& utf8, std::string* raw, char32_t* bad) {
  std::string bytes;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t ch = lead;
    size_t length = 1;
    if (lead >= 0xF0) {
      ch = lead & 0x07;
      length = 4;
    } else if (lead >= 0xE0) {
      ch = lead & 0x0F;
      length = 3;
    } else if (lead >= 0xC0) {
      ch = lead & 0x1F;
      length = 2;
    }
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
      ch = (ch << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    if (ch == 0 || ch > 0xFF) {
      *bad = ch;
      return false;
    }
    bytes += static_cast<char>(ch);
    i += length;
  }
  *raw = std::move(bytes);
  return true;
}

}  // namespace pp::tools
