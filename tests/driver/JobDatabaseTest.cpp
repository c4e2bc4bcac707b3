/*
 * Calls the exported functions directly and checks what they leave in the single job database they
 * share, then how a run's tools, machine and setup are found in it. Data goes in through the Init
 * and Set calls and is read back through GetPPDBInstance. Because that instance outlives a single
 * call, the fixture resets it around each test. Order matters in one place: the unit must be set
 * before the material, since the thickness is converted with the unit in force at that moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "driver/CPPDB.h"
#include "driver/JobForRun.h"
#include "model/ToolIndex.h"
#include "ppdriver/Exports.h"

namespace {

class JobDatabaseTest : public ::testing::Test {
 protected:
  // With no instance left over, HasPPDBInstance tells whether the call under test created one. The
  // reset in TearDown keeps units, paths and material from reaching later tests in the same
  // process.
  void SetUp() override { pp::testing::ResetPPDBInstance(); }
  void TearDown() override { pp::testing::ResetPPDBInstance(); }

  // The width serves as a mark: it tells apart tools that share a name.
  static CPPTool Tool(const char* name, double vwidth) {
    CPPTool t;
    t.SetToolName(name);
    t.SetVWidth(vwidth);
    return t;
  }
};

TEST_F(JobDatabaseTest, GetDriverIdWritesFourAndCreatesNothing) {
  int32_t id = 0;
  EXPECT_EQ(GetDriverID(&id), &id);
  EXPECT_EQ(id, 4);
  EXPECT_FALSE(pp::testing::HasPPDBInstance());
}

TEST_F(JobDatabaseTest, DestroyFirstLeavesAnEmptyDatabase) {
  // Destroy without an earlier Create does not return empty-handed: it leaves an instance behind,
  // on which Create then succeeds.
  DestroyPPDBInstance();
  ASSERT_TRUE(pp::testing::HasPPDBInstance());
  EXPECT_TRUE(CreatePPDBInstance());
  EXPECT_EQ(GetPPDBInstance()->PPSequence.GetSize(), 0);
}

TEST_F(JobDatabaseTest, LoaderWithoutCreateCreatesTheDatabase) {
  CArray<CPPTool> tools;
  tools.Add(Tool("P1", 0));
  InitToolInfo(&tools);
  ASSERT_TRUE(pp::testing::HasPPDBInstance());
  EXPECT_EQ(GetPPDBInstance()->ToolInfo.GetSize(), 1);
}

TEST_F(JobDatabaseTest, DestroyEmptiesArraysAndKeepsUnitPathsAndMaterial) {
  ASSERT_TRUE(CreatePPDBInstance());
  SetUnit(1);
  SetPathNames("/jobs/bracket.kvt", "/tables", "/tools.txt");
  SetMaterial_1(2.0f, 40.0f, 5);
  CArray<CPPStepInfo> steps;
  steps.SetSize(2);
  CArray<CPPTool> tools;
  tools.SetSize(3);
  CArray<CPPSetup> setups;
  setups.SetSize(1);
  CArray<CPPMachine> machines;
  machines.SetSize(1);
  CArray<CPPBGauge> gauges;
  gauges.SetSize(1);
  InitPPSequence(&steps);
  InitToolInfo(&tools);
  InitSetupInfo(&setups);
  InitMachineInfo(&machines);
  InitBkGaugeInfo(&gauges);
  // Kept across both rounds: the pointer must stay the same, so Destroy clears the contents and
  // does not replace the object.
  CPPDB* db = GetPPDBInstance();
  EXPECT_EQ(db->ToolInfo.GetSize(), 3);

  for (int round = 0; round < 2; ++round) {  // a second Destroy is harmless
    DestroyPPDBInstance();
    EXPECT_EQ(GetPPDBInstance(), db);
    EXPECT_EQ(db->PPSequence.GetSize(), 0);
    EXPECT_EQ(db->ToolInfo.GetSize(), 0);
    EXPECT_EQ(db->SetupInfo.GetSize(), 0);
    EXPECT_EQ(db->MachineInfo.GetSize(), 0);
    EXPECT_EQ(db->BkGaugeInfo.GetSize(), 0);
    // A null data pointer shows that the storage was released, not just the count set to 0.
    EXPECT_EQ(db->ToolInfo.GetData(), nullptr);
    EXPECT_EQ(db->Unit, 1);
    EXPECT_EQ(db->PartFilePath, "/jobs/bracket.kvt");
    EXPECT_EQ(db->TableFolder, "/tables");
    EXPECT_EQ(db->ToolNameFile, "/tools.txt");
    // 2 in times 25.4, converted when the material was set. Destroy neither resets nor converts it
    // again.
    EXPECT_EQ(db->MaterialThickness, 50.8f);
    EXPECT_EQ(db->MaterialTensile, 40.0f);
    EXPECT_EQ(db->MaterialCode, 5);
    // Create on an existing instance must keep the stored values too, because the second round
    // checks them again after this call.
    EXPECT_TRUE(CreatePPDBInstance());
  }
}

TEST_F(JobDatabaseTest, LoadsReplaceAndCopy) {
  CArray<CPPTool> three;
  three.Add(Tool("A", 1));
  three.Add(Tool("B", 2));
  three.Add(Tool("C", 3));
  InitToolInfo(&three);
  CArray<CPPTool> one;
  one.Add(Tool("D", 4));
  InitToolInfo(&one);
  CPPDB* db = GetPPDBInstance();
  // Appending would give 3 + 1 = 4 tools; a load replaces, so only D is left.
  ASSERT_EQ(db->ToolInfo.GetSize(), 1);
  EXPECT_EQ(db->ToolInfo[0].GetToolName(), "D");

  // The host's later changes and its freeing of the array do not reach the copy.
  one[0].SetToolName("changed");
  one.RemoveAll();
  EXPECT_EQ(db->ToolInfo[0].GetToolName(), "D");
  EXPECT_EQ(db->ToolInfo[0].GetVWidth(), 4.0);

  CArray<CPPTool> none;
  // An empty array is a valid load and clears what was there; it is not ignored.
  InitToolInfo(&none);
  EXPECT_EQ(db->ToolInfo.GetSize(), 0);

  CArray<CPPStepInfo> steps;
  steps.SetSize(2);
  // One number and one string are changed after the load, so both kinds of field are shown to be
  // copied.
  steps[1].SetNumberInSquence(7);
  steps[1].SetAuxFunc("12");
  InitPPSequence(&steps);
  steps[1].SetAuxFunc("99");
  steps[1].SetNumberInSquence(8);
  EXPECT_EQ(db->PPSequence[1].GetNumberInSquence(), 7);
  EXPECT_EQ(db->PPSequence[1].GetAuxFunc(), "12");
}

TEST_F(JobDatabaseTest, InchThicknessIsConvertedOnceAtTheMaterialCall) {
  SetUnit(1);
  SetMaterial_1(2.0f, 33.0f, 5);
  CPPDB* db = GetPPDBInstance();
  EXPECT_EQ(db->MaterialThickness, 50.8f);
  EXPECT_EQ(db->MaterialTensile, 33.0f);  // tensile is never converted
  // Setting the same unit again must not touch the thickness; a second conversion would give 50.8
  // * 25.4 = 1290.32.
  SetUnit(1);
  EXPECT_EQ(db->MaterialThickness, 50.8f);

  SetUnit(0);
  SetMaterial_1(2.0f, 33.0f, 12);
  EXPECT_EQ(db->MaterialThickness, 2.0f);
  EXPECT_EQ(db->MaterialCode, 12);  // stored without a range test
  SetUnit(1);
  EXPECT_EQ(db->MaterialThickness, 2.0f);  // no later reconversion
}

TEST_F(JobDatabaseTest, MaterialNamesMapToCodes) {
  struct Case {
    const char* name;
    int32_t code;
  };
  // Only the exact spelling counts: another case, a trailing blank or an unknown name falls back
  // to 1, the code of cold rolled steel.
  const Case cases[] = {
      {"Aluminium", 3},         {"Hot Rolled Steel", 7}, {"Cold Rolled Steel", 1}, {"Stainless Steel", 5},
      {"aluminium", 1},         {"Aluminium ", 1},       {"Copper", 1},            {"", 1},
      {"STAINLESS STEEL", 1},
  };
  SetUnit(0);
  // The cases share one database, so order helps: "aluminium" follows "Stainless Steel" and must
  // overwrite its 5 with 1. A fallback that left the old code alone would fail.
  for (const Case& c : cases) {
    SetMaterial_2(1.5f, 20.0f, c.name);
    EXPECT_EQ(GetPPDBInstance()->MaterialCode, c.code) << '"' << c.name << '"';
    EXPECT_EQ(GetPPDBInstance()->MaterialThickness, 1.5f);
  }
}

// What a run's program is made from is found in the job by name and index:
// the first tool of a step's slot name, byte for byte; the first machine
// whose user machine name is the setup's; the first setup of the run's index.
TEST_F(JobDatabaseTest, TheRunsToolsMachineAndSetupAreTheFirstOfTheirNameOrIndex) {
  CArray<CPPTool> tools;
  tools.Add(Tool("P1", 1));
  tools.Add(Tool("D1", 2));
  tools.Add(Tool("D1", 3));
  InitToolInfo(&tools);
  CArray<CPPMachine> machines;
  machines.SetSize(3);
  // Two machines share the user name "Press B", and 200 against 300 tells which was taken.
  // "PB-100" is set only as a machine name, to prove that this field is not searched.
  machines[0].SetUserMachineName("Press A");
  machines[0].SetMachineName("PB-100");
  machines[0].SetTonnage(100);
  machines[1].SetUserMachineName("Press B");
  machines[1].SetTonnage(200);
  machines[2].SetUserMachineName("Press B");
  machines[2].SetTonnage(300);
  InitMachineInfo(&machines);
  CArray<CPPSetup> setups;
  setups.SetSize(3);
  const char* names[] = {"Other", "First", "Second"};
  // The indices differ from the array positions: index 0 must find "First" at position 1, not
  // "Other" at position 0.
  const int32_t indices[] = {1, 0, 0};
  for (int32_t i = 0; i < 3; ++i) {
    setups[i].SetSetupName(names[i]);
    setups[i].SetSetupIndex(indices[i]);
  }
  InitSetupInfo(&setups);
  const CPPDB& db = *GetPPDBInstance();

  const pp::ToolIndex index(db.ToolInfo);
  // Slots 1 to 3 miss by case, by a trailing blank and by being empty. A miss gives a tool with an
  // empty name, so callers test the name.
  char ids[6][32] = {"D1", "d1", "D1 ", "", "P1"};
  EXPECT_EQ(index.Find(ids, 0).GetVWidth(), 2.0);
  for (int slot : {1, 2, 3}) EXPECT_TRUE(index.Find(ids, slot).GetToolName().IsEmpty()) << "slot " << slot;
  EXPECT_EQ(index.Find(ids, 4).GetVWidth(), 1.0);

  const CPPSetup* first = pp::SetupOf(db, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetSetupName(), "First");
  // Position 2 exists in the array, but no setup carries index 2, so the result is null.
  EXPECT_EQ(pp::SetupOf(db, 2), nullptr);

  CPPSetup setup;
  const CPPStepInfo step;
  for (const char* name : {"Press B", "PB-100"}) {
    setup.SetUserMachineName(name);
    const pp::assembly::ProgramInputs inputs = pp::ProgramInputsOf(db, setup, &step, 1, {});
    if (std::string(name) == "Press B") {
      ASSERT_NE(inputs.machine, nullptr);
      EXPECT_EQ(inputs.machine->GetTonnage(), 200.0);
    } else {
      EXPECT_EQ(inputs.machine, nullptr) << "only the user machine name counts";
    }
  }
}

TEST_F(JobDatabaseTest, EmptyPathsAreStoredAsGiven) {
  // Non-empty values go in first, so the second call must really overwrite them with empty ones.
  SetPathNames("x", "y", "z");
  SetPathNames("", "", "");
  const CPPDB* db = GetPPDBInstance();
  EXPECT_TRUE(db->PartFilePath.IsEmpty());
  EXPECT_TRUE(db->TableFolder.IsEmpty());
  EXPECT_TRUE(db->ToolNameFile.IsEmpty());
}

}  // namespace
