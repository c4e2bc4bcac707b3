// The library's texts are 8-bit Latin-1; wx's are Unicode.
#ifndef PPDRIVER_OPERATOR_GUI_WXTEXT_H
#define PPDRIVER_OPERATOR_GUI_WXTEXT_H

#include <wx/string.h>

#include "ppdriver/CString.h"

namespace pp::gui {

wxString FromLatin1(const char* text);
inline wxString FromLatin1(const CString& text) { return FromLatin1(text.GetString()); }
// A character outside Latin-1 becomes '?'.
CString ToLatin1(const wxString& text);

}  // namespace pp::gui

#endif
