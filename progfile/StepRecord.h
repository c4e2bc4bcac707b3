// One 144-byte step record of a program file, decoded: one member per field,
// in file order (offsets in ProgramFileLayout.h, namespace record).
#ifndef PPDRIVER_PROGFILE_STEPRECORD_H
#define PPDRIVER_PROGFILE_STEPRECORD_H

#include <array>
#include <cstdint>

#include "progfile/ProgramFileLayout.h"
#include "progfile/TextField.h"

namespace pp::progfile {

// A value-initialized record holds 0 in every member. AuxFunc holds raw
// bytes padded with 0 bytes (record::kAuxFuncPad): set it with
// SetTextField(&r.AuxFunc, text, record::kAuxFuncPad).
struct StepRecord {
  int16_t SequenceOrder = 0;
  float StepValue = 0;
  int16_t FlagAutoCompen = 0;
  int16_t CoiningFlag = 0;
  int16_t BendLength = 0;
  int32_t FlangeLength = 0;
  float BendAngle = 0;
  float Y1 = 0;
  float Y2 = 0;
  float GaugeY1 = 0;
  float GaugeY2 = 0;
  float GaugeZ1 = 0;
  float GaugeZ2 = 0;
  float GaugeX1 = 0;
  float GaugeX2 = 0;
  TextField<record::kAuxFuncWidth> AuxFunc{};
  int16_t FlagSheetMove = 0;
  int16_t TonnageValue = 0;  // low 16 bits of the whole tonnage
  int16_t Zero62 = 0;
  int16_t Zero64 = 0;
  int16_t ODC = 0;
  int16_t BendingSpeed = 0;
  int16_t ReturnSpeed = 0;
  int16_t BGRetractFlag = 0;
  int16_t CycleNo = 0;
  float RetractStroke = 0;
  float DwellBG = 0;
  int16_t Zero84 = 0;
  float DwellEndBend = 0;
  int16_t Zero90 = 0;
  int16_t Zero92 = 0;
  int16_t BendNoBGPos = 0;
  float Y1Compen = 0;
  float Y2Compen = 0;
  float X1Compen = 0;
  float X2Compen = 0;
  float R1Compen = 0;
  float R2Compen = 0;
  float Z1Compen = 0;
  float Z2Compen = 0;
  float AngleCompen = 0;
  // Reserved bytes: filled by DecodeStepRecord, never written by EncodeStepRecord.
  std::array<uint8_t, record::kReserved132Width> Reserved132{};
  float PinchPointValue = 0;
  float Offset = 0;
};

// Writes every field of `in` except the reserved one into the record bytes
// at `out144` (record::kSize bytes). The reserved bytes keep what the buffer
// held.
void EncodeStepRecord(const StepRecord& in, uint8_t* out144);

// Reads every field, the reserved one included, from the record bytes at
// `in144` (record::kSize bytes).
void DecodeStepRecord(const uint8_t* in144, StepRecord* out);

}  // namespace pp::progfile

#endif
