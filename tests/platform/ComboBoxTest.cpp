/*
 * Exercises a combo box inside a dialog: prefix search, insertion, selection and reading entries
 * back. The fixture fills the list with four entries whose order the expected indexes rely on. The
 * last test covers handles bound to another kind of control or to none, which must report failure
 * and change nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Dialog.h"

namespace {

class ComboBoxTest : public ::testing::Test {
 protected:
  ComboBoxTest() : combo(static_cast<CComboBox*>(dialog.GetDlgItem(1009))) {
    // Position -1 appends, so the entries keep this order at indexes 0 to 3.
    for (const char* entry : {"C.R.S.", "AL1", "AL2", "S.S."}) combo->InsertString(-1, entry);
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> texts;
    CString text;
    for (int i = 0; i < combo->GetCount(); ++i) {
      combo->GetLBText(i, text);
      texts.push_back(text.GetString());
    }
    return texts;
  }

  // Must stay declared before `combo`: members are initialised in declaration order, and `combo`
  // is looked up in this dialog.
  CDialog dialog{12957};
  CComboBox* combo;
};

TEST_F(ComboBoxTest, SelectsTheFirstEntryBeginningWithThePrefix) {
  struct Case {
    int startAfter;
    const char* prefix;
    int selected;  // CB_ERR: nothing found, selection unchanged
  };
  // The search starts after the given index and wraps: from 2, "AL" tries 3, then 0, and finds 1.
  // Case is ignored, and an empty prefix matches nothing.
  const Case cases[] = {
      {-1, "AL", 1},       {-1, "AL2", 2},  {-1, "al2", 2},  {-1, "C.R.S.", 0}, {-1, "S.S.", 3},
      {1, "AL", 2},        {2, "AL", 1},    {3, "C", 0},     {-1, "AL3", CB_ERR},
      {-1, "C.R.S.X", CB_ERR}, {-1, "", CB_ERR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("after ") + std::to_string(c.startAfter) + " \"" + c.prefix + "\"");
    // A known selection before each case shows whether a failed search left it alone.
    combo->SetCurSel(3);
    EXPECT_EQ(combo->SelectString(c.startAfter, c.prefix), c.selected);
    EXPECT_EQ(combo->GetCurSel(), c.selected == CB_ERR ? 3 : c.selected);
    CString shown;
    combo->GetWindowText(shown);
    EXPECT_EQ(shown, Entries()[static_cast<size_t>(combo->GetCurSel())].c_str()) << "the list shows its selection";
  }
}

TEST_F(ComboBoxTest, InsertsAtPositionsAndKeepsTheSelectedEntry) {
  ASSERT_EQ(combo->SetCurSel(1), 1);  // "AL1"
  EXPECT_EQ(combo->InsertString(0, "Mild"), 0);
  // With five entries, position 5 appends. That makes six, so 7 is out of range.
  EXPECT_EQ(combo->InsertString(5, "Last"), 5);
  EXPECT_EQ(combo->InsertString(7, "Far"), CB_ERR);
  EXPECT_EQ(combo->InsertString(-2, "Bad"), CB_ERR);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Mild", "C.R.S.", "AL1", "AL2", "S.S.", "Last"}));
  // The insertion at 0 moved the selected entry from 1 to 2.
  EXPECT_EQ(combo->GetCurSel(), 2) << "still \"AL1\"";

  CString text("stale");
  // A failed read empties the caller's string; a successful one returns the text length, here 3.
  EXPECT_EQ(combo->GetLBText(6, text), CB_ERR);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(combo->GetLBText(2, text), 3);
  EXPECT_EQ(text, "AL1");
}

TEST_F(ComboBoxTest, SetCurSelOutOfRangeClearsTheSelection) {
  combo->SetCurSel(2);
  // Valid indexes end at 3, so 4 is the first one refused.
  EXPECT_EQ(combo->SetCurSel(4), CB_ERR);
  EXPECT_EQ(combo->GetCurSel(), CB_ERR);
  CString shown("x");
  combo->GetWindowText(shown);
  EXPECT_TRUE(shown.IsEmpty());
}

// A list handle bound to the wrong control by mistake.
class MisboundDialog : public CDialog {
 public:
  MisboundDialog() : CDialog(12957) {}
  CComboBox list;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 1080, list); }
};

TEST(ComboBoxHandle, DoesNothingUnlessBoundToAList) {
  MisboundDialog dialog;
  // Runs `DoDataExchange`, which binds `list`; before this it has no control.
  dialog.UpdateData(false);
  EXPECT_EQ(dialog.list.GetDlgCtrlID(), 1080);
  EXPECT_EQ(dialog.list.InsertString(-1, "x"), CB_ERR);
  EXPECT_EQ(dialog.list.GetCount(), 0);
  EXPECT_TRUE(dialog.GetControlModel().Find(1080)->entries.empty());

  CComboBox unbound;
  EXPECT_EQ(unbound.SelectString(-1, "AL"), CB_ERR);
  EXPECT_EQ(unbound.GetCurSel(), CB_ERR);
  EXPECT_EQ(dialog.GetDlgItem(4711), nullptr);
}

}  // namespace
