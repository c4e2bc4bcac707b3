// Numbers on a setup sheet: the program file holds millimetres; a sheet made
// with an inch job shows inches. Each value is shown with as many decimals
// as the program keeps of it, in the job's unit, so that the number on the
// sheet is the one the control will use.
#ifndef PPDRIVER_TOOLS_SHEETUNITS_H
#define PPDRIVER_TOOLS_SHEETUNITS_H

#include <cstdint>
#include <string>

namespace pp::tools {

// What the program keeps of a length, which sets the decimals it is shown
// with: millimetres / inches.
enum class Kept {
  kWholeMillimetres,  // bend and flange length, speeds: 0 / 3 decimals
  kGauge,             // back-gauge values: 3 / 4 (the writer cuts them so)
  kThickness,         // sheet thickness: 2 / 3 (the writer cuts it so)
  kAsComputed,        // ram depths, tool geometry: 2 / 4
};

class SheetUnits {
 public:
  explicit SheetUnits(int32_t jobUnit) : m_inch(jobUnit == 1) {}
  bool Inch() const { return m_inch; }
  // "mm" or "in".
  const char* Name() const { return m_inch ? "in" : "mm"; }
  // `mm` in the sheet's unit, as text without the unit, with the decimals
  // of `kept` and without trailing zeros ("120", "4.7244").
  std::string Number(double mm, Kept kept) const;
  // The same followed by a thin space and the unit ("120 mm").
  std::string Length(double mm, Kept kept) const;
  // A speed the program holds in whole millimetres per second, in the
  // sheet's unit per second, without the unit ("10", "0.394").
  std::string Speed(double mmPerSecond) const { return Number(mmPerSecond, Kept::kWholeMillimetres); }
  // "mm/s" or "in/s".
  const char* SpeedName() const { return m_inch ? "in/s" : "mm/s"; }
  // The program's hardness (whole, as a millimetre job gives it) as the
  // dialog shows it: times 1.446 in an inch job.
  std::string Hardness(int16_t programValue) const;

 private:
  bool m_inch;
};

// `value` with at most `decimals` decimals, trailing zeros dropped; "-0"
// shows as "0", and NaN and infinities as "nan", "inf", "-inf".
std::string DecimalText(double value, int decimals);

// `value` as the program creation dialog shows a float: the general format
// with six significant digits ("0.0625", "57.84").
std::string DialogText(float value);

}  // namespace pp::tools

#endif
