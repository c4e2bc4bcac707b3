// The material list, its defaults from the job and the operator's choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"

namespace pp::test {
namespace {

using MaterialSelection = DialogFixture;

// The texts the operator sees in the material controls.
struct Shown {
  std::vector<std::string> entries;
  std::string selected;
  std::string hardness;
  std::string thickness;
  std::string materialName;    // hidden field
  std::string materialNumber;  // hidden field
};

// Copies the texts out of the controls, so a test can compare them after DoModal has returned and
// the script's operator is gone.
Shown Read(const DialogOperator& op) {
  Shown shown;
  for (const CString& e : op.Control(IDC_MATERIAL_LIST)->entries) shown.entries.emplace_back(e.GetString());
  shown.selected = op.Control(IDC_MATERIAL_LIST)->text.GetString();
  shown.hardness = op.Control(IDC_HARDNESS)->text.GetString();
  shown.thickness = op.Control(IDC_THICKNESS)->text.GetString();
  shown.materialName = op.Control(IDC_MATERIAL_NAME)->text.GetString();
  shown.materialNumber = op.Control(IDC_MATERIAL_NUMBER)->text.GetString();
  return shown;
}

// The order counts, since the tests compare whole lists. Control type 0 shows the first list,
// types 2 and 7 the second, and type 3 an empty one.
const std::vector<std::string> kExList = {"Mild", "Stainless", "Aluminium"};
const std::vector<std::string> kVelantourList = {"C.R.S.", "AL1", "AL2", "S.S."};

// Several codes can lead to one material: 1, 7 and 8 give C.R.S. with hardness 40 and number 1.
// Type 0 has its own names and hardness values, and its number stays 0. A code without a material
// (9 for type 7, 0 for type 0, any for type 3 here) leaves the name empty and takes the hardness
// from the job's MaterialTensile, 45 in the fixture.
TEST_F(MaterialSelection, ProposesTheJobsMaterial) {
  struct Case {
    int32_t controlType;
    int32_t code;
    const char* name;
    float hardness;
    int16_t number;
  };
  const Case cases[] = {
      {7, 1, "C.R.S.", 40, 1},     {7, 8, "C.R.S.", 40, 1},    {2, 7, "C.R.S.", 40, 1},
      {7, 3, "AL1", 33, 2},        {7, 4, "AL2", 40, 3},       {2, 5, "S.S.", 60, 4},
      {7, 6, "S.S.", 60, 4},       {0, 2, "Mild", 32, 0},      {0, 5, "Stainless", 80, 0},
      {0, 4, "Aluminium", 15, 0},  {0, 3, "Aluminium", 15, 0}, {7, 9, "", 45, 0},
      {0, 0, "", 45, 0},           {3, 1, "", 45, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.controlType << " code " << c.code);
    SetControlType(c.controlType);
    Db().MaterialCode = c.code;
    const auto dlg = MakeDialog();
    EXPECT_EQ(dlg->MaterialName, c.name);
    EXPECT_EQ(dlg->Hardness, c.hardness);
    EXPECT_EQ(dlg->MaterialNumber, c.number);
    EXPECT_EQ(dlg->Thickness, 2.0f);

    Shown shown;
    ui.AddDialog([&shown](DialogOperator& op) {
      shown = Read(op);
      op.Click(IDCANCEL);
    });
    dlg->DoModal();
    const std::vector<std::string> list =
        c.controlType == 0 ? kExList : c.controlType == 3 ? std::vector<std::string>() : kVelantourList;
    EXPECT_EQ(shown.entries, list);
    EXPECT_EQ(shown.selected, c.name);
    // The hidden fields must agree with the visible choice, and the number is 0 when no material
    // is proposed.
    EXPECT_EQ(shown.materialName, c.name);
    EXPECT_EQ(shown.materialNumber, std::to_string(c.number));
  }
}

// For types 7 and 2 the hardness is multiplied by 1.446 when Unit is 1: 40 gives 57.84, 33 gives
// 47.718, and the job's own 45 gives 65.07. Types 0 and 3 show theirs unscaled, as 32 and 45.
TEST_F(MaterialSelection, InchJobsShowInchesAndScaledHardness) {
  struct Case {
    int32_t controlType;
    int32_t code;
    const char* hardness;
  };
  const Case cases[] = {{7, 8, "57.84"}, {2, 3, "47.718"}, {7, 9, "65.07"}, {0, 1, "32"}, {3, 1, "45"}};
  Db().Unit = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controlType);
    SetControlType(c.controlType);
    Db().MaterialCode = c.code;
    Shown shown;
    ui.AddDialog([&shown](DialogOperator& op) {
      shown = Read(op);
      op.Click(IDCANCEL);
    });
    MakeDialog()->DoModal();
    EXPECT_EQ(shown.hardness, c.hardness);
    // The job keeps its thickness in millimetres, and 2 / 25.4 is shown with six significant
    // digits.
    EXPECT_EQ(shown.thickness, "0.0787402");
  }
}

// The scaling applies to a chosen material as it does to a proposed one: AL1 shows 47.718 with
// Unit 1 and 33 with Unit 0, while Aluminium of type 0 stays at 15 even with Unit 1.
TEST_F(MaterialSelection, ChoosingAMaterialSetsHardnessAndNumber) {
  struct Case {
    int32_t controlType;
    int32_t unit;
    const char* entry;
    const char* hardness;
    const char* number;
  };
  const Case cases[] = {
      {7, 1, "AL1", "47.718", "2"}, {7, 0, "AL1", "33", "2"},  {2, 0, "S.S.", "60", "4"},
      {7, 1, "C.R.S.", "57.84", "1"}, {7, 0, "AL2", "40", "3"}, {0, 0, "Stainless", "80", "0"},
      {0, 1, "Aluminium", "15", "0"}, {0, 0, "Mild", "32", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SetControlType(c.controlType);
    Db().Unit = c.unit;
    // Code 5 proposes S.S. for type 2 and Stainless for type 0, so those two cases choose the
    // entry that is already selected and must still end with the right values.
    Db().MaterialCode = 5;
    const auto dlg = MakeDialog();
    Shown shown;
    ui.AddDialog([&shown, &c](DialogOperator& op) {
      EXPECT_EQ(op.SelectEntry(IDC_MATERIAL_LIST, c.entry), ActionStatus::kDone);
      // Read before OK, so the texts show what the choice alone did; the members are checked after
      // the confirmation.
      shown = Read(op);
      op.Click(IDOK);
    });
    ASSERT_EQ(dlg->DoModal(), IDOK);
    EXPECT_EQ(shown.selected, c.entry);
    EXPECT_EQ(shown.hardness, c.hardness);
    EXPECT_EQ(shown.materialName, c.entry);
    EXPECT_EQ(shown.materialNumber, c.number);
    EXPECT_EQ(dlg->MaterialName, c.entry);
    EXPECT_EQ(std::to_string(dlg->MaterialNumber), c.number);
  }
}

// Choosing a material writes the dialog's members back to all controls. Text typed but not yet
// confirmed has not reached the members, so it is lost.
TEST_F(MaterialSelection, ChoosingAMaterialShowsTheMembersAgain) {
  const auto dlg = MakeDialog();
  ui.AddDialog([](DialogOperator& op) {
    op.TypeText(IDC_PROGRAM_NAME, "ABC");
    op.TypeText(IDC_PART_REFERENCE, "REF");
    op.TypeText(IDC_HARDNESS, "77");
    op.TypeText(IDC_CONV_PUNCH, "X");
    op.SelectEntry(IDC_MATERIAL_LIST, "AL2");
    // The proposed name is back, beginning with the month and day of the fixture's date, 04 and
    // 09. The part reference is again the part file's name in upper case.
    EXPECT_EQ(op.Control(IDC_PROGRAM_NAME)->text, "040900");
    EXPECT_EQ(op.Control(IDC_PART_REFERENCE)->text, "BRACKET");
    // AL2 has hardness 40, which replaces the typed 77. The job's C.R.S. has 40 too, so this line
    // does not tell the two materials apart.
    EXPECT_EQ(op.Control(IDC_HARDNESS)->text, "40");
    // The default step has no tools, so the member behind the converted punch is empty and clears
    // the typed "X".
    EXPECT_EQ(op.Control(IDC_CONV_PUNCH)->text, "");
    op.Click(IDCANCEL);
  });
  EXPECT_EQ(dlg->DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace pp::test
