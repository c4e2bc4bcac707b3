#include "SheetUnits.h"

#include <cmath>
#include <cstdio>

namespace pp::tools {

std::string DecimalText(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::string SheetUnits::Number(double mm) const { return m_inch ? DecimalText(mm / 25.4, 3) : DecimalText(mm, 2); }

std::string SheetUnits::Length(double mm) const { return Number(mm) + "\xE2\x80\x89" + Name(); }

}  // namespace pp::tools
