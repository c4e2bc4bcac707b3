// Byte layout of a machine program file (.PRG).
//
// A file is a 124-byte header followed by StepCount records of 144 bytes;
// record i starts at kSize + i x record::kSize. Fields are packed with no
// padding, so many 4-byte values sit at unaligned offsets. Every offset and
// width is named here once; the encoders, the decoders and the readers use
// these names only.
//
// Value kinds: int16/int32 two's complement little-endian, float IEEE 754
// single precision little-endian, text one byte per character padded to its
// width (see LittleEndian.h).
#ifndef PPDRIVER_PROGFILE_PROGRAMFILELAYOUT_H
#define PPDRIVER_PROGFILE_PROGRAMFILELAYOUT_H

#include <cstddef>

#include "progfile/LittleEndian.h"

namespace pp::progfile {

namespace header {

constexpr size_t kSize = 124;

constexpr size_t kProgramName = 0;  // text
constexpr size_t kProgramNameWidth = 6;
constexpr size_t kPartReference = 6;  // text
constexpr size_t kPartReferenceWidth = 13;
constexpr size_t kThickness = 19;  // float, mm
constexpr size_t kMaterialName = 23;  // text
constexpr size_t kMaterialNameWidth = 6;
constexpr size_t kHardnessValue = 29;  // int16
constexpr size_t kReserved31 = 31;  // reserved bytes, never assigned by the writer
constexpr size_t kReserved31Width = 4;
constexpr size_t kConvPunchName = 35;  // text
constexpr size_t kConvDieName = 41;  // text
constexpr size_t kConvHolderName = 47;  // text
constexpr size_t kConvSpacerName = 53;  // text
constexpr size_t kToolNameWidth = 6;  // width of each of the four tool names
constexpr size_t kStepCount = 59;  // int16
constexpr size_t kYear = 61;  // byte, two-digit year
constexpr size_t kMonth = 62;  // byte
constexpr size_t kDay = 63;  // byte
constexpr size_t kReserved64 = 64;  // reserved byte, never written
constexpr size_t kReserved64Width = 1;
constexpr size_t kFixed65 = 65;  // int32, always 0
constexpr size_t kFixed69 = 69;  // int16, always 0
constexpr size_t kFixed71 = 71;  // int16, always 9999
constexpr size_t kMaterialNumber = 73;  // int16
constexpr size_t kFixed75 = 75;  // kFixed75Count x int32, each 0
constexpr size_t kFixed75Count = 10;
constexpr size_t kFixed115 = 115;  // int16, always 2
constexpr size_t kFixed117 = 117;  // int32, always 0
constexpr size_t kPunchRev = 121;  // byte: first character of the punch reversal mark
constexpr size_t kHolderRev = 122;  // byte
constexpr size_t kDieRev = 123;  // byte

// The fields follow one another without gaps and fill the header exactly.
static_assert(kPartReference == kProgramName + kProgramNameWidth);
static_assert(kThickness == kPartReference + kPartReferenceWidth);
static_assert(kMaterialName == kThickness + kFloat32Size);
static_assert(kHardnessValue == kMaterialName + kMaterialNameWidth);
static_assert(kReserved31 == kHardnessValue + kFixed16Size);
static_assert(kConvPunchName == kReserved31 + kReserved31Width);
static_assert(kConvDieName == kConvPunchName + kToolNameWidth);
static_assert(kConvHolderName == kConvDieName + kToolNameWidth);
static_assert(kConvSpacerName == kConvHolderName + kToolNameWidth);
static_assert(kStepCount == kConvSpacerName + kToolNameWidth);
static_assert(kYear == kStepCount + kFixed16Size);
static_assert(kMonth == kYear + kByteSize && kDay == kMonth + kByteSize);
static_assert(kReserved64 == kDay + kByteSize);
static_assert(kFixed65 == kReserved64 + kReserved64Width);
static_assert(kFixed69 == kFixed65 + kFixed32Size);
static_assert(kFixed71 == kFixed69 + kFixed16Size);
static_assert(kMaterialNumber == kFixed71 + kFixed16Size);
static_assert(kFixed75 == kMaterialNumber + kFixed16Size);
static_assert(kFixed115 == kFixed75 + kFixed75Count * kFixed32Size);
static_assert(kFixed117 == kFixed115 + kFixed16Size);
static_assert(kPunchRev == kFixed117 + kFixed32Size);
static_assert(kHolderRev == kPunchRev + kByteSize && kDieRev == kHolderRev + kByteSize);
static_assert(kSize == kDieRev + kByteSize);

}  // namespace header

namespace record {

constexpr size_t kSize = 144;

constexpr size_t kSequenceOrder = 0;  // int16
constexpr size_t kStepValue = 2;  // float
constexpr size_t kFlagAutoCompen = 6;  // int16
constexpr size_t kCoiningFlag = 8;  // int16
constexpr size_t kBendLength = 10;  // int16
constexpr size_t kFlangeLength = 12;  // int32
constexpr size_t kBendAngle = 16;  // float
constexpr size_t kY1 = 20;  // float
constexpr size_t kY2 = 24;  // float
constexpr size_t kGaugeY1 = 28;  // float
constexpr size_t kGaugeY2 = 32;  // float
constexpr size_t kGaugeZ1 = 36;  // float
constexpr size_t kGaugeZ2 = 40;  // float
constexpr size_t kGaugeX1 = 44;  // float
constexpr size_t kGaugeX2 = 48;  // float
constexpr size_t kAuxFunc = 52;  // text padded with 0 bytes (kAuxFuncPad), not spaces
constexpr size_t kAuxFuncWidth = 6;
constexpr char kAuxFuncPad = '\0';
constexpr size_t kFlagSheetMove = 58;  // int16
constexpr size_t kTonnageValue = 60;  // int16, low 16 bits of the whole tonnage
constexpr size_t kZero62 = 62;  // int16, always 0
constexpr size_t kZero64 = 64;  // int16, always 0
constexpr size_t kODC = 66;  // int16
constexpr size_t kBendingSpeed = 68;  // int16
constexpr size_t kReturnSpeed = 70;  // int16
constexpr size_t kBGRetractFlag = 72;  // int16
constexpr size_t kCycleNo = 74;  // int16
constexpr size_t kRetractStroke = 76;  // float
constexpr size_t kDwellBG = 80;  // float
constexpr size_t kZero84 = 84;  // int16, always 0
constexpr size_t kDwellEndBend = 86;  // float
constexpr size_t kZero90 = 90;  // int16, always 0
constexpr size_t kZero92 = 92;  // int16, always 0
constexpr size_t kBendNoBGPos = 94;  // int16
constexpr size_t kY1Compen = 96;  // float
constexpr size_t kY2Compen = 100;  // float
constexpr size_t kX1Compen = 104;  // float
constexpr size_t kX2Compen = 108;  // float
constexpr size_t kR1Compen = 112;  // float
constexpr size_t kR2Compen = 116;  // float
constexpr size_t kZ1Compen = 120;  // float
constexpr size_t kZ2Compen = 124;  // float
constexpr size_t kAngleCompen = 128;  // float
constexpr size_t kReserved132 = 132;  // reserved bytes, never assigned by the writer
constexpr size_t kReserved132Width = 4;
constexpr size_t kPinchPointValue = 136;  // float
constexpr size_t kOffset = 140;  // float

// The fields follow one another without gaps and fill the record exactly.
static_assert(kStepValue == kSequenceOrder + kFixed16Size);
static_assert(kFlagAutoCompen == kStepValue + kFloat32Size);
static_assert(kCoiningFlag == kFlagAutoCompen + kFixed16Size);
static_assert(kBendLength == kCoiningFlag + kFixed16Size);
static_assert(kFlangeLength == kBendLength + kFixed16Size);
static_assert(kBendAngle == kFlangeLength + kFixed32Size);
static_assert(kY1 == kBendAngle + kFloat32Size && kY2 == kY1 + kFloat32Size);
static_assert(kGaugeY1 == kY2 + kFloat32Size && kGaugeY2 == kGaugeY1 + kFloat32Size);
static_assert(kGaugeZ1 == kGaugeY2 + kFloat32Size && kGaugeZ2 == kGaugeZ1 + kFloat32Size);
static_assert(kGaugeX1 == kGaugeZ2 + kFloat32Size && kGaugeX2 == kGaugeX1 + kFloat32Size);
static_assert(kAuxFunc == kGaugeX2 + kFloat32Size);
static_assert(kFlagSheetMove == kAuxFunc + kAuxFuncWidth);
static_assert(kTonnageValue == kFlagSheetMove + kFixed16Size);
static_assert(kZero62 == kTonnageValue + kFixed16Size && kZero64 == kZero62 + kFixed16Size);
static_assert(kODC == kZero64 + kFixed16Size);
static_assert(kBendingSpeed == kODC + kFixed16Size && kReturnSpeed == kBendingSpeed + kFixed16Size);
static_assert(kBGRetractFlag == kReturnSpeed + kFixed16Size && kCycleNo == kBGRetractFlag + kFixed16Size);
static_assert(kRetractStroke == kCycleNo + kFixed16Size && kDwellBG == kRetractStroke + kFloat32Size);
static_assert(kZero84 == kDwellBG + kFloat32Size && kDwellEndBend == kZero84 + kFixed16Size);
static_assert(kZero90 == kDwellEndBend + kFloat32Size && kZero92 == kZero90 + kFixed16Size);
static_assert(kBendNoBGPos == kZero92 + kFixed16Size);
static_assert(kY1Compen == kBendNoBGPos + kFixed16Size);
static_assert(kY2Compen == kY1Compen + kFloat32Size && kX1Compen == kY2Compen + kFloat32Size);
static_assert(kX2Compen == kX1Compen + kFloat32Size && kR1Compen == kX2Compen + kFloat32Size);
static_assert(kR2Compen == kR1Compen + kFloat32Size && kZ1Compen == kR2Compen + kFloat32Size);
static_assert(kZ2Compen == kZ1Compen + kFloat32Size && kAngleCompen == kZ2Compen + kFloat32Size);
static_assert(kReserved132 == kAngleCompen + kFloat32Size);
static_assert(kPinchPointValue == kReserved132 + kReserved132Width);
static_assert(kOffset == kPinchPointValue + kFloat32Size);
static_assert(kSize == kOffset + kFloat32Size);

}  // namespace record

// Offset of record `index` (from 0) in a file.
constexpr size_t RecordOffset(size_t index) { return header::kSize + record::kSize * index; }

// Size of a file holding `stepCount` records.
constexpr size_t FileSize(size_t stepCount) { return RecordOffset(stepCount); }

}  // namespace pp::progfile

#endif
