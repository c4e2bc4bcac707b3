// 8-bit texts of the library in JSON files: each byte is the Unicode
// character of the same number (Latin-1), so that every byte can be written
// and read back.
#ifndef PPDRIVER_TOOLS_LATIN1TEXT_H
#define PPDRIVER_TOOLS_LATIN1TEXT_H

#include <string>

namespace pp::tools {

// Each byte of `raw` as the character of the same number, in UTF-8.
std::string Latin1ToUtf8(const std::string& raw);

// The bytes of the UTF-8 text `utf8` when every character is U+0001 to
// U+00FF. Otherwise false, with `bad` holding the first character that no
// byte stands for (0 for U+0000, which would end the text early).
bool Utf8ToLatin1(const std::string& utf8, std::string* raw, char32_t* bad);

}  // namespace pp::tools

#endif
