// Texts of the library's files in an HTML page: the 8-bit texts become
// UTF-8 (each byte the Latin-1 character of its number) and every character
// that HTML gives a meaning (< > & " ') becomes a character reference, so a
// part reference or tool name can neither break nor add to the page.
#ifndef PPDRIVER_TOOLS_HTMLTEXT_H
#define PPDRIVER_TOOLS_HTMLTEXT_H

#include <string>

namespace pp::tools {

// `utf8` escaped for an HTML text or a quoted attribute value. Control
// characters other than tab and line feed are shown as U+FFFD.
std::string HtmlEscape(const std::string& utf8);

// The library's 8-bit text `raw` (Latin-1) escaped the same way.
std::string HtmlEscapeLatin1(const std::string& raw);

}  // namespace pp::tools

#endif
