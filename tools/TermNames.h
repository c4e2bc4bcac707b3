// Readable names of the terms of a polynomial table: "X", "X^2", "Y", "X*Y",
// "X^2*Y^3" ..., X being the angle variable and Y the ratio variable.
#ifndef PPDRIVER_TOOLS_TERMNAMES_H
#define PPDRIVER_TOOLS_TERMNAMES_H

#include <cstdint>
#include <string>

namespace pp::tools {

// The name of term code `code` (2..21); empty for any other code.
std::string TermName(int32_t code);

// The code of the term `name`: factors X, Y, X^n or Y^n joined by "*", each
// variable at most once, of total degree 1 to 5; blanks are ignored and x, y
// may be written in lower case ("x^2 * y" is 14). 0 when `name` is no such
// product.
int32_t TermCode(const std::string& name);

}  // namespace pp::tools

#endif
