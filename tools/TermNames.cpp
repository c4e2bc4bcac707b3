/*
 * Translates between term codes and their written names, in both directions. A code is split into
 * two exponents, and each nonzero one becomes a factor. A name is stripped of blanks, cut at each
 * "*" and read back into two exponents for TermCodeOf.
 */
#include "TermNames.h"

#include "benddata/TermCodes.h"

namespace pp::tools {

namespace {

std::string Factor(char variable, int power) {
  if (power == 0) return std::string();
  std::string text(1, variable);
  if (power > 1) text += "^" + std::to_string(power);
  return text;
}

}  // namespace

std::string TermName(int32_t code) {
  TermExponents term{};
  if (!TermExponentsOf(code, &term)) return std::string();
  const std::string x = Factor('X', term.x);
  const std::string y = Factor('Y', term.y);
  return x.empty() ? y : y.empty() ? x : x + "*" + y;
}

int32_t TermCode(const std::string& name) {
  std::string text;
  for (char ch : name) {
    if (ch != ' ' && ch != '\t') text += ch;
  }
  int powers[2] = {-1, -1};  // X, Y; -1 while not seen
  size_t at = 0;
  // The "<=" gives an empty name, or the end of "X*", one more pass whose empty factor returns 0.
  // After a complete last factor, `at` is size + 1 and the loop ends.
  while (at <= text.size()) {
    const size_t end = std::min(text.find('*', at), text.size());
    const std::string factor = text.substr(at, end - at);
    if (factor.empty()) return 0;
    const char variable = factor[0];
    const int which = variable == 'X' || variable == 'x' ? 0 : variable == 'Y' || variable == 'y' ? 1 : -1;
    if (which < 0 || powers[which] >= 0) return 0;
    int power = 1;
    if (factor.size() > 1) {
      if (factor.size() != 3 || factor[1] != '^' || factor[2] < '1' || factor[2] > '5') return 0;
      power = factor[2] - '0';
    }
    powers[which] = power;
    at = end + 1;
  }
  return TermCodeOf(powers[0] < 0 ? 0 : powers[0], powers[1] < 0 ? 0 : powers[1]);
}

}  // namespace pp::tools
