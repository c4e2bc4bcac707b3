// 8-bit texts of the library in JSON files and in the C interface: each byte
// is the Unicode character of the same number (Latin-1), so that every byte
// can be written and read back.
#ifndef PPDRIVER_INPUT_LATIN1TEXT_H
#define PPDRIVER_INPUT_LATIN1TEXT_H

#include <string>
#include <string_view>

namespace pp {

// Each byte of `raw` as the character of the same number, in UTF-8.
std::string Latin1ToUtf8(std::string_view raw);

// What Utf8ToLatin1 gives as the bad character of a text that is no valid
// UTF-8 (a value beyond every Unicode character).
constexpr char32_t kNotUtf8 = 0x110000;

// The bytes of the UTF-8 text `utf8` when every character is U+0001 to
// U+00FF. Otherwise false, with `bad` holding the first character that no
// byte stands for (0 for U+0000, which would end the text early), or
// kNotUtf8 when the text is no valid UTF-8 (a byte that starts no
// character, a character cut short, a character written longer than it
// needs, a surrogate, or beyond U+10FFFF).
bool Utf8ToLatin1(std::string_view utf8, std::string* raw, char32_t* bad);

// Why a text with the bad character `bad` is no 8-bit text, to follow the
// text in a message: "holds the character U+0100, which an 8-bit text
// cannot hold (U+0001 to U+00FF only)", or "is no valid UTF-8".
std::string WhyNoLatin1(char32_t bad);

}  // namespace pp

#endif
