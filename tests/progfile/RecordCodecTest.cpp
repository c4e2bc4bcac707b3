// Header and step record encoding: values round-trip field by field, fields
// land at their file offsets, and the reserved bytes are never touched.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "progfile/ProgramFileLayout.h"
#include "progfile/ProgramHeader.h"
#include "progfile/StepRecord.h"
#include "support/ProgramFileBytes.h"

namespace {

using namespace pp::progfile;
using pp::test::DistinctHeader;
using pp::test::DistinctStepRecord;
using Bytes = std::vector<uint8_t>;

// The range from offset to offset + width has to lie within the buffer; nothing here checks it.
Bytes At(const Bytes& b, size_t offset, size_t width) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(offset),
               b.begin() + static_cast<std::ptrdiff_t>(offset + width));
}

// Takes exactly `width` bytes and does not stop at a 0 byte, so the literal must be at least that
// long and may hold zeros, as the AuxFunc text further down does.
Bytes Text(const char* text, size_t width) { return Bytes(text, text + width); }

// `fill` is what the buffer holds before EncodeHeader runs. Bytes the encoder does not write keep
// it, which is how the tests below find them.
Bytes EncodedHeader(const ProgramHeader& h, uint8_t fill = 0) {
  Bytes b(header::kSize, fill);
  EncodeHeader(h, b.data());
  return b;
}

Bytes EncodedRecord(const StepRecord& r, uint8_t fill = 0) {
  Bytes b(record::kSize, fill);
  EncodeStepRecord(r, b.data());
  return b;
}

// The positions whose byte depends on what the buffer held before encoding.
std::vector<size_t> UntouchedPositions(const Bytes& filledA, const Bytes& filledB) {
  std::vector<size_t> positions;
  // Both buffers hold the same values encoded over different fills, so a byte the encoder wrote is
  // equal in both. The fills must differ at each position, as 0x00 and 0xFF do, or an unwritten
  // byte would go unnoticed.
  for (size_t i = 0; i < filledA.size(); ++i) {
    if (filledA[i] != filledB[i]) positions.push_back(i);
  }
  return positions;
}

TEST(ProgramHeaderCodec, RoundTripsEveryField) {
  const ProgramHeader in = DistinctHeader();
  Bytes bytes = EncodedHeader(in);
  bytes[31] = 0x31;  // reserved bytes as another writer may have left them
  bytes[34] = 0x34;
  bytes[64] = 0x64;
  ProgramHeader out;
  DecodeHeader(bytes.data(), &out);

  EXPECT_EQ(out.ProgramName, in.ProgramName);
  EXPECT_EQ(out.PartReference, in.PartReference);
  EXPECT_EQ(out.Thickness, in.Thickness);
  EXPECT_EQ(out.MaterialName, in.MaterialName);
  EXPECT_EQ(out.HardnessValue, in.HardnessValue);
  // Only the outer two of bytes 31 to 34 were changed, so the middle ones still show the 0 fill.
  // Different values at the two ends show that the decoder keeps their order.
  EXPECT_EQ(out.Reserved31, (std::array<uint8_t, 4>{0x31, 0, 0, 0x34}));
  EXPECT_EQ(out.ConvPunchName, in.ConvPunchName);
  EXPECT_EQ(out.ConvDieName, in.ConvDieName);
  EXPECT_EQ(out.ConvHolderName, in.ConvHolderName);
  EXPECT_EQ(out.ConvSpacerName, in.ConvSpacerName);
  EXPECT_EQ(out.StepCount, in.StepCount);
  EXPECT_EQ(out.Year, in.Year);
  EXPECT_EQ(out.Month, in.Month);
  EXPECT_EQ(out.Day, in.Day);
  EXPECT_EQ(out.Reserved64, 0x64);
  EXPECT_EQ(out.Fixed65, in.Fixed65);
  EXPECT_EQ(out.Fixed69, in.Fixed69);
  EXPECT_EQ(out.Fixed71, in.Fixed71);
  EXPECT_EQ(out.MaterialNumber, in.MaterialNumber);
  EXPECT_EQ(out.Fixed75, in.Fixed75);
  EXPECT_EQ(out.Fixed115, in.Fixed115);
  EXPECT_EQ(out.Fixed117, in.Fixed117);
  EXPECT_EQ(out.PunchRev, in.PunchRev);
  EXPECT_EQ(out.HolderRev, in.HolderRev);
  EXPECT_EQ(out.DieRev, in.DieRev);
}

TEST(StepRecordCodec, RoundTripsEveryField) {
  for (int seed : {0, 1, -7}) {
    const StepRecord in = DistinctStepRecord(seed);
    Bytes bytes = EncodedRecord(in);
    // EncodeStepRecord leaves bytes 132 to 135 alone, so the round trip can test them only if they
    // are set by hand. Marking the first and the last pins both ends of Reserved132.
    bytes[132] = 0xC1;
    bytes[135] = 0xC4;
    StepRecord out;
    DecodeStepRecord(bytes.data(), &out);
    SCOPED_TRACE(seed);
    EXPECT_EQ(out.SequenceOrder, in.SequenceOrder);
    EXPECT_EQ(out.StepValue, in.StepValue);
    EXPECT_EQ(out.FlagAutoCompen, in.FlagAutoCompen);
    EXPECT_EQ(out.CoiningFlag, in.CoiningFlag);
    EXPECT_EQ(out.BendLength, in.BendLength);
    EXPECT_EQ(out.FlangeLength, in.FlangeLength);
    EXPECT_EQ(out.BendAngle, in.BendAngle);
    EXPECT_EQ(out.Y1, in.Y1);
    EXPECT_EQ(out.Y2, in.Y2);
    EXPECT_EQ(out.GaugeY1, in.GaugeY1);
    EXPECT_EQ(out.GaugeY2, in.GaugeY2);
    EXPECT_EQ(out.GaugeZ1, in.GaugeZ1);
    EXPECT_EQ(out.GaugeZ2, in.GaugeZ2);
    EXPECT_EQ(out.GaugeX1, in.GaugeX1);
    EXPECT_EQ(out.GaugeX2, in.GaugeX2);
    EXPECT_EQ(out.AuxFunc, in.AuxFunc);
    EXPECT_EQ(out.FlagSheetMove, in.FlagSheetMove);
    EXPECT_EQ(out.TonnageValue, in.TonnageValue);
    EXPECT_EQ(out.Zero62, in.Zero62);
    EXPECT_EQ(out.Zero64, in.Zero64);
    EXPECT_EQ(out.ODC, in.ODC);
    EXPECT_EQ(out.BendingSpeed, in.BendingSpeed);
    EXPECT_EQ(out.ReturnSpeed, in.ReturnSpeed);
    EXPECT_EQ(out.BGRetractFlag, in.BGRetractFlag);
    EXPECT_EQ(out.CycleNo, in.CycleNo);
    EXPECT_EQ(out.RetractStroke, in.RetractStroke);
    EXPECT_EQ(out.DwellBG, in.DwellBG);
    EXPECT_EQ(out.Zero84, in.Zero84);
    EXPECT_EQ(out.DwellEndBend, in.DwellEndBend);
    EXPECT_EQ(out.Zero90, in.Zero90);
    EXPECT_EQ(out.Zero92, in.Zero92);
    EXPECT_EQ(out.BendNoBGPos, in.BendNoBGPos);
    EXPECT_EQ(out.Y1Compen, in.Y1Compen);
    EXPECT_EQ(out.Y2Compen, in.Y2Compen);
    EXPECT_EQ(out.X1Compen, in.X1Compen);
    EXPECT_EQ(out.X2Compen, in.X2Compen);
    EXPECT_EQ(out.R1Compen, in.R1Compen);
    EXPECT_EQ(out.R2Compen, in.R2Compen);
    EXPECT_EQ(out.Z1Compen, in.Z1Compen);
    EXPECT_EQ(out.Z2Compen, in.Z2Compen);
    EXPECT_EQ(out.AngleCompen, in.AngleCompen);
    EXPECT_EQ(out.Reserved132, (std::array<uint8_t, 4>{0xC1, 0, 0, 0xC4}));
    EXPECT_EQ(out.PinchPointValue, in.PinchPointValue);
    EXPECT_EQ(out.Offset, in.Offset);
  }
}

TEST(ProgramHeaderCodec, LeavesOnlyTheReservedBytesAsTheBufferHadThem) {
  const ProgramHeader h = DistinctHeader();
  EXPECT_EQ(UntouchedPositions(EncodedHeader(h, 0x00), EncodedHeader(h, 0xFF)),
            (std::vector<size_t>{31, 32, 33, 34, 64}));
  // A caller that clears the buffer first gets zeros in the reserved bytes; the encoder does not
  // clear them itself.
  const Bytes zeroFilled = EncodedHeader(h, 0x00);
  EXPECT_EQ(At(zeroFilled, 31, 4), Bytes(4, 0));
  EXPECT_EQ(zeroFilled[64], 0);
}

TEST(StepRecordCodec, LeavesOnlyTheReservedBytesAsTheBufferHadThem) {
  const StepRecord r = DistinctStepRecord(0);
  EXPECT_EQ(UntouchedPositions(EncodedRecord(r, 0x00), EncodedRecord(r, 0xFF)),
            (std::vector<size_t>{132, 133, 134, 135}));
}

// Offsets below are written out as numbers on purpose: they check the layout
// names against the file format, not against themselves.
TEST(ProgramHeaderCodec, FieldsLandAtTheirFileOffsets) {
  ProgramHeader h = DistinctHeader();
  // These overrides bring in the edge cases: a text shorter than its 13-byte field, an empty text,
  // and a mark of 0.
  SetTextField(&h.PartReference, "BRK-007");
  SetTextField(&h.MaterialName, "");
  h.HolderRev = 0;
  const Bytes b = EncodedHeader(h);

  EXPECT_EQ(At(b, 0, 6), Text("P24017", 6));
  EXPECT_EQ(At(b, 6, 13), Text("BRK-007      ", 13)) << "seven bytes, then six spaces";
  // Numbers are stored low byte first: 2.34f has the bits 0x4015C28F, so 8F comes first and 40
  // last.
  EXPECT_EQ(At(b, 19, 4), (Bytes{0x8F, 0xC2, 0x15, 0x40})) << "2.34f";
  EXPECT_EQ(At(b, 23, 6), Text("      ", 6)) << "empty material name is six spaces";
  EXPECT_EQ(At(b, 29, 2), (Bytes{0x2E, 0xFB})) << "-1234";
  EXPECT_EQ(At(b, 35, 6), Text("PU88  ", 6));
  EXPECT_EQ(At(b, 41, 6), Text("DI12V ", 6));
  EXPECT_EQ(At(b, 47, 6), Text("HO1   ", 6));
  EXPECT_EQ(At(b, 53, 6), Text("SP7   ", 6));
  EXPECT_EQ(At(b, 59, 2), (Bytes{3, 0}));
  EXPECT_EQ(At(b, 61, 3), (Bytes{24, 4, 9})) << "year, month, day";
  EXPECT_EQ(At(b, 65, 4), (Bytes{0x90, 0xEE, 0xFE, 0xFF})) << "-70000";
  EXPECT_EQ(At(b, 69, 2), (Bytes{69, 0}));
  EXPECT_EQ(At(b, 71, 2), (Bytes{0x0F, 0x27})) << "9999";
  EXPECT_EQ(At(b, 73, 2), (Bytes{4, 0}));
  EXPECT_EQ(At(b, 75, 4), (Bytes{0xF8, 0x24, 0x01, 0x00})) << "75000";
  // Fixed75 is ten four-byte numbers from byte 75, so the tenth starts at 75 + 9 x 4 = 111 and
  // ends where the two bytes at 115 begin.
  EXPECT_EQ(At(b, 111, 4), (Bytes{0x01, 0x25, 0x01, 0x00})) << "75009, the tenth";
  EXPECT_EQ(At(b, 115, 2), (Bytes{2, 0}));
  EXPECT_EQ(At(b, 117, 4), (Bytes{0x7D, 0xC9, 0x01, 0x00})) << "117117";
  // The three marks take one byte each and end the header at 121 + 3 = 124. HolderRev was set to 0
  // above, which gives the 0 in the middle.
  EXPECT_EQ(At(b, 121, 3), (Bytes{'1', 0, 'L'})) << "an empty mark is a 0 byte";
}

TEST(ProgramHeaderCodec, DefaultHeaderCarriesTheFixedValues) {
  const Bytes b = EncodedHeader(ProgramHeader{});
  EXPECT_EQ(At(b, 71, 2), (Bytes{0x0F, 0x27}));
  EXPECT_EQ(At(b, 115, 2), (Bytes{2, 0}));
  Bytes rest = b;
  // With 9999 and 2 cleared, everything else has to be 0. That includes the text fields: an unset
  // one holds 0 bytes, while SetTextField with an empty text fills it with spaces. Byte 116 needs
  // no clearing, being the high byte of the 2.
  rest[71] = rest[72] = rest[115] = 0;
  EXPECT_EQ(rest, Bytes(header::kSize, 0));
}

TEST(StepRecordCodec, FieldsLandAtTheirFileOffsets) {
  const StepRecord r = DistinctStepRecord(0);
  const Bytes b = EncodedRecord(r);
  struct Float {
    size_t offset;
    float value;
  };
  // The two tables and the checks after them cover the record up to its reserved bytes: 24 floats
  // (96 bytes), 17 shorts (34), FlangeLength (4) and AuxFunc (6) make 140, and the 4 reserved
  // bytes bring it to 144. A field added or moved has to keep that sum.
  const Float floats[] = {{2, r.StepValue},        {16, r.BendAngle},     {20, r.Y1},
                          {24, r.Y2},              {28, r.GaugeY1},       {32, r.GaugeY2},
                          {36, r.GaugeZ1},         {40, r.GaugeZ2},       {44, r.GaugeX1},
                          {48, r.GaugeX2},         {76, r.RetractStroke}, {80, r.DwellBG},
                          {86, r.DwellEndBend},    {96, r.Y1Compen},      {100, r.Y2Compen},
                          {104, r.X1Compen},       {108, r.X2Compen},     {112, r.R1Compen},
                          {116, r.R2Compen},       {120, r.Z1Compen},     {124, r.Z2Compen},
                          {128, r.AngleCompen},    {136, r.PinchPointValue}, {140, r.Offset}};
  for (const Float& f : floats) {
    float at = 0;
    // Fields are packed without padding, so a float can start at an offset such as 2 or 86 that is
    // not a multiple of four.
    ASSERT_TRUE(GetFloat32({b.data(), b.size()}, f.offset, &at));
    // Exact comparison works here, since storing and loading a float does no arithmetic on it.
    EXPECT_EQ(at, f.value) << "float at " << f.offset;
  }
  struct Short {
    size_t offset;
    int16_t value;
  };
  const Short shorts[] = {{0, r.SequenceOrder}, {6, r.FlagAutoCompen}, {8, r.CoiningFlag},
                          {10, r.BendLength},   {58, r.FlagSheetMove}, {60, r.TonnageValue},
                          {62, r.Zero62},       {64, r.Zero64},        {66, r.ODC},
                          {68, r.BendingSpeed}, {70, r.ReturnSpeed},   {72, r.BGRetractFlag},
                          {74, r.CycleNo},      {84, r.Zero84},        {90, r.Zero90},
                          {92, r.Zero92},       {94, r.BendNoBGPos}};
  for (const Short& s : shorts) {
    int16_t at = 0;
    ASSERT_TRUE(GetFixed16({b.data(), b.size()}, s.offset, &at));
    EXPECT_EQ(at, s.value) << "int16 at " << s.offset;
  }
  // These compare raw bytes, because a byte order mistake shared by the encoder and the Get
  // functions would cancel out in the loops above. 123456 is 0x0001E240, so 40 comes first.
  EXPECT_EQ(At(b, 12, 4), (Bytes{0x40, 0xE2, 0x01, 0x00})) << "FlangeLength 123456";
  EXPECT_EQ(At(b, 52, 6), Text("AB\0\0\0\0", 6)) << "AuxFunc pads with 0 bytes";
  EXPECT_EQ(At(b, 60, 2), (Bytes{0x2C, 0x01})) << "tonnage 300";
  EXPECT_EQ(At(b, 86, 4), (Bytes{0xCD, 0xCC, 0x4C, 0x3E})) << "DwellEndBend 0.2f";
}

TEST(TextField, SetCutsOrPadsAndValueDropsOnlyThePad) {
  TextField<6> name{};
  // Six characters fit, so the X is cut. The field has no room for a terminator, which is why the
  // length 6 is passed when the string is built.
  SetTextField(&name, "C.R.S.X");
  EXPECT_EQ(std::string(name.data(), 6), "C.R.S.");
  EXPECT_EQ(TextFieldValue(name), "C.R.S.");
  SetTextField(&name, "AL1");
  EXPECT_EQ(std::string(name.data(), 6), "AL1   ");
  EXPECT_EQ(TextFieldValue(name), "AL1");
  SetTextField(&name, "");
  EXPECT_EQ(TextFieldValue(name), "");

  // A 0-padded field read with the space pad keeps its 0 bytes, and the
  // other way round: the value shows which pad the file used.
  TextField<6> aux{};
  SetTextField(&aux, "AB", record::kAuxFuncPad);
  EXPECT_EQ(TextFieldValue(aux, record::kAuxFuncPad), "AB");
  // The field holds A, B and four 0 bytes. None of the trailing bytes is a space, so all six stay
  // in the value.
  EXPECT_EQ(TextFieldValue(aux).GetLength(), 6);
  SetTextField(&aux, " A B  ", record::kAuxFuncPad);
  // Six characters fill the field and leave no room for a 0 pad, so the two trailing spaces count
  // as text. Read with the space pad they are dropped, but the leading and the inner space stay.
  EXPECT_EQ(TextFieldValue(aux, record::kAuxFuncPad), " A B  ");
  EXPECT_EQ(TextFieldValue(aux), " A B");
}

}  // namespace
