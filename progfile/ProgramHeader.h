// The 124-byte header of a program file, decoded: one member per field, in
// file order (offsets in ProgramFileLayout.h, namespace header).
#ifndef PPDRIVER_PROGFILE_PROGRAMHEADER_H
#define PPDRIVER_PROGFILE_PROGRAMHEADER_H

#include <array>
#include <cstdint>

#include "progfile/ProgramFileLayout.h"
#include "progfile/TextField.h"

namespace pp::progfile {

// A value-initialized header holds 0 in every member except the two fixed
// values that every file carries (Fixed71 9999, Fixed115 2). Text members hold
// raw bytes; set them with SetTextField and read them with TextFieldValue.
struct ProgramHeader {
  TextField<header::kProgramNameWidth> ProgramName{};
  TextField<header::kPartReferenceWidth> PartReference{};
  float Thickness = 0;  // mm
  TextField<header::kMaterialNameWidth> MaterialName{};
  int16_t HardnessValue = 0;
  // Reserved bytes: filled by DecodeHeader, never written by EncodeHeader.
  std::array<uint8_t, header::kReserved31Width> Reserved31{};
  TextField<header::kToolNameWidth> ConvPunchName{};
  TextField<header::kToolNameWidth> ConvDieName{};
  TextField<header::kToolNameWidth> ConvHolderName{};
  TextField<header::kToolNameWidth> ConvSpacerName{};
  int16_t StepCount = 0;
  uint8_t Year = 0;  // two digits, 0 to 99
  uint8_t Month = 0;
  uint8_t Day = 0;
  // Reserved byte: filled by DecodeHeader, never written by EncodeHeader.
  uint8_t Reserved64 = 0;
  int32_t Fixed65 = 0;
  int16_t Fixed69 = 0;
  int16_t Fixed71 = 9999;
  int16_t MaterialNumber = 0;  // 1 "C.R.S.", 2 "AL1", 3 "AL2", 4 "S.S.", 0 none
  std::array<int32_t, header::kFixed75Count> Fixed75{};
  int16_t Fixed115 = 2;
  int32_t Fixed117 = 0;
  char PunchRev = 0;  // first character of the mark, 0 when there is none
  char HolderRev = 0;
  char DieRev = 0;
};

// Writes every field of `in` except the reserved ones into the header bytes
// at `out124` (header::kSize bytes). The reserved bytes keep what the buffer
// held.
void EncodeHeader(const ProgramHeader& in, uint8_t* out124);

// Reads every field, reserved ones included, from the header bytes at `in124`
// (header::kSize bytes).
void DecodeHeader(const uint8_t* in124, ProgramHeader* out);

}  // namespace pp::progfile

#endif
