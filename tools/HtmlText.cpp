/*
 * Escapes a text byte by byte into one new string; 8-bit text is turned into UTF-8 first and then
 * takes the same way.
 */
#include "HtmlText.h"

#include "input/Latin1Text.h"

namespace pp::tools {

std::string HtmlEscape(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size() + 16);
  for (char c : utf8) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters below 0x20.
    const unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        if ((u < 0x20 && c != '\t' && c != '\n') || u == 0x7f) {
          out += "\xEF\xBF\xBD";  // U+FFFD: a control character has no place in a page
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string HtmlEscapeLatin1(const std::string& raw) { return HtmlEscape(Latin1ToUtf8(raw)); }

}  // namespace pp::tools
