// What the operator may type and confirm in the program creation dialog.
#include <gtest/gtest.h>

#include <string>

#include "DialogFixture.h"

namespace pp::test {
namespace {

using ProgramDialogExchange = DialogFixture;

// Types 7 and 2 share their limits. Type 0 allows 50 characters in each field but the converted
// punch, which stays at 6 for each type here. Type 3 reports 0 for the program name and part
// reference, yet keeps 6 for both converted names.
TEST_F(ProgramDialogExchange, InputLimitsFollowTheControlType) {
  struct Case {
    int32_t controlType;
    int32_t programName, partReference, convDie, convPunch;
  };
  for (const Case& c : {Case{7, 6, 13, 6, 6}, Case{2, 6, 13, 6, 6}, Case{0, 50, 50, 50, 6}, Case{3, 0, 0, 6, 6}}) {
    SCOPED_TRACE(c.controlType);
    SetControlType(c.controlType);
    // The script is queued first and runs inside DoModal, so its reference to the loop's case is
    // still valid then. It has to end the dialog itself, here with Cancel.
    ui.AddDialog([&c](DialogOperator& op) {
      EXPECT_EQ(op.Control(IDC_PROGRAM_NAME)->limit, c.programName);
      EXPECT_EQ(op.Control(IDC_PART_REFERENCE)->limit, c.partReference);
      EXPECT_EQ(op.Control(IDC_CONV_DIE)->limit, c.convDie);
      EXPECT_EQ(op.Control(IDC_CONV_PUNCH)->limit, c.convPunch);
      op.Click(IDCANCEL);
    });
    MakeDialog()->DoModal();
  }
}

// The limit of 6 acts while typing, before OK is clicked: "ABCDEFG" is already "ABCDEF" in the
// control, so the confirmation finds nothing to refuse.
TEST_F(ProgramDialogExchange, ASevenCharacterProgramNameIsCutWhenTyped) {
  const auto dlg = MakeDialog();
  ui.AddDialog([](DialogOperator& op) {
    op.TypeText(IDC_PROGRAM_NAME, "ABCDEFG");
    EXPECT_EQ(op.Control(IDC_PROGRAM_NAME)->text, "ABCDEF");
    op.Click(IDOK);
  });
  ASSERT_EQ(dlg->DoModal(), IDOK);
  EXPECT_EQ(dlg->ProgramName, "ABCDEF");
}

// The lower bound is 1 and the upper one depends on type and unit: for types 7 and 2 it is 1446
// with Unit 1, and for type 7 it is 1000 with Unit 0. Type 0 keeps 1000 in both units, and type 3
// checks no range, so even 0 and 99999 pass.
TEST_F(ProgramDialogExchange, HardnessRange) {
  struct Case {
    int32_t controlType;
    int32_t unit;
    const char* typed;
    const char* refusal;  // null: accepted
  };
  const Case cases[] = {
      {7, 1, "0", "Enter a number between 1 and 1446."},
      {7, 1, "1446.5", "Enter a number between 1 and 1446."},
      {7, 1, "1446", nullptr},
      {7, 1, "1", nullptr},
      {2, 1, "1447", "Enter a number between 1 and 1446."},
      {7, 0, "1001", "Enter a number between 1 and 1000."},
      {7, 0, "1000", nullptr},
      {0, 1, "1001", "Enter a number between 1 and 1000."},
      {0, 0, "0.5", "Enter a number between 1 and 1000."},
      {3, 0, "0", nullptr},
      {3, 1, "99999", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.controlType << " unit " << c.unit << " " << c.typed);
    SetControlType(c.controlType);
    Db().Unit = c.unit;
    // The interface is shared by all cases, so older messages must go before the count of one
    // below can speak for this case.
    ui.messages.clear();
    const auto dlg = MakeDialog();
    ui.AddDialog([&c](DialogOperator& op) {
      op.TypeText(IDC_HARDNESS, c.typed);
      op.Click(IDOK);
      // An accepted value has ended the dialog by now. A refused one leaves it open with the focus
      // on the hardness, and the script must then cancel or DoModal would have no end.
      if (c.refusal == nullptr) return;
      EXPECT_FALSE(op.HasEnded());
      ASSERT_NE(op.LastFailedCheck(), nullptr);
      EXPECT_EQ(op.LastFailedCheck()->controlId, IDC_HARDNESS);
      EXPECT_EQ(op.Focus(), IDC_HARDNESS);
      op.Click(IDCANCEL);
    });
    const int result = dlg->DoModal();
    if (c.refusal == nullptr) {
      EXPECT_EQ(result, IDOK);
      EXPECT_EQ(dlg->Hardness, std::stof(c.typed));
      EXPECT_TRUE(ui.messages.empty());
    } else {
      EXPECT_EQ(result, IDCANCEL);
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, c.refusal);
    }
  }
}

// The limit that cuts typed text does not cut a name the dialog fills in itself. Such a name is
// shown whole and refused only on OK.
TEST_F(ProgramDialogExchange, AnOverlongConvertedNameIsRefused) {
  AddTool("P1");
  AddTool("D1", 0, "V", 1);
  // The tools and the conversion file must be in place before MakeDialog, because the converted
  // name is already set when the constructor returns. D1 becomes "ABCDEF1", 7 characters against a
  // limit of 6.
  SetConversionFile("D1 ABCDEF\n");
  run.RemoveAll();
  run.Add(Step({"P1", "D1"}));
  const auto dlg = MakeDialog(run);
  ASSERT_EQ(dlg->ConvDieName, "ABCDEF1");
  ui.AddDialog([](DialogOperator& op) {
    op.Click(IDOK);
    EXPECT_FALSE(op.HasEnded());
    ASSERT_NE(op.LastFailedCheck(), nullptr);
    EXPECT_EQ(op.LastFailedCheck()->controlId, IDC_CONV_DIE);
    EXPECT_EQ(op.LastFailedCheck()->text, "Enter no more than 6 characters.");
    // The refusal keeps the dialog open, so the operator can shorten the name to 6 characters and
    // confirm again.
    op.TypeText(IDC_CONV_DIE, "ABCDE1");
    op.Click(IDOK);
  });
  ASSERT_EQ(dlg->DoModal(), IDOK);
  EXPECT_EQ(dlg->ConvDieName, "ABCDE1");
}

// The dialog's member keeps the text as typed, and only the header that CreateProgram fills is
// cleaned. Trimming takes spaces and tabs from the end alone: " rib x\t " becomes " RIB X" with
// its leading space.
TEST_F(ProgramDialogExchange, ConfirmedNamesAreTrimmedAndUpperCased) {
  const auto dlg = MakeDialog();
  ui.AddDialog([](DialogOperator& op) {
    op.TypeText(IDC_PROGRAM_NAME, "ab1c ");
    op.TypeText(IDC_PART_REFERENCE, " rib x\t ");
    op.Click(IDOK);
  });
  ASSERT_EQ(dlg->DoModal(), IDOK);
  EXPECT_EQ(dlg->ProgramName, "ab1c ");
  pp::assembly::ConfirmedHeader header;
  EXPECT_TRUE(dlg->CreateProgram(&header).Ok());
  EXPECT_EQ(header.programName, "AB1C");
  EXPECT_EQ(header.partReference, " RIB X");
  // The fixture's counter key starts without values, so the first program stores serial 1. The
  // length 3 is given because the value holds two NUL bytes after the digit, which a plain literal
  // would lose.
  EXPECT_EQ(StoredValue("Serial Number"), std::string("1\0\0", 3));
}

TEST_F(ProgramDialogExchange, TheFolderButtonIsShownOnlyWhenAsked) {
  for (int32_t show : {0, 1, 2}) {
    SCOPED_TRACE(show);
    // This MakeDialog overload does not fill the run, unlike the one without arguments, so the
    // step is made here.
    DefaultSteps(run, 1);
    const auto dlg = MakeDialog(run, 0, 0, show);
    bool visible = false;
    ui.AddDialog([&visible](DialogOperator& op) {
      visible = op.Control(IDC_BROWSE)->visible;
      op.Click(IDCANCEL);
    });
    dlg->DoModal();
    EXPECT_EQ(visible, show != 0);
  }
}

// The file name is the part file's path with its extension replaced: /jobs/bracket.kvt gives
// /jobs/bracket.PRG. Cancelling must leave the user store without a write.
TEST_F(ProgramDialogExchange, ShowsTheHeaderData) {
  Db().SetupInfo[0].SetSetupName("Left side");
  const auto dlg = MakeDialog();
  ui.AddDialog([](DialogOperator& op) {
    EXPECT_EQ(op.Control(IDC_SETUP_NAME)->text, "Left side");
    EXPECT_EQ(op.Control(IDC_CONTROL_TYPE)->text, "BandR");
    EXPECT_EQ(op.Control(IDC_MACHINE_MODEL)->text, "PB-100");
    EXPECT_EQ(op.Control(IDC_FILE_NAME)->text, "/jobs/bracket.PRG");
    EXPECT_EQ(op.Control(IDC_TOTAL_STEPS)->text, "1");
    EXPECT_EQ(op.Control(IDC_THICKNESS)->text, "2");
    EXPECT_EQ(op.Control(IDC_CREATION_DATE)->text, "04/09/24");
    op.Click(IDCANCEL);
  });
  EXPECT_EQ(dlg->DoModal(), IDCANCEL);
  EXPECT_TRUE(store.writes.empty());
}

}  // namespace
}  // namespace pp::test
