// Building the program creation dialog for a run of steps.
#include <gtest/gtest.h>

#include "DialogFixture.h"

namespace pp::test {
namespace {

using Construction = DialogFixture;

TEST_F(Construction, AppendsOneDefaultStepToTheRun) {
  DefaultSteps(run, 3);
  run[1].SetODC(99, 0);
  const auto dlg = MakeDialog(run, 0, 2, 1);

  EXPECT_EQ(dlg->TotalSteps, 3);
  EXPECT_EQ(dlg->StepCount, 4);
  ASSERT_EQ(run.GetSize(), 4);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(run[i].GetNumberInSquence(), i + 1);
  EXPECT_EQ(run[1].GetODC(), 99);
  const CPPStepInfo fresh;
  EXPECT_EQ(run[3].GetNumberInSquence(), 0);
  EXPECT_EQ(run[3].GetODC(), fresh.GetODC());
  EXPECT_EQ(run[3].GetControlType(), 7);
  EXPECT_EQ(run[3].GetAuxFunc(), fresh.GetAuxFunc());

  EXPECT_EQ(dlg->Steps, &run);
  EXPECT_EQ(dlg->Database, GetPPDBInstance());
  EXPECT_EQ(dlg->SetupIndex, 0);
  EXPECT_EQ(dlg->ProgramCounter, 2);
  EXPECT_EQ(dlg->ShowBrowseButton, 1);
  EXPECT_EQ(dlg->ProgramExtension, ".PRG");
  EXPECT_EQ(dlg->CreationDate, "04/09/24");
}

TEST_F(Construction, FixedHeaderValues) {
  const auto dlg = MakeDialog();
  EXPECT_EQ(dlg->HeaderLong1, 0);
  EXPECT_EQ(dlg->HeaderShort1, 0);
  EXPECT_EQ(dlg->HeaderShort2, 9999);
  for (int32_t value : dlg->HeaderLongs) EXPECT_EQ(value, 0);
  EXPECT_EQ(dlg->HeaderShort3, 2);
  EXPECT_EQ(dlg->HeaderLong2, 0);
}

TEST_F(Construction, TakesTheFirstSetupWithTheRunsIndex) {
  Db().SetupInfo.RemoveAll();
  AddSetup(1, 7, "Other", "M-1");
  AddSetup(0, 2, "First", "M-2");
  AddSetup(0, 0, "Second", "M-3");
  Db().Unit = 1;

  const auto dlg = MakeDialog();
  ASSERT_TRUE(dlg->HasSetup());
  EXPECT_EQ(dlg->CurrentSetup, &Db().SetupInfo[1]);
  EXPECT_EQ(dlg->SetupName, "First");
  EXPECT_EQ(dlg->MachineModel, "M-2");
  EXPECT_EQ(dlg->ControlType, 2);
  EXPECT_EQ(dlg->ControlName, "Velantour");
  EXPECT_EQ(dlg->SetupCount, 3);
  EXPECT_EQ(dlg->Unit, 1);
}

TEST_F(Construction, NamesTheControlType) {
  struct Case {
    int32_t controlType;
    const char* name;
  };
  for (const Case& c : {Case{0, "EX"}, Case{2, "Velantour"}, Case{7, "BandR"}, Case{3, "B-and-R"},
                        Case{-1, "B-and-R"}}) {
    SetControlType(c.controlType);
    EXPECT_EQ(MakeDialog()->ControlName, c.name) << c.controlType;
  }
}

TEST_F(Construction, RunWithoutASetupCreatesNothing) {
  AddTool("P1");
  SetConversionFile("P1 X1\n");
  run.RemoveAll();
  run.Add(Step({"P1"}));
  run.Add(Step({"P1"}));
  const auto dlg = MakeDialog(run, 5);

  EXPECT_FALSE(dlg->HasSetup());
  EXPECT_EQ(dlg->CurrentSetup, nullptr);
  EXPECT_EQ(dlg->ControlName, "B-and-R");
  EXPECT_TRUE(dlg->SetupName.IsEmpty());
  EXPECT_EQ(dlg->SetupCount, 1);
  EXPECT_EQ(run.GetSize(), 3);
  EXPECT_EQ(dlg->PunchName, "P1");
  EXPECT_TRUE(dlg->ConvPunchName.IsEmpty());  // no control type to convert for

  EXPECT_EQ(dlg->CreateProgram(), 0);
  EXPECT_TRUE(store.writes.empty());
}

}  // namespace
}  // namespace pp::test
