#include "SheetUnits.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pp::tools {

namespace {

constexpr double kInch = 25.4;
// An inch job's dialog shows the hardness times this factor; the writer
// divides it out again before it rounds the value into the program.
constexpr double kInchHardness = 1.446;

int Decimals(Kept kept, bool inch) {
  switch (kept) {
    case Kept::kWholeMillimetres: return inch ? 3 : 0;
    case Kept::kGauge: return inch ? 4 : 3;
    case Kept::kThickness: return inch ? 3 : 2;
    case Kept::kAsComputed: return inch ? 4 : 2;
  }
  return 2;
}

}  // namespace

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

std::string DialogText(float value) {
  char buffer[32];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 6);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string SheetUnits::Number(double mm, Kept kept) const {
  return DecimalText(m_inch ? mm / kInch : mm, Decimals(kept, m_inch));
}

std::string SheetUnits::Length(double mm, Kept kept) const { return Number(mm, kept) + "\xE2\x80\x89" + Name(); }

std::string SheetUnits::Hardness(int16_t programValue) const {
  // 1.446 has three decimals, so three show every product exactly.
  return m_inch ? DecimalText(programValue * kInchHardness, 3) : std::to_string(programValue);
}

}  // namespace pp::tools
