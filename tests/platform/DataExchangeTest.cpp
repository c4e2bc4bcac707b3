/*
 * Checks how a dialog moves values between its members and its controls, and how a bad value stops
 * a save. UpdateData(false) runs DoDataExchange to show the members, and UpdateData(true) runs the
 * same list to read the controls back, so the order of the calls in it decides which members
 * change before a failure. The tests load first, put texts straight into the control model, then
 * save and look at members, messages, focus and the recorded failure.
 */
#include "platform/DataExchange.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Dialog.h"
#include "platform/DialogOperator.h"
#include "support/RecordingOperatorInterface.h"
#include "support/ScopedPlatform.h"
#include "DialogTestSupport.h"

namespace {

using pp::test::ControlText;
using pp::test::SetControlText;

// Transfers in the order the program creation dialog uses them: a string
// with a limit, a control with two limits, ints, floats and a range check,
// and one transfer after the range check.
class ExchangeDialog : public CDialog {
 public:
  ExchangeDialog() : CDialog(12957) {}

  CString programName = "P00001";
  CString convDie = "D1";
  CString partReference = "BRACKET";
  int32_t totalSteps = 3;
  int16_t materialNumber = 2;
  float thickness = 1.5f;
  float hardness = 40.0f;
  int dieSecondLimit = 50;
  float maxHardness = 1000.0f;
  CEdit programEdit;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1080, programEdit);
    DDX_Text(dx, 1080, programName);
    DDV_MaxChars(dx, programName, 6);
    DDX_Text(dx, 1012, convDie);
    DDV_MaxChars(dx, convDie, 6);
    // The same control is exchanged twice. On a load the later limit, 50, replaces 6 as the input
    // limit; on a save the checks run in turn, so 7 characters already fail at the first.
    DDX_Text(dx, 1012, convDie);
    DDV_MaxChars(dx, convDie, dieSecondLimit);
    DDX_Text(dx, 1089, totalSteps);
    DDX_Text(dx, 1094, materialNumber);
    DDX_Text(dx, 1082, thickness);
    DDX_Text(dx, 1084, hardness);
    DDV_MinMaxFloat(dx, hardness, 1.0f, maxHardness);
    DDX_Text(dx, 1081, partReference);
    DDV_MaxChars(dx, partReference, 13);
  }
};

// ui is declared before platform and so destroyed after it, which keeps the installed interface
// alive as long as platform exists.
class DataExchangeTest : public ::testing::Test {
 protected:
  DataExchangeTest() { platform.Use(ui); }

  pp::test::RecordingOperatorInterface ui;
  pp::test::ScopedPlatform platform;
  ExchangeDialog dialog;
};

TEST_F(DataExchangeTest, LoadShowsMembersAndSetsInputLimits) {
  // 2.0 * 0.03937007874015748 is about 0.07874016, which six significant digits show as 0.0787402;
  // 40 * 1.446 gives 57.84, short enough to appear whole.
  dialog.thickness = static_cast<float>(2.0 * 0.03937007874015748);
  dialog.hardness = static_cast<float>(40 * 1.446);
  ASSERT_TRUE(dialog.UpdateData(false));
  EXPECT_EQ(ControlText(dialog, 1080), "P00001");
  EXPECT_EQ(ControlText(dialog, 1089), "3");
  EXPECT_EQ(ControlText(dialog, 1094), "2");
  EXPECT_EQ(ControlText(dialog, 1082), "0.0787402");
  EXPECT_EQ(ControlText(dialog, 1084), "57.84");
  EXPECT_EQ(dialog.programEdit.GetLimitText(), 6);
  EXPECT_EQ(dialog.GetControlModel().Find(1012)->limit, 50) << "the later limit on a control wins";
  EXPECT_EQ(dialog.GetControlModel().Find(1081)->limit, 13);
  EXPECT_TRUE(ui.messages.empty());

  // A float member that does not fit is still shown, never refused.
  dialog.hardness = 5000.0f;
  EXPECT_TRUE(dialog.UpdateData(false));
  EXPECT_EQ(ControlText(dialog, 1084), "5000");
}

TEST_F(DataExchangeTest, FloatsComeBackRoundedToSixDigits) {
  dialog.thickness = static_cast<float>(2.0 * 0.03937007874015748);
  dialog.hardness = static_cast<float>(40 * 1.446);
  const float shownThickness = std::strtof("0.0787402", nullptr);
  // If both floats were equal, the comparison after the round trip could not show that the member
  // took the value of the shorter text.
  ASSERT_NE(dialog.thickness, shownThickness) << "the fixture must lose digits on the way";
  ASSERT_TRUE(dialog.UpdateData(false));
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.thickness, shownThickness);
  EXPECT_EQ(dialog.hardness, 57.84f);
  EXPECT_EQ(dialog.totalSteps, 3);
  EXPECT_EQ(dialog.materialNumber, 2);
}

TEST_F(DataExchangeTest, FirstFailingCheckStopsTheSave) {
  ASSERT_TRUE(dialog.UpdateData(false));
  SetControlText(dialog, 1080, "P00002");
  SetControlText(dialog, 1012, "DIE1234");  // 7 characters: the first limit of 6 fails
  SetControlText(dialog, 1089, "9");
  SetControlText(dialog, 1084, "0");        // would fail too, but is never reached
  SetControlText(dialog, 1081, "OTHER");

  EXPECT_FALSE(dialog.UpdateData(true));
  EXPECT_EQ(dialog.programName, "P00002") << "transfers before the failure are done";
  EXPECT_EQ(dialog.convDie, "DIE1234") << "the failing check comes right after its transfer";
  EXPECT_EQ(dialog.totalSteps, 3) << "later transfers are skipped";
  EXPECT_EQ(dialog.hardness, 40.0f);
  EXPECT_EQ(dialog.partReference, "BRACKET");
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Enter no more than 6 characters."});

  // The operator object is made after the failed save, so the focus and the failure it reports
  // come from state kept with the dialog.
  pp::DialogOperator op(dialog);
  EXPECT_EQ(op.Focus(), 1012);
  ASSERT_NE(op.LastFailedCheck(), nullptr);
  EXPECT_EQ(op.LastFailedCheck()->controlId, 1012);
  EXPECT_EQ(op.LastFailedCheck()->text, "Enter no more than 6 characters.");

  // Corrected, the next save passes and clears the failure.
  SetControlText(dialog, 1012, "DIE12");
  // The 0 set earlier is still in control 1084 and would now be reached and fail the minimum of 1.
  // The 9 and OTHER also stayed in their controls and are saved by this pass.
  SetControlText(dialog, 1084, "45.5");
  EXPECT_TRUE(dialog.UpdateData(true));
  EXPECT_EQ(op.LastFailedCheck(), nullptr);
  EXPECT_EQ(dialog.totalSteps, 9);
  EXPECT_EQ(dialog.hardness, 45.5f);
  EXPECT_EQ(dialog.partReference, "OTHER");
}

TEST_F(DataExchangeTest, NumberTextsAndRanges) {
  struct Case {
    int control;
    const char* text;
    const char* message;  // null: the save passes
  };
  // Spaces around a number and a leading sign are accepted, and both ends of the range pass. 40000
  // exceeds the 16-bit maximum 32767 and gets the range message, while 1e39, beyond the largest
  // float of about 3.4e38, is reported as no number at all.
  const Case cases[] = {
      {1089, " 12 ", nullptr},
      {1089, "+5", nullptr},
      {1089, "-7", nullptr},
      {1089, "12abc", "Enter an integer."},
      {1089, "", "Enter an integer."},
      {1089, "1.5", "Enter an integer."},
      {1089, "3000000000", "Enter an integer between -2147483648 and 2147483647."},
      {1094, "32767", nullptr},
      {1094, "40000", "Enter an integer between -32768 and 32767."},
      {1082, "1e2", nullptr},
      {1082, "abc", "Enter a number."},
      {1082, "", "Enter a number."},
      {1082, "nan", "Enter a number."},
      {1082, "inf", "Enter a number."},
      {1082, "1e39", "Enter a number."},
      {1082, "2,5", "Enter a number."},
      {1084, "1", nullptr},
      {1084, "1000", nullptr},
      {1084, "0", "Enter a number between 1 and 1000."},
      {1084, "1000.01", "Enter a number between 1 and 1000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.control) + " \"" + c.text + "\"");
    ExchangeDialog d;
    pp::test::RecordingOperatorInterface recorder;
    // A recorder per case keeps the message list down to that case. ui is put back at the end of
    // the pass, before recorder goes out of scope.
    pp::SetOperatorInterface(&recorder);
    // The load fills the other controls with valid values, so a failure can come only from the one
    // text replaced next.
    ASSERT_TRUE(d.UpdateData(false));
    SetControlText(d, c.control, c.text);
    const bool passed = d.UpdateData(true);
    EXPECT_EQ(passed, c.message == nullptr);
    if (c.message != nullptr) {
      EXPECT_EQ(recorder.MessageTexts(), std::vector<std::string>{c.message});
      if (d.GetControlModel().Find(c.control)->visible) {
        EXPECT_EQ(d.GetControlModel().Focus(), c.control);
      }
    }
    pp::SetOperatorInterface(&ui);
  }
}

TEST_F(DataExchangeTest, RangeMessageUsesTheLimits) {
  dialog.maxHardness = 1446.0f;
  ASSERT_TRUE(dialog.UpdateData(false));
  // The limit was raised from 1000 to 1446, so 1446.5 fails by half a unit and the message must
  // name the new bound.
  SetControlText(dialog, 1084, "1446.5");
  EXPECT_FALSE(dialog.UpdateData(true));
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Enter a number between 1 and 1446."});
}

}  // namespace
