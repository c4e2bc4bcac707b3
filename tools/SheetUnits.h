// Lengths on a setup sheet: the program file holds millimetres; a sheet made
// with an inch job shows inches. Every shown length carries its unit.
#ifndef PPDRIVER_TOOLS_SHEETUNITS_H
#define PPDRIVER_TOOLS_SHEETUNITS_H

#include <cstdint>
#include <string>

namespace pp::tools {

class SheetUnits {
 public:
  explicit SheetUnits(int32_t jobUnit) : m_inch(jobUnit == 1) {}
  // "mm" or "in".
  const char* Name() const { return m_inch ? "in" : "mm"; }
  // `mm` in the sheet's unit, as text without the unit: up to 2 decimals in
  // millimetres, 3 in inches, without trailing zeros ("120", "4.724").
  std::string Number(double mm) const;
  // The same followed by a thin space and the unit ("120 mm").
  std::string Length(double mm) const;

 private:
  bool m_inch;
};

// `value` with at most `decimals` decimals, trailing zeros dropped; "-0"
// shows as "0", and NaN and infinities as "nan", "inf", "-inf".
std::string DecimalText(double value, int decimals);

}  // namespace pp::tools

#endif
