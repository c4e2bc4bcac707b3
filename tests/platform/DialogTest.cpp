/*
 * Runs dialogs from DoModal to their close and plays the operator through DialogOperator. A test
 * queues a function with ui.AddDialog, DoModal calls it once the dialog is initialised, and the
 * function types, selects and clicks while handlers and checks run. After DoModal returns, the
 * test looks at the result, the members, the messages and the events. Dialogs without a queued
 * function show what happens when nobody acts, and one test works on the control model without
 * DoModal.
 */
#include "platform/Dialog.h"

#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "platform/DialogOperator.h"
#include "ppdriver/OperatorApi.h"
#include "support/EventRecorder.h"
#include "support/RecordingOperatorInterface.h"
#include "support/ScopedPlatform.h"

namespace {

using pp::ActionStatus;
using pp::DialogOperator;

// material has no transfer of its own: the selection handler fills it at once, while programName
// changes on a save.
class ProbeDialog : public CDialog {
 public:
  explicit ProbeDialog(uint32_t templateId = 12957) : CDialog(templateId) {}

  CString programName = "P00001";
  CString material;
  int folderClicks = 0;
  bool showBrowse = true;
  CComboBox materials;

  bool OnInitDialog() override {
    // The base call comes first: it runs the data exchange that attaches materials to control
    // 1009, which the inserts below need.
    CDialog::OnInitDialog();
    materials.InsertString(0, "C.R.S.");
    materials.InsertString(1, "AL1");
    materials.SelectString(-1, "AL1");
    // showBrowse is read here, so a test must set it before DoModal.
    GetDlgItem(1005)->ShowWindow(showBrowse ? SW_SHOW : SW_HIDE);
    return true;
  }

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1009, materials);
    DDX_Text(dx, 1080, programName);
    DDV_MaxChars(dx, programName, 6);
  }

  const MessageMapEntry* GetMessageMap() const override {
    // The map is returned as a bare pointer: static keeps it valid after the return, and the end
    // entry is what marks where it stops.
    static const MessageMapEntry kMap[] = {
        ON_BN_CLICKED(1005, ProbeDialog::OnChooseFolder),
        {kSelectionChanged, 1009, static_cast<CDialog::Handler>(&ProbeDialog::OnMaterialChange)},
        END_MESSAGE_MAP_ENTRY,
    };
    return kMap;
  }

 private:
  void OnChooseFolder() { ++folderClicks; }
  void OnMaterialChange() { materials.GetLBText(materials.GetCurSel(), material); }
};

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() { platform.Use(ui); }

  pp::test::RecordingOperatorInterface ui;
  pp::test::ScopedPlatform platform;
  pp::test::EventRecorder events;
};

TEST_F(DialogTest, DoModalInitialisesThenLetsTheOperatorWork) {
  ProbeDialog dialog;
  ui.AddDialog([&](DialogOperator& op) {
    EXPECT_EQ(op.Template().id, 12957u);
    EXPECT_EQ(op.Focus(), 1000) << "OnInitDialog returned true: focus on the first control";
    EXPECT_EQ(op.Control(1080)->text, "P00001");
    EXPECT_EQ(op.Control(1009)->text, "AL1");

    // Eight characters are offered and the limit is 6; the status is still kDone although two are
    // dropped.
    EXPECT_EQ(op.TypeText(1080, "ABCDEFGH"), ActionStatus::kDone);
    EXPECT_EQ(op.Control(1080)->text, "ABCDEF") << "typing stops at the input limit";
    EXPECT_EQ(op.Focus(), 1080);

    EXPECT_EQ(op.SelectEntry(1009, CString("C.R.S.")), ActionStatus::kDone);
    EXPECT_EQ(dialog.material, "C.R.S.") << "the selection-change handler ran";
    EXPECT_EQ(op.Click(1005), ActionStatus::kDone);
    EXPECT_EQ(dialog.folderClicks, 1);

    EXPECT_EQ(op.Click(IDOK), ActionStatus::kDone);
    EXPECT_TRUE(op.HasEnded());
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.programName, "ABCDEF");
  ASSERT_EQ(events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED).size(), 1u);
  EXPECT_EQ(events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED)[0].value, IDOK);
  EXPECT_EQ(events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED)[0].text, "");
}

TEST_F(DialogTest, OperatorActionsThatDoNotFitAreRefused) {
  ProbeDialog dialog;
  dialog.showBrowse = false;
  ui.AddDialog([&](DialogOperator& op) {
    struct Case {
      const char* what;
      ActionStatus status;
    };
    // The initialisers run in the order written, and each refused action must leave the dialog as
    // it was for the next. The list holds entries 0 and 1, so index 2 is just past its end.
    const Case cases[] = {
        {"type into read-only 1000", op.TypeText(1000, "X")},
        {"type into hidden 1083", op.TypeText(1083, "X")},
        {"type into button 2", op.TypeText(2, "X")},
        {"type into 4711", op.TypeText(4711, "X")},
        {"choose a missing entry", op.SelectEntry(1009, CString("AL9"))},
        {"choose past the end", op.SelectEntry(1009, 2)},
        {"choose in an edit", op.SelectEntry(1080, 0)},
        {"click an edit", op.Click(1080)},
        {"click hidden 1005", op.Click(1005)},
        {"focus hidden 1083", op.SetFocus(1083)},
        {"focus a static", op.SetFocus(1020)},
    };
    const ActionStatus expected[] = {
        ActionStatus::kReadOnly,    ActionStatus::kHidden,      ActionStatus::kWrongKind,
        ActionStatus::kUnknownControl, ActionStatus::kNoSuchEntry, ActionStatus::kNoSuchEntry,
        ActionStatus::kWrongKind,   ActionStatus::kWrongKind,   ActionStatus::kHidden,
        ActionStatus::kHidden,      ActionStatus::kWrongKind,
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
      EXPECT_EQ(cases[i].status, expected[i]) << cases[i].what;
    EXPECT_EQ(dialog.folderClicks, 0);
    EXPECT_EQ(op.Control(1009)->text, "AL1");
    EXPECT_EQ(op.Focus(), 1000);

    EXPECT_EQ(op.Click(IDCANCEL), ActionStatus::kDone);
    EXPECT_EQ(op.TypeText(1080, "X"), ActionStatus::kEnded);
    EXPECT_EQ(op.Click(IDOK), ActionStatus::kEnded);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.programName, "P00001") << "Cancel transfers nothing";
}

TEST_F(DialogTest, FailedConfirmationKeepsTheDialogOpen) {
  ProbeDialog dialog;
  ui.AddDialog([&](DialogOperator& op) {
    // Written to the model directly, because typed text would be cut at 6 characters and could not
    // fail the check.
    pp::test::SetControlText(dialog, 1080, "TOOLONG");
    // Moved away first, so finding the focus on 1080 afterwards shows that the failed check put it
    // there.
    op.SetFocus(1009);
    // The click itself is carried out, hence kDone; HasEnded tells whether the dialog closed.
    EXPECT_EQ(op.Click(IDOK), ActionStatus::kDone);
    EXPECT_FALSE(op.HasEnded());
    EXPECT_EQ(op.Focus(), 1080);
    ASSERT_NE(op.LastFailedCheck(), nullptr);
    EXPECT_EQ(op.LastFailedCheck()->controlId, 1080);

    // Typing replaces the old text, as the saved name OK1 shows.
    EXPECT_EQ(op.TypeText(1080, "OK1"), ActionStatus::kDone);
    EXPECT_EQ(op.Click(IDOK), ActionStatus::kDone);
    EXPECT_TRUE(op.HasEnded());
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.programName, "OK1");
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Enter no more than 6 characters."});
  const auto boxes = events.OfKind(PPDRIVER_EVENT_MESSAGE_BOX);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Enter no more than 6 characters.");
}

TEST_F(DialogTest, AbandonedDialogReportsWhyWhenItCloses) {
  ProbeDialog dialog;
  dialog.programName = "TOOLONG";  // the proposed name fails its check
  // No function is queued. The recorder then confirms what is proposed, as the IDOK below shows,
  // and here the 7 characters turn that into a cancel.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const auto closed = events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].value, IDCANCEL);
  EXPECT_EQ(closed[0].controlId, 1080);
  EXPECT_EQ(closed[0].text, "Enter no more than 6 characters.");

  // The next run of the same dialog starts clean.
  dialog.programName = "OK";
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED).back().text, "");
}

TEST_F(DialogTest, MissingTemplateIsNeverShown) {
  ProbeDialog dialog(4711);
  // 4711 has no template, so the operator is not asked, yet the closing event still goes out with
  // the result -1.
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(ui.dialogs.empty());
  ASSERT_EQ(events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED).size(), 1u);
  EXPECT_EQ(events.OfKind(PPDRIVER_EVENT_DIALOG_CLOSED)[0].value, -1);
}

TEST_F(DialogTest, HidingTheFocusedControlMovesTheFocusOn) {
  CDialog dialog(12957);
  pp::ControlModel& model = dialog.GetControlModel();
  ASSERT_TRUE(model.SetFocus(1005));
  // ShowWindow returns whether the control was visible before the call, so hiding it gives true
  // and showing it again gives false.
  EXPECT_TRUE(dialog.GetDlgItem(1005)->ShowWindow(SW_HIDE));
  EXPECT_FALSE(dialog.GetDlgItem(1005)->IsWindowVisible());
  EXPECT_EQ(model.Focus(), 1080) << "next in tab order after the group box";
  EXPECT_FALSE(dialog.GetDlgItem(1005)->ShowWindow(SW_SHOW));
  EXPECT_TRUE(model.Find(1005)->visible);
}

}  // namespace
