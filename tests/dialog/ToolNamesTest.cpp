// The program's tools, their converted names and reversal marks.
#include <gtest/gtest.h>

#include "DialogFixture.h"

namespace pp::test {
namespace {

// Checks how the dialog picks punch, die, holder and spacer from the steps of a run, and how it
// converts their names through a text file. The tools must be added and the file set before the
// dialog is made, because the members are filled while it is built. The file holds a key, an
// ordinary name and an optional sectional name per line. Its contents here mix tabs, blanks, line
// ends, a key without a name, a key that is the start of another, and a repeated key whose first
// entry wins.
class ToolNames : public DialogFixture {
 protected:
  ToolNames() {
    SetConversionFile(
        "P123\tA1\n"
        "  d88 E2   E2S\r\n"
        "D77   \n"
        "D77\tX7\n"
        "LONE\n"
        "\n"
        "LONG  first  second part  \n"
        "P12 WRONG\n"
        "P123 LATER\n");
  }

  // The dialog for a run with these steps.
  std::unique_ptr<CPPProgramDlg> Dialog(std::initializer_list<StepTools> steps) {
    // `run` belongs to the fixture, so a second call in one test would otherwise add its steps
    // behind the earlier ones.
    run.RemoveAll();
    for (const StepTools& tools : steps) run.Add(Step(tools));
    return MakeDialog(run);
  }
};

TEST_F(ToolNames, ConvertsThroughTheFile) {
  struct Case {
    const char* name;
    int32_t sectional;
    const char* converted;
  };
  // The ordinary name ends at the first blank and the sectional name is the rest of the line
  // without its outer blanks: "LONG" gives "first" or "second part". Without a sectional name the
  // ordinary one is used, and an empty tool name becomes "0".
  const Case cases[] = {
      {"P123", 0, "A1"},      {"p123", 1, "A1"},          // one name serves both kinds, any case
      {"D88", 0, "E2"},       {"D88", 1, "E2S"},          // ordinary and sectional names
      {"D77", 0, "X7"},                                   // a key without a name is skipped
      {"LONG", 0, "first"},   {"LONG", 1, "second part"},
      {"LONE", 0, "LONE"},    {"P1", 0, "P1"},            // no such key: the name stays
      {"", 0, "0"},
  };
  const auto dlg = MakeDialog();
  for (const Case& c : cases) EXPECT_EQ(dlg->ConvertToolName(c.name, c.sectional), c.converted) << c.name;

  // The same dialog now returns "P123" unconverted, so a direct call does not reuse what an
  // earlier one found.
  files.RemoveFile(kToolFile);
  EXPECT_EQ(dlg->ConvertToolName("P123", 0), "P123");
  EXPECT_EQ(dlg->ConvertToolName("", 0), "0");
}

TEST_F(ToolNames, ReadsLongLinesWhole) {
  const std::string key(300, 'K');
  const std::string name(280, 'n');
  // The line is 300 + 1 + 280 = 581 characters long; reading it in shorter pieces would cut the
  // name or take its rest for another key.
  SetConversionFile(key + " " + name + "\n");
  EXPECT_EQ(MakeDialog()->ConvertToolName(key.c_str(), 0), name.c_str());
}

TEST_F(ToolNames, FillsTheToolsOfAStep) {
  AddTool("P123");
  AddTool("D88", 0, "V", 1);
  AddTool("H1");
  AddTool("S1");
  // The three flags are the reversals of punch, die and holder, giving "1", "0" and "1" below.
  const auto dlg = Dialog({{"P123", "D88", "H1", "S1", true, false, true}});
  EXPECT_EQ(dlg->PunchName, "P123");
  EXPECT_EQ(dlg->DieName, "D88");
  EXPECT_EQ(dlg->HolderName, "H1");
  EXPECT_EQ(dlg->SpacerName, "S1");
  EXPECT_EQ(dlg->ConvPunchName, "A1");
  // "E2" from the file, followed by the die's size digit 1.
  EXPECT_EQ(dlg->ConvDieName, "E21");
  EXPECT_EQ(dlg->ConvHolderName, "H1");
  EXPECT_EQ(dlg->ConvSpacerName, "S1");
  EXPECT_EQ(dlg->PunchRev, "1");
  EXPECT_EQ(dlg->DieRev, "0");
  EXPECT_EQ(dlg->HolderRev, "1");
}

TEST_F(ToolNames, DieMarks) {
  struct Case {
    const char* category;
    int32_t smallOrLarger;
    bool reversed;
    const char* rev;
    const char* converted;
  };
  // A category that starts with "2V", in capitals, is marked "S" when reversed and "L" when not;
  // others get "1" or "0". The mark does not depend on the size value. That value goes behind the
  // converted name if it is 1 or 2, so "D2" becomes "D22", while 0 and 3 add nothing.
  const Case cases[] = {
      {"2V", 0, true, "S", "D2"},  {"2V-90", 2, false, "L", "D22"}, {"2v", 1, true, "1", "D21"},
      {"V", 0, false, "0", "D2"},  {"2", 3, true, "1", "D2"},
  };
  SetConversionFile("DIE D2\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    Db().ToolInfo.RemoveAll();
    // A step whose punch is unknown fills nothing, so the die needs a known punch beside it.
    AddTool("P1");
    AddTool("DIE", 0, c.category, c.smallOrLarger);
    StepTools tools{"P1", "DIE"};
    tools.dieReversed = c.reversed;
    const auto dlg = Dialog({tools});
    EXPECT_EQ(dlg->DieRev, c.rev);
    EXPECT_EQ(dlg->ConvDieName, c.converted);
  }
}

TEST_F(ToolNames, TheLastStepWithAKnownPunchDecides) {
  for (const char* name : {"P1", "P2", "P3", "H1", "H3"}) AddTool(name);
  // The fourth step is passed over whole, including its known holder "H1", because its punch is
  // unknown.
  const auto dlg = Dialog({{"P1", "", "H1"}, {"P2"}, {"P3", "", "H3"}, {"UNKNOWN", "", "H1"}});
  EXPECT_EQ(dlg->PunchName, "P3");
  EXPECT_EQ(dlg->HolderName, "H3");
}

TEST_F(ToolNames, ASectionalToolKeepsItsFirstStep) {
  AddTool("S1", 1);
  AddTool("P2");
  AddTool("P3");
  AddTool("SD", 1, "V", 2);
  AddTool("D2");
  AddTool("H1");
  AddTool("H2");
  AddTool("H3");
  SetConversionFile("S1 A B\nSD E F\n");

  // The sectional punch "S1" is kept from step one with its reversal flag, though "P2" and "P3"
  // follow. The ordinary die "D2" gives way to the sectional "SD" in step three, converted to "F"
  // plus size digit 2. The holder still follows the last step.
  auto dlg = Dialog({{"S1", "D2", "H1", "", true}, {"P2", "D2", "H2"}, {"P3", "SD", "H3", "", false, true}});
  EXPECT_EQ(dlg->PunchName, "S1");
  EXPECT_EQ(dlg->ConvPunchName, "B");
  EXPECT_EQ(dlg->PunchRev, "1");
  EXPECT_EQ(dlg->DieName, "SD");
  EXPECT_EQ(dlg->ConvDieName, "F2");
  EXPECT_EQ(dlg->DieRev, "1");
  EXPECT_EQ(dlg->HolderName, "H3");

  // Once punch and die are both settled, later steps change nothing.
  dlg = Dialog({{"S1", "SD", "H1"}, {"P2", "D2", "H2"}});
  EXPECT_EQ(dlg->PunchName, "S1");
  EXPECT_EQ(dlg->DieName, "SD");
  EXPECT_EQ(dlg->HolderName, "H1");
}

TEST_F(ToolNames, ExControlsKeepTheConvertedNamesEmpty) {
  SetControlType(0);
  AddTool("P123");
  AddTool("D88", 0, "2V", 2);
  AddTool("H1");
  const auto dlg = Dialog({{"P123", "D88", "H1", "", false, true, true}});
  EXPECT_EQ(dlg->PunchName, "P123");
  EXPECT_EQ(dlg->DieName, "D88");
  // Empty, not "0" as an unused slot gets on the other control type, while the plain names and
  // reversal marks are still filled.
  EXPECT_TRUE(dlg->ConvPunchName.IsEmpty());
  EXPECT_TRUE(dlg->ConvDieName.IsEmpty());
  EXPECT_TRUE(dlg->ConvHolderName.IsEmpty());
  EXPECT_TRUE(dlg->ConvSpacerName.IsEmpty());
  EXPECT_EQ(dlg->PunchRev, "0");
  EXPECT_EQ(dlg->DieRev, "S");
  EXPECT_EQ(dlg->HolderRev, "1");
}

TEST_F(ToolNames, UnknownAndEmptySlots) {
  AddTool("P123");
  // The known punch makes the step count, so its empty die and unknown holder both convert to "0".
  const auto dlg = Dialog({{"P123", "", "NOSUCH"}});
  EXPECT_TRUE(dlg->DieName.IsEmpty());
  EXPECT_EQ(dlg->ConvDieName, "0");
  EXPECT_TRUE(dlg->HolderName.IsEmpty());
  EXPECT_EQ(dlg->ConvHolderName, "0");
  EXPECT_EQ(dlg->ConvSpacerName, "0");
}

TEST_F(ToolNames, NoKnownPunchLeavesEverythingEmpty) {
  AddTool("D88");
  // No step counts here, so even the converted names stay empty instead of becoming "0".
  const auto dlg = Dialog({{"NOSUCH", "D88"}, {"", "D88"}});
  for (const CString* field : {&dlg->PunchName, &dlg->DieName, &dlg->HolderName, &dlg->SpacerName,
                               &dlg->ConvPunchName, &dlg->ConvDieName, &dlg->ConvHolderName,
                               &dlg->ConvSpacerName, &dlg->PunchRev, &dlg->DieRev, &dlg->HolderRev})
    EXPECT_TRUE(field->IsEmpty()) << field->GetString();
}

TEST_F(ToolNames, AMissingConversionFileKeepsTheNames) {
  files.RemoveFile(kToolFile);
  AddTool("P123");
  AddTool("D88", 0, "V", 2);
  const auto dlg = Dialog({{"P123", "D88"}});
  EXPECT_EQ(dlg->ConvPunchName, "P123");
  EXPECT_EQ(dlg->ConvDieName, "D882");
}

// The set-up converts the names of every step from one reading of the file,
// and a later set-up reads it again.
TEST_F(ToolNames, OneSetUpReadsTheConversionFileOnce) {
  for (const char* name : {"P123", "P1", "D88", "D77", "H1", "H2"}) AddTool(name);
  std::vector<StepTools> steps;
  // The last of these steps, i = 39, is odd: "P1", "D77" and "H1" with the punch reversed, which
  // are the values expected below.
  for (int i = 0; i < 40; ++i) {
    const bool odd = i % 2 != 0;
    steps.push_back({odd ? "P1" : "P123", odd ? "D77" : "D88", odd ? "H1" : "H2", "", odd});
  }
  // Repeated steps, then one that differs from the step before it only in
  // its punch reversal flag.
  steps.push_back({"p123", "D88", "H2"});
  steps.push_back({"p123", "D88", "H2"});
  steps.push_back({"p123", "D88", "H2", "", true});
  run.RemoveAll();
  for (const StepTools& tools : steps) run.Add(Step(tools));
  auto dlg = MakeDialog(run);
  EXPECT_EQ(files.OpenCount(kToolFile), 1);
  EXPECT_EQ(dlg->PunchName, "P1");  // "p123" names no tool: the earlier steps decide
  EXPECT_EQ(dlg->ConvPunchName, "P1");
  EXPECT_EQ(dlg->ConvDieName, "X7");
  EXPECT_EQ(dlg->PunchRev, "1");

  run.RemoveAll();
  run.Add(Step({"P123", "D88", "H2"}));
  run.Add(Step({"P123", "D88", "H2"}));
  // If this step were taken for a repeat of the one before, `PunchRev` would stay "0".
  run.Add(Step({"P123", "D88", "H2", "", true}));
  SetConversionFile("P123 NEW\n");
  dlg = MakeDialog(run);
  // The count covers both set-ups, one opening for each.
  EXPECT_EQ(files.OpenCount(kToolFile), 2);
  EXPECT_EQ(dlg->ConvPunchName, "NEW") << "the file as it is at this set-up";
  EXPECT_EQ(dlg->PunchRev, "1") << "the last step differs in its reversal flag only";
}

}  // namespace
}  // namespace pp::test
