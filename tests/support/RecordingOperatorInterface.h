// An operator interface that records what the library shows and plays what
// the test's operator does.
//
//   RecordingOperatorInterface ui;
//   ui.AddDialog([](pp::DialogOperator& op) { op.TypeText(1080, "P1"); op.Click(IDOK); });
//   ui.AddBrowseAnswer("/tmp/out");   // or std::nullopt: the operator cancels
//   pp::test::ScopedPlatform platform;
//   platform.Use(ui);
//
// A dialog without an entry of its own is confirmed as proposed: IDOK is
// pressed, and a dialog still open after that (a check failed, or the entry's
// actions left it open) is given up as Cancel with the failed check.
#ifndef PPDRIVER_TESTS_SUPPORT_RECORDINGOPERATORINTERFACE_H
#define PPDRIVER_TESTS_SUPPORT_RECORDINGOPERATORINTERFACE_H

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/DialogOperator.h"
#include "platform/OperatorInterface.h"

namespace pp::test {

class RecordingOperatorInterface : public OperatorInterface {
 public:
  struct Message {
    std::string text;
    uint32_t style;
  };
  struct BrowseRequest {
    std::string title;
    std::string initialFolder;
  };
  struct DialogRun {
    uint32_t templateId;
    int result;                      // the dialog's result when RunModal returned
    std::optional<FailedCheck> failedCheck;  // the last failed check, if any
  };
  using DialogActions = std::function<void(DialogOperator&)>;

  // The operator's actions in the next dialog that has none yet.
  void AddDialog(DialogActions actions) { m_dialogs.push_back(std::move(actions)); }
  // The next answer of the folder browser; std::nullopt cancels it. Without
  // answers left the browser is cancelled.
  void AddBrowseAnswer(std::optional<std::string> folder) { m_answers.push_back(std::move(folder)); }

  void ShowMessage(const CString& text, uint32_t style) override;
  const char* Name() const override { return "test"; }
  int RunModal(CDialog& dialog) override;
  bool BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) override;

  // The texts of the messages shown, in order.
  std::vector<std::string> MessageTexts() const;

  std::vector<Message> messages;
  std::vector<BrowseRequest> browseRequests;
  std::vector<DialogRun> dialogs;

 private:
  std::deque<DialogActions> m_dialogs;
  std::deque<std::optional<std::string>> m_answers;
};

}  // namespace pp::test

#endif
