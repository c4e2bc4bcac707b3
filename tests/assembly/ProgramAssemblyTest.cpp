// The program assembly on its own: plain inputs in, header and records out,
// with what each step's bend data came to, and no file but the material's
// table written or read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assembly/ProgramAssembly.h"
#include "benddata/BendStatus.h"
#include "progfile/ProgramFileLayout.h"
#include "progfile/ProgramHeader.h"
#include "progfile/StepRecord.h"
#include "support/FakeFileSystem.h"
#include "support/FileBytes.h"
#include "support/ScopedPlatform.h"
#include "support/TestPaths.h"

namespace pp::test {
namespace {

namespace pf = pp::progfile;
using assembly::ConfirmedHeader;
using assembly::HeaderValues;
using assembly::HeaderValuesOf;
using assembly::ProgramAssembly;
using assembly::ProgramInputs;
using assembly::StepNotes;

// The thickness and hardness as the dialog showed them become the file's
// once: an inch job's thickness is cut to three decimals of an inch, a
// millimetre job's to two decimals of a millimetre.
TEST(HeaderValues, AreFormedOnceFromWhatTheDialogShowed) {
  struct Case {
    bool inch;
    float shownThickness, shownHardness;
    float thickness, tensile;
  };
  const Case cases[] = {
      {false, 2.345f, 40.0f, 2.34f, 40.0f},
      {false, 0.004f, 45.0f, 0.0f, 45.0f},
      // 1.0 mm shown as 0.0393701 inch: cut to 0.039 and back, 0.9906 mm.
      {true, 0.0393701f, 57.84f, static_cast<float>(0.039 * 25.4), static_cast<float>(57.84f * 0.6915629322268326)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownThickness);
    ConfirmedHeader confirmed;
    confirmed.thickness = c.shownThickness;
    confirmed.hardness = c.shownHardness;
    const HeaderValues v = HeaderValuesOf(confirmed, c.inch);
    EXPECT_EQ(v.thickness, c.thickness);
    EXPECT_EQ(v.tensile, c.tensile);
  }
  ConfirmedHeader confirmed;
  confirmed.programName = "ABC";
  confirmed.convPunchName = " \tP88 \n";
  confirmed.convDieName = "D16 ";
  confirmed.punchRev = "1";
  confirmed.dieRev = "L";
  confirmed.creationDate = "04/09/24";
  const HeaderValues v = HeaderValuesOf(confirmed, false);
  EXPECT_EQ(v.programName, "ABC");
  EXPECT_EQ(v.convPunchName, "P88");
  EXPECT_EQ(v.convDieName, "D16");
  EXPECT_EQ(v.punchRev, '1');
  EXPECT_EQ(v.holderRev, '\0');
  EXPECT_EQ(v.dieRev, 'L');
  EXPECT_EQ(v.year, 24);
  EXPECT_EQ(v.month, 4);
  EXPECT_EQ(v.day, 9);
}

class ProgramAssemblyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.Use(files);
    tools.SetSize(2);
    tools[0].SetToolName("P1");
    tools[0].SetPunchResistance(1e5f);
    tools[1].SetToolName("D16");
    tools[1].SetVWidth(16);
    tools[1].SetAngle(88);
    tools[1].SetRadius(3);
    tools[1].SetDieResistance(1e5f);
    machine.SetUserMachineName("PB");
    machine.SetTonnage(1000);
    machine.SetMaxBendingLength(3000);
    setup.SetUserMachineName("PB");
    inputs.header.programName = "040907";
    inputs.header.thickness = 2;
    inputs.header.tensile = 40;
    inputs.header.materialNumber = 1;
    inputs.tools = &tools;
    inputs.tableFolder = "/tables";
  }

  // The material's table file, as the library names it.
  static std::string TableFile() { return LibraryJoin("/tables", "f_1"); }

  CPPStepInfo Step(int32_t number, int16_t mode, float angle) {
    CPPStepInfo step;
    step.SetNumberInSquence(number);
    step.SetMode(mode);
    step.SetBendAngle(angle);
    step.SetBendLength(1000.0f, 0);
    char ids[6][32] = {"P1", "D16"};
    step.SetToolID(ids);
    step.SetY1(-9.5f);
    return step;
  }

  // Encodes every record, in order, with its notes.
  std::vector<StepNotes> EncodeAll(ProgramAssembly& assembly, std::vector<pf::StepRecord>* records) {
    std::vector<StepNotes> notes(static_cast<size_t>(assembly.RecordCount()));
    for (int32_t i = 0; i < assembly.RecordCount(); ++i) {
      uint8_t bytes[pf::record::kSize] = {};
      assembly.EncodeRecord(i, bytes, &notes[static_cast<size_t>(i)]);
      pf::StepRecord r;
      pf::DecodeStepRecord(bytes, &r);
      records->push_back(r);
    }
    return notes;
  }

  FakeFileSystem files;  // holds no file: nothing may be written or read but the tables
  ScopedPlatform platform;
  CArray<CPPTool> tools;
  CPPMachine machine;
  CPPSetup setup;
  ProgramInputs inputs;
};

// Without a setup nothing is calculated: the records carry the steps as they
// are, and one more in the default state closes the program.
TEST_F(ProgramAssemblyTest, AProgramIsItsStepsAndOneDefaultRecord) {
  const CPPStepInfo steps[] = {Step(1, 0, 90), Step(2, 1, 120)};
  inputs.steps = steps;
  inputs.stepCount = 2;
  ProgramAssembly assembly(inputs);
  ASSERT_EQ(assembly.RecordCount(), 3);

  uint8_t header[pf::header::kSize] = {};
  assembly.EncodeHeader(header);
  pf::ProgramHeader h;
  pf::DecodeHeader(header, &h);
  EXPECT_EQ(h.StepCount, 3);
  EXPECT_EQ(pf::TextFieldValue(h.ProgramName), "040907");
  EXPECT_EQ(h.HardnessValue, 40);
  EXPECT_EQ(h.Fixed71, 9999);
  EXPECT_EQ(h.Fixed115, 2);

  std::vector<pf::StepRecord> records;
  const std::vector<StepNotes> notes = EncodeAll(assembly, &records);
  for (const StepNotes& n : notes) EXPECT_FALSE(n.calculated);
  EXPECT_EQ(records[0].Y1, -9.5f) << "the host's own value";
  EXPECT_EQ(records[1].BendAngle, 120.0f);
  const pf::StepRecord& last = records[2];
  EXPECT_EQ(last.SequenceOrder, 0);
  EXPECT_EQ(last.ODC, 251);
  EXPECT_EQ(last.BendingSpeed, 8);
  EXPECT_EQ(last.DwellEndBend, 0.2f);
  EXPECT_EQ(last.BendLength, 0);
  EXPECT_EQ(std::string(last.AuxFunc.data(), last.AuxFunc.size()), "000000");
  EXPECT_EQ(files.ReadCount(TableFile()), 0);
}

// With a setup, each computed step's notes say what its bend data came to;
// a step with the host's own values and the last record are not calculated.
// The material's table file is read once for the program.
TEST_F(ProgramAssemblyTest, TheNotesTellWhatEachCalculatedStepCameTo) {
  files.AddFile(TableFile(), ReadFileBytes(SourceDir() + "/examples/tables/f_1"));
  CPPStepInfo narrow = Step(4, 0, 90);
  char ids[6][32] = {"P1", "D6"};
  narrow.SetToolID(ids);
  tools.SetSize(3);
  tools[2] = tools[1];
  tools[2].SetToolName("D6");
  tools[2].SetVWidth(6);
  const CPPStepInfo steps[] = {Step(1, 0, 90), Step(2, 0, 10), Step(3, 1, 90), narrow};
  inputs.steps = steps;
  inputs.stepCount = 4;
  inputs.setup = &setup;
  inputs.machine = &machine;
  ProgramAssembly assembly(inputs);

  std::vector<pf::StepRecord> records;
  const std::vector<StepNotes> notes = EncodeAll(assembly, &records);
  ASSERT_EQ(notes.size(), 5u);
  EXPECT_TRUE(notes[0].calculated);
  EXPECT_FALSE(notes[0].HasWarning());
  EXPECT_EQ(notes[0].missing, 0);
  EXPECT_LT(records[0].Y1, 0.0f);
  EXPECT_EQ(records[0].Y1, records[0].Y2);

  EXPECT_TRUE(notes[1].calculated);
  EXPECT_EQ(notes[1].missing, kBendAngleOutOfRange);
  EXPECT_TRUE(notes[1].forceCalculated);
  EXPECT_EQ(records[1].Y1, 0.0f);
  EXPECT_GT(records[1].TonnageValue, 0);

  EXPECT_FALSE(notes[2].calculated);
  EXPECT_EQ(records[2].Y1, -9.5f);

  EXPECT_TRUE(notes[3].calculated);
  EXPECT_EQ(notes[3].status, kBendRatioBelow4);
  EXPECT_EQ(notes[3].offCentre, kBendOk);
  EXPECT_EQ(notes[3].missing, 0) << "a limit's warning leaves the depth";

  EXPECT_FALSE(notes[4].calculated);
  EXPECT_EQ(files.ReadCount(TableFile()), 1);
}

}  // namespace
}  // namespace pp::test
