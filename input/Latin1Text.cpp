#include "input/Latin1Text.h"

#include <cstdio>

namespace pp {

std::string Latin1ToUtf8(std::string_view raw) {
  std::string utf8;
  utf8.reserve(raw.size());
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

namespace {

// The character at the start of `text` and its length in bytes; false when
// no valid UTF-8 character starts there.
bool DecodeCharacter(std::string_view text, char32_t* ch, size_t* length) {
  const auto lead = static_cast<unsigned char>(text[0]);
  char32_t least = 0;  // the smallest character that needs this many bytes
  if (lead < 0x80) {
    *ch = lead;
    *length = 1;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    *ch = lead & 0x1F;
    *length = 2;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    *ch = lead & 0x0F;
    *length = 3;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    *ch = lead & 0x07;
    *length = 4;
    least = 0x10000;
  } else {
    return false;  // a continuation byte, or a lead byte of an overlong or too large character
  }
  if (text.size() < *length) return false;
  for (size_t k = 1; k < *length; ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    if ((next & 0xC0) != 0x80) return false;
    *ch = (*ch << 6) | (next & 0x3F);
  }
  return *ch >= least && *ch <= 0x10FFFF && !(*ch >= 0xD800 && *ch <= 0xDFFF);
}

}  // namespace

bool Utf8ToLatin1(std::string_view utf8, std::string* raw, char32_t* bad) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t ch = 0;
    size_t length = 0;
    if (!DecodeCharacter(utf8.substr(i), &ch, &length)) {
      *bad = kNotUtf8;
      return false;
    }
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

std::string WhyNoLatin1(char32_t bad) {
  if (bad == kNotUtf8) return "is no valid UTF-8";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(bad));
  return std::string("holds the character ") + code + ", which an 8-bit text cannot hold (U+0001 to U+00FF only)";
}

}  // namespace pp
