/*
 * Turns UTF-8 file names into one byte per character, and upper-cases such bytes. On POSIX a name
 * is decoded whole into code points first, and only a complete success is narrowed to bytes; on
 * Windows it passes through. The upper-casing looks at single bytes, so it expects text that has
 * already been converted.
 */
#include "platform/Latin1Names.h"

#include <string>

namespace pp {

#if !defined(_WIN32)
namespace {

// The characters of UTF-8 `bytes`, or false when they are no UTF-8
// (overlong forms, surrogates and cut sequences included).
bool DecodeUtf8(const std::string& bytes, std::u32string* characters) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t length = 0;
    char32_t ch = 0;
    // The smallest code point this length may carry. A smaller result is an overlong form: E0 80
    // 80 decodes to 0, below 0x800, and is refused.
    char32_t least = 0;
    if (lead < 0x80) {
      length = 1;
      ch = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
      ch = lead & 0x1F;
      least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
      ch = lead & 0x0F;
      least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4;
      ch = lead & 0x07;
      least = 0x10000;
    } else {
      return false;
    }
    // Checked before the loop below reads the continuation bytes, so a sequence cut off by the end
    // is refused.
    if (i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 BC gives 3, then (3 << 6) | 0x3C = 0xFC.
      ch = (ch << 6) | (next & 0x3F);
    }
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
    characters->push_back(ch);
    i += length;
  }
  return true;
}

}  // namespace
#endif

CString TextOfFileName(const CString& name) {
#if defined(_WIN32)
  return name;
#else
  const std::string bytes(name.GetString(), static_cast<size_t>(name.GetLength()));
  std::u32string characters;
  if (!DecodeUtf8(bytes, &characters)) return name;
  std::string text;
  for (char32_t ch : characters) text += ch >= 1 && ch <= 0xFF ? static_cast<char>(ch) : '?';
  return CString(text.data(), static_cast<int32_t>(text.size()));
#endif
}

void MakeUpperLatin1(CString* text) {
  std::string upper(text->GetString(), static_cast<size_t>(text->GetLength()));
  for (char& c : upper) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
      c = static_cast<char>(byte - 0x20);
  }
  *text = CString(upper.data(), static_cast<int32_t>(upper.size()));
}

}  // namespace pp
