/*
 * Converts texts one character at a time between Latin-1 bytes and wx's Unicode strings.
 */
#include "operator/gui/WxText.h"

#include <string>

namespace pp::gui {

wxString FromLatin1(const char* text) {
  wxString result;
  // Null gives an empty string. The unsigned cast keeps byte 0xE9 at U+00E9 where char is signed.
  for (const char* c = text; c != nullptr && *c != '\0'; ++c) result += wxUniChar(static_cast<unsigned char>(*c));
  return result;
}

CString ToLatin1(const wxString& text) {
  std::string bytes;
  bytes.reserve(text.length());
  for (const wxUniChar c : text) bytes += c.GetValue() < 256 ? static_cast<char>(c.GetValue()) : '?';
  return CString(bytes.c_str());
}

}  // namespace pp::gui
