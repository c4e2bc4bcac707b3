// The "..." button: another folder for the program file and the part file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "support/TestPaths.h"

namespace pp::test {
namespace {

// Clicks the browse button in a scripted dialog and checks that the chosen folder replaces the
// folder of the program file and of the part file while both keep their own names. A test queues
// the folder answer and a dialog script in `ui`, then `DoModal` plays the script. Results are read
// from the controls while the dialog is open, and afterwards from the dialog's members,
// `ui.browseRequests` and `ui.messages`. The constructor adds the folders first, because an answer
// that is no folder is refused.
class OutputFolder : public DialogFixture {
 protected:
  OutputFolder() {
    files.AddFolder("/out");
    files.AddFolder("/");
  }

  // Runs the dialog with one click on the button and returns what the file
  // name control showed afterwards.
  std::string ChooseFolder(CPPProgramDlg& dlg) {
    std::string shown;
    ui.AddDialog([&shown](DialogOperator& op) {
      EXPECT_EQ(op.Click(IDC_BROWSE), ActionStatus::kDone);
      // The control has to be read before the cancel click ends the dialog. Callers still find the
      // new paths in the members after that cancel, so the choice takes effect at the click and
      // does not wait for IDOK.
      shown = op.Control(IDC_FILE_NAME)->text.GetString();
      op.Click(IDCANCEL);
    });
    dlg.DoModal();
    return shown;
  }
};

TEST_F(OutputFolder, MovesTheProgramAndThePartFile) {
  struct Case {
    const char* partPath;
    int32_t setups;
    const char* answer;
    const char* fileOnly;  // joined to the answer, like the part file "bracket.kvt"
  };
  const Case cases[] = {
      {"/jobs/bracket.kvt", 1, "/out", "bracket.PRG"},
      {"C:\\Jobs\\bracket.kvt", 1, "/out", "bracket.PRG"},
      {"/jobs/bracket.kvt", 2, "/out", "bracket.S1P2.PRG"},
      {"C:\\Jobs\\bracket.kvt", 2, "/out", "bracket.S1P2.PRG"},
      // A folder that ends with a separator is joined as it is: "//bracket.PRG".
      {"/jobs/bracket.kvt", 1, "/", "bracket.PRG"},
      {"/jobs/bracket.kvt", 1, "/out/", "bracket.PRG"},
      {"bracket.kvt", 1, "/out", "bracket.PRG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.partPath << " -> " << c.answer);
    // The number of setups decides the name: one gives "bracket.PRG", two give "bracket.S1P2.PRG".
    // Setups left from the previous case would add the suffix where none is expected.
    Db().SetupInfo.RemoveAll();
    for (int32_t i = 0; i < c.setups; ++i) AddSetup(i, 7);
    Db().PartFilePath = c.partPath;
    ui.browseRequests.clear();
    ui.AddBrowseAnswer(c.answer);
    DefaultSteps(run, 1);
    // Setup index 0 and program counter 1 are both counted from zero, hence "S1P2".
    const auto dlg = MakeDialog(run, 0, 1);
    // Taken before the click, as the folder selection must start in the folder derived from the
    // part path; for plain "bracket.kvt" that is empty.
    const std::string initialFolder = dlg->OutputFolder.GetString();

    const std::string fileName = LibraryJoin(c.answer, c.fileOnly);
    EXPECT_EQ(ChooseFolder(*dlg), fileName);
    EXPECT_EQ(dlg->FileName, fileName.c_str());
    EXPECT_EQ(dlg->PartFilePath(), LibraryJoin(c.answer, "bracket.kvt").c_str());
    ASSERT_EQ(ui.browseRequests.size(), 1u);
    EXPECT_EQ(ui.browseRequests[0].title, "Select Folder:");
    EXPECT_EQ(ui.browseRequests[0].initialFolder, initialFolder);
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(OutputFolder, KeepsTheNamesTheOperatorSees) {
  ui.AddBrowseAnswer("/out");
  const auto first = MakeDialog();
  ui.AddDialog([](DialogOperator& op) {
    // A typed name that is not yet confirmed must survive the click, which rewrites the file name
    // control.
    op.TypeText(IDC_PROGRAM_NAME, "MINE");
    op.Click(IDC_BROWSE);
    EXPECT_EQ(op.Control(IDC_PROGRAM_NAME)->text, "MINE");
    EXPECT_EQ(op.Control(IDC_PART_REFERENCE)->text, "BRACKET");
    op.Click(IDOK);
  });
  ASSERT_EQ(first->DoModal(), IDOK);
  EXPECT_EQ(first->ProgramName, "MINE");
  EXPECT_EQ(first->PartFilePath(), LibraryJoin("/out", "bracket.kvt").c_str());
  EXPECT_EQ(Db().PartFilePath, "/jobs/bracket.kvt") << "the generation driver takes the choice into the job";
}

TEST_F(OutputFolder, KeepsTheFilePartOfTheFileName) {
  const auto dlg = MakeDialog();
  dlg->FileName = "C:\\Jobs\\bracket.S1P2.PRG  ";
  ui.AddBrowseAnswer("/out");
  // The members go into the controls when the dialog opens, so the file name
  // is set again there, as the operator would see it.
  ui.AddDialog([](DialogOperator& op) {
    op.Click(IDC_BROWSE);
    // The two trailing blanks of the member are gone, and the setup suffix is kept.
    EXPECT_EQ(op.Control(IDC_FILE_NAME)->text, LibraryJoin("/out", "bracket.S1P2.PRG").c_str());
    op.Click(IDCANCEL);
  });
  dlg->DoModal();
  ASSERT_EQ(ui.browseRequests.size(), 1u);
  // The selection starts in the folder of the file name, not in that of the part file, "/jobs/".
  // `OutputFolder` then holds this starting folder, while the chosen "/out" shows up in the paths.
  EXPECT_EQ(ui.browseRequests[0].initialFolder, "C:\\Jobs\\");
  EXPECT_EQ(dlg->OutputFolder, "C:\\Jobs\\");
  EXPECT_EQ(dlg->PartFilePath(), LibraryJoin("/out", "bracket.kvt").c_str());
}

TEST_F(OutputFolder, RefusesAChoiceThatIsNoFolder) {
  // An empty answer is a choice and gets the message, unlike `std::nullopt`, which stands for a
  // cancelled selection and stays silent.
  for (const char* answer : {"/nowhere", ""}) {
    SCOPED_TRACE(answer);
    ui.messages.clear();
    ui.AddBrowseAnswer(answer);
    const auto dlg = MakeDialog();
    EXPECT_EQ(ChooseFolder(*dlg), "/jobs/bracket.PRG");
    EXPECT_EQ(dlg->FileName, "/jobs/bracket.PRG");
    EXPECT_EQ(dlg->PartFilePath(), "/jobs/bracket.kvt");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Folder name chosen is not valid.");
    EXPECT_EQ(ui.messages[0].style, MB_OK);
  }
}

TEST_F(OutputFolder, ACancelledChoiceChangesNothing) {
  ui.AddBrowseAnswer(std::nullopt);
  const auto dlg = MakeDialog();
  EXPECT_EQ(ChooseFolder(*dlg), "/jobs/bracket.PRG");
  EXPECT_EQ(dlg->PartFilePath(), "/jobs/bracket.kvt");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OutputFolder, AFailedCheckDoesNotStopTheChoice) {
  ui.AddBrowseAnswer("/out");
  const auto dlg = MakeDialog();
  ui.AddDialog([](DialogOperator& op) {
    // 0 lies outside 1 to 1000, so leaving the field reports one message, yet the same click still
    // opens the folder selection and moves both files.
    op.TypeText(IDC_HARDNESS, "0");
    op.Click(IDC_BROWSE);
    EXPECT_EQ(op.Control(IDC_FILE_NAME)->text, LibraryJoin("/out", "bracket.PRG").c_str());
    op.Click(IDCANCEL);
  });
  dlg->DoModal();
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Enter a number between 1 and 1000."});
  EXPECT_EQ(dlg->PartFilePath(), LibraryJoin("/out", "bracket.kvt").c_str());
}

}  // namespace
}  // namespace pp::test
