/*
 * Encodes a header and its step records into one byte buffer laid out as a program file, and
 * supplies filled-in samples to encode. The samples spread their values so that a field written at
 * the wrong offset or in the wrong width shows up in a comparison.
 */
#include "support/ProgramFileBytes.h"

#include "progfile/ProgramFileLayout.h"

namespace pp::test {

using progfile::ProgramHeader;
using progfile::StepRecord;

std::vector<uint8_t> ProgramFileBytes(const ProgramHeader& header, const std::vector<StepRecord>& steps) {
  // The size follows the number of records passed, not the header's StepCount. Bytes that no
  // encoder writes stay zero, so the buffers can be compared whole.
  std::vector<uint8_t> bytes(progfile::FileSize(steps.size()), 0);
  progfile::EncodeHeader(header, bytes.data());
  for (size_t i = 0; i < steps.size(); ++i) {
    progfile::EncodeStepRecord(steps[i], bytes.data() + progfile::RecordOffset(i));
  }
  return bytes;
}

ProgramHeader DistinctHeader() {
  ProgramHeader h;
  progfile::SetTextField(&h.ProgramName, "P24017");
  progfile::SetTextField(&h.PartReference, "BRACKET-A12");
  h.Thickness = 2.34f;
  progfile::SetTextField(&h.MaterialName, "S.S.");
  h.HardnessValue = -1234;
  progfile::SetTextField(&h.ConvPunchName, "PU88");
  progfile::SetTextField(&h.ConvDieName, "DI12V");
  progfile::SetTextField(&h.ConvHolderName, "HO1");
  progfile::SetTextField(&h.ConvSpacerName, "SP7");
  // Fixed at three: a test with another number of records sets it itself when the two must agree.
  h.StepCount = 3;
  h.Year = 24;
  h.Month = 4;
  h.Day = 9;
  // Too large for 16 bits, so a field cut to two bytes would not read back the same.
  h.Fixed65 = -70000;
  h.Fixed69 = 69;
  h.Fixed71 = 9999;
  h.MaterialNumber = 4;
  // Counts up from 75000, so exchanged elements are noticed.
  for (size_t i = 0; i < h.Fixed75.size(); ++i) h.Fixed75[i] = 75000 + static_cast<int32_t>(i);
  h.Fixed115 = 2;
  h.Fixed117 = 117117;
  h.PunchRev = '1';
  h.HolderRev = '0';
  h.DieRev = 'L';
  return h;
}

StepRecord DistinctStepRecord(int seed) {
  StepRecord r;
  // Whole numbers move by the seed and floats by a thousand times the seed: seed 2 turns
  // SequenceOrder 1 into 3 and StepValue -12.5 into 1987.5. The seed must keep the sums within
  // int16_t.
  const auto i16 = [seed](int v) { return static_cast<int16_t>(v + seed); };
  const auto f = [seed](float v) { return v + static_cast<float>(seed) * 1000.0f; };
  r.SequenceOrder = i16(1);
  r.StepValue = f(-12.5f);
  r.FlagAutoCompen = i16(3);
  r.CoiningFlag = i16(4);
  r.BendLength = i16(-500);
  r.FlangeLength = 123456 + seed;
  r.BendAngle = f(135.25f);
  r.Y1 = f(101.5f);
  r.Y2 = f(102.75f);
  r.GaugeY1 = f(31.3563f);
  r.GaugeY2 = f(32.5f);
  r.GaugeZ1 = f(-33.125f);
  r.GaugeZ2 = f(34.0625f);
  r.GaugeX1 = f(-100.0f);
  r.GaugeX2 = f(100.5f);
  // Even seeds give a text of two characters, odd ones a text of six, so records differ in how
  // much padding they need.
  progfile::SetTextField(&r.AuxFunc, seed % 2 == 0 ? "AB" : "123456", progfile::record::kAuxFuncPad);
  r.FlagSheetMove = i16(5);
  r.TonnageValue = i16(300);
  r.Zero62 = i16(62);
  r.Zero64 = i16(64);
  r.ODC = i16(251);
  r.BendingSpeed = i16(8);
  r.ReturnSpeed = i16(70);
  r.BGRetractFlag = i16(6);
  r.CycleNo = i16(3);
  r.RetractStroke = f(7.5f);
  r.DwellBG = f(0.75f);
  r.Zero84 = i16(84);
  r.DwellEndBend = f(0.2f);
  r.Zero90 = i16(90);
  r.Zero92 = i16(92);
  r.BendNoBGPos = i16(9);
  r.Y1Compen = f(0.01f);
  r.Y2Compen = f(0.02f);
  r.X1Compen = f(0.03f);
  r.X2Compen = f(0.04f);
  r.R1Compen = f(0.05f);
  r.R2Compen = f(0.06f);
  r.Z1Compen = f(0.07f);
  r.Z2Compen = f(0.08f);
  r.AngleCompen = f(-0.5f);
  r.PinchPointValue = f(88.8f);
  r.Offset = f(-1.25f);
  return r;
}

}  // namespace pp::test
