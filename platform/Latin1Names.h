// The library's 8-bit texts are Latin-1 (on Windows the system's code page,
// which agrees with it on letters), while a POSIX file system names files in
// UTF-8. A text made from a file name, such as the part reference proposed
// from the part file's name, is converted; and upper-casing a text covers the
// letters of Latin-1 (ü becomes Ü), not only those of ASCII.
#ifndef PPDRIVER_PLATFORM_LATIN1NAMES_H
#define PPDRIVER_PLATFORM_LATIN1NAMES_H

#include "ppdriver/CString.h"

namespace pp {

// `name` (a file name's bytes) as the library's 8-bit text. On POSIX a name
// that is valid UTF-8 is decoded: each character of U+0001..U+00FF becomes
// its byte, any other "?"; a name that is no UTF-8 is kept as it is (it may
// be Latin-1 already). On Windows names are in the system's code page
// already and are kept.
CString TextOfFileName(const CString& name);

// Upper-cases the letters of ASCII and of Latin-1 (à..þ but for ÷ become
// À..Þ; ß and ÿ have no upper case in Latin-1 and stay).
void MakeUpperLatin1(CString* text);

}  // namespace pp

#endif
