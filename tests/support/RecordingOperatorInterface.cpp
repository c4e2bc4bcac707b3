/*
 * Stands in for the operator: it logs each request and answers from two queues, one of dialog
 * actions and one of folder answers, taking the oldest entry first. Both queues must be filled
 * before the code under test asks.
 */
#include "support/RecordingOperatorInterface.h"

namespace pp::test {

void RecordingOperatorInterface::ShowMessage(const CString& text, uint32_t style) {
  messages.push_back({text.GetString(), style});
}

int RecordingOperatorInterface::RunModal(CDialog& dialog) {
  DialogOperator op(dialog);
  if (!m_dialogs.empty()) {
    // Taken off the queue before it runs, so a dialog opened by these actions gets the next entry
    // and not this one again.
    DialogActions actions = std::move(m_dialogs.front());
    m_dialogs.pop_front();
    actions(op);
  } else if (!op.HasEnded()) {
    op.Click(IDOK);
  }
  if (!op.HasEnded()) {
    const FailedCheck* failed = op.LastFailedCheck();
    op.Abandon(failed != nullptr ? failed->controlId : 0,
               failed != nullptr ? failed->text : CString("left open by the test's operator"));
  }
  // Built after a possible Abandon, so the result is final.
  DialogRun run{dialog.GetTemplateId(), op.Result(), std::nullopt};
  if (const FailedCheck* failed = op.LastFailedCheck()) run.failedCheck = *failed;
  dialogs.push_back(std::move(run));
  return op.Result();
}

bool RecordingOperatorInterface::BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) {
  browseRequests.push_back({title.GetString(), initialFolder.GetString()});
  // No answer left and a cancelling answer both return false and leave `path` untouched; the
  // request is logged either way.
  if (m_answers.empty()) return false;
  std::optional<std::string> answer = std::move(m_answers.front());
  m_answers.pop_front();
  if (!answer) return false;
  *path = answer->c_str();
  return true;
}

std::vector<std::string> RecordingOperatorInterface::MessageTexts() const {
  std::vector<std::string> texts;
  for (const Message& m : messages) texts.push_back(m.text);
  return texts;
}

}  // namespace pp::test
