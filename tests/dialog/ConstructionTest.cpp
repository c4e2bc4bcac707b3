// Building the program creation dialog for a run of steps.
#include <gtest/gtest.h>

#include <string>

#include "DialogFixture.h"

namespace pp::test {
namespace {

using Construction = DialogFixture;

// The dialog reads the run where the caller keeps it and changes nothing of
// it: the program's default step is the assembly's.
TEST_F(Construction, TakesTheRunAsItIs) {
  DefaultSteps(run, 3);
  run[1].SetODC(99, 0);
  const auto dlg = MakeDialog(run, 0, 2, 1);

  EXPECT_EQ(dlg->TotalSteps, 3);
  ASSERT_EQ(run.GetSize(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(run[i].GetNumberInSquence(), i + 1);
  EXPECT_EQ(run[1].GetODC(), 99);
  EXPECT_EQ(dlg->SetupIndex, 0);
  EXPECT_EQ(dlg->ProgramCounter, 2);
  EXPECT_EQ(dlg->ShowBrowseButton, 1);
  EXPECT_EQ(dlg->ProgramExtension, ".PRG");
  EXPECT_EQ(dlg->CreationDate, "04/09/24");
  EXPECT_TRUE(dlg->Prepared().Ok());
}

TEST_F(Construction, TakesTheFirstSetupWithTheRunsIndex) {
  Db().SetupInfo.RemoveAll();
  AddSetup(1, 7, "Other", "M-1");
  AddSetup(0, 2, "First", "M-2");
  AddSetup(0, 0, "Second", "M-3");
  Db().Unit = 1;

  const auto dlg = MakeDialog();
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

// Only control type 7 writes programs: a confirmed dialog of another type
// comes to a failure that says so, and uses no serial of the counter.
TEST_F(Construction, OtherControlTypesCreateNothingAndSayWhy) {
  StoreCounter(std::string("7\0\0", 3), std::string("4\0\0", 3), std::string("9\0\0", 3));
  for (int32_t controlType : {0, 2, 5}) {
    SCOPED_TRACE(controlType);
    SetControlType(controlType);
    const auto dlg = MakeDialog();
    ASSERT_EQ(dlg->DoModal(), IDOK);
    pp::assembly::ConfirmedHeader header;
    const Status created = dlg->CreateProgram(&header);
    EXPECT_EQ(std::string(created.Text()), "This setup's control type " + std::to_string(controlType) +
                                               " writes no programs: only control type 7 (BandR) does.");
    EXPECT_EQ(created.MessageId(), 51035u);
    EXPECT_TRUE(header.programName.IsEmpty());
  }
  EXPECT_TRUE(store.writes.empty());
}

}  // namespace
}  // namespace pp::test
