/*
 * Turns the header values the operator confirmed into the form the file takes. The unit switch
 * affects only thickness and hardness; names, material and date follow one path in either unit.
 * The small helpers each reduce one text, and the input is left unchanged.
 */
#include <cstdlib>

#include "assembly/ProgramInputs.h"
#include "model/InchFactors.h"
#include "ppdriver/TruncateDecimals.h"

namespace pp::assembly {

namespace {

// The decimal number of characters `first` and `first + 1` of `date`.
uint8_t DatePart(const CString& date, int32_t first) {
  // atoi gives 0 for text that does not begin with a number, so an empty date part becomes 0.
  return static_cast<uint8_t>(std::atoi(date.Mid(first, 2).GetString()));
}

char FirstChar(const CString& text) { return text.IsEmpty() ? '\0' : text.GetAt(0); }

CString Trimmed(CString text) {
  text.TrimRight().TrimLeft();
  return text;
}

}  // namespace

HeaderValues HeaderValuesOf(const ConfirmedHeader& confirmed, bool inch) {
  HeaderValues values;
  values.programName = confirmed.programName;
  values.partReference = confirmed.partReference;
  if (inch) {
    // The cut is made in inches, before converting: 0.0787 becomes 0.078, then 1.9812 mm.
    // Converting first would keep different digits.
    values.thickness = static_cast<float>(TruncateDecimals(confirmed.thickness, 3) * kMillimetresPerInch);
    values.tensile = static_cast<float>(static_cast<double>(confirmed.hardness) * kInchHardnessToMillimetre);
  } else {
    values.thickness = static_cast<float>(TruncateDecimals(confirmed.thickness, 2));
    values.tensile = confirmed.hardness;
  }
  values.materialName = confirmed.materialName;
  values.materialNumber = confirmed.materialNumber;
  values.convPunchName = Trimmed(confirmed.convPunchName);
  values.convDieName = Trimmed(confirmed.convDieName);
  values.convHolderName = Trimmed(confirmed.convHolderName);
  values.convSpacerName = Trimmed(confirmed.convSpacerName);
  // The offsets follow month/day/year: "03/27/24" gives year 24, month 3, day 27.
  values.year = DatePart(confirmed.creationDate, 6);
  values.month = DatePart(confirmed.creationDate, 0);
  values.day = DatePart(confirmed.creationDate, 3);
  values.punchRev = FirstChar(confirmed.punchRev);
  values.holderRev = FirstChar(confirmed.holderRev);
  values.dieRev = FirstChar(confirmed.dieRev);
  return values;
}

}  // namespace pp::assembly
