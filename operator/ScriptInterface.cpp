/*
 * Plays prepared operator actions against dialogs in place of a person. Load turns a file into a
 * checked script and builds the object from it; RunModal then works through one entry per dialog
 * with a DialogOperator made for that dialog, and turns a failed action into a report and an
 * abandoned dialog. RunModal and BrowseForFolder meet in m_browse, which is set only around the
 * click on a browse button. Entries are matched to dialogs purely by opening order.
 */
#include "operator/ScriptInterface.h"

#include <vector>

#include "platform/DialogOperator.h"
#include "platform/EscapedText.h"
#include "platform/Platform.h"
#include "operator/HeadlessInterface.h"

namespace pp {

ScriptInterface::ScriptInterface(OperatorScript script, std::FILE* out) : m_script(std::move(script)), m_out(out) {}

std::unique_ptr<ScriptInterface> ScriptInterface::Load(const CString& file, std::string* error, std::FILE* out) {
  std::vector<uint8_t> bytes;
  // An empty file name fails here with an empty reason and never reaches the file layer, so the
  // message ends after "cannot be read".
  const Status read = file.IsEmpty() ? Status::Failure("") : GetFileSystem().ReadBinary(file, kScriptLimit, &bytes);
  if (!read.Ok()) {
    *error = "operator script \"" + std::string(file.GetString()) + "\": cannot be read";
    if (!read.Reason().IsEmpty()) *error += std::string(": ") + read.Reason().GetString();
    return nullptr;
  }
  OperatorScript script;
  if (!OperatorScript::Parse(std::string(bytes.begin(), bytes.end()), file, &script, error)) return nullptr;
  return std::make_unique<ScriptInterface>(std::move(script), out);
}

void ScriptInterface::ShowMessage(const CString& text, uint32_t style) {
  std::fprintf(Out(), "%s\n", text.GetString());
  std::fflush(Out());
}

int ScriptInterface::RunModal(CDialog& dialog) {
  DialogOperator op(dialog);
  if (m_nextEntry >= m_script.Dialogs().size()) {
    ConfirmAsProposed(op, Out());
    return op.Result();
  }
  // The entry is used up before its first action runs, so a dialog opened by one of these actions
  // takes the following entry, and an abandoned dialog does not get its entry again.
  const size_t entry = m_nextEntry++;
  const std::vector<ScriptAction>& actions = m_script.Dialogs()[entry];
  bool createFailed = false;  // the last action pressed "Create..." and a check failed
  for (size_t i = 0; i < actions.size(); ++i) {
    const ScriptAction& action = actions[i];
    if (op.HasEnded()) {
      std::fprintf(Out(), "%s and later: not carried out, the dialog had already ended\n",
                   m_script.Where(entry, i).c_str());
      std::fflush(Out());
      break;
    }
    ActionStatus status = ActionStatus::kDone;
    std::string problem;
    int32_t control = action.control;
    switch (action.kind) {
      case ScriptAction::Kind::kType:
        status = op.TypeText(control, action.text);
        break;
      case ScriptAction::Kind::kSelect:
        status = op.SelectEntry(control, action.text);
        if (status == ActionStatus::kNoSuchEntry)
          problem = "has no entry \"" + EscapedText(action.text.GetString()) + "\"";
        break;
      case ScriptAction::Kind::kBrowse:
        // BrowseForFolder sets this back to null when it answers, even with a cancel. If it is
        // still set after a click that was carried out, the button never asked for a folder.
        m_browse = &action;
        status = op.Click(control);
        if (status == ActionStatus::kDone && m_browse != nullptr) problem = "did not open the folder browser";
        m_browse = nullptr;
        break;
      case ScriptAction::Kind::kCreate:
        // A new proposal the dialog answers with (a program name that
        // another program was given meanwhile) is one the script did not
        // set: it is confirmed, as the proposed values are.
        control = IDOK;
        status = ConfirmProposal(op);
        break;
      case ScriptAction::Kind::kCancel:
        control = IDCANCEL;
        status = op.Click(IDCANCEL);
        break;
    }
    // A browse click can be kDone and still have failed, so the problem text counts as well as the
    // status.
    if (status != ActionStatus::kDone || !problem.empty()) {
      if (problem.empty()) problem = Describe(status);
      const resources::ControlTemplate* c = resources::FindControl(op.Template(), control);
      CString what = c != nullptr ? DescribeControl(*c) : CString();
      if (c == nullptr) what.Format("control %d", static_cast<int>(control));
      const CString reason = CString(m_script.Where(entry, i).c_str()) + ": " + what + " " + problem.c_str();
      std::fprintf(Out(), "%s\n", reason.GetString());
      std::fflush(Out());
      op.Abandon(control, reason);
      return op.Result();
    }
    // Set anew by each action, so only a final "create" counts: with "create" then "type" it ends
    // false, and the dialog is confirmed again with the new text.
    createFailed = action.kind == ScriptAction::Kind::kCreate && !op.HasEnded();
  }
  if (createFailed)
    AbandonAfterFailedCheck(op, Out());  // pressing it again would only repeat the failure
  else
    ConfirmAsProposed(op, Out());
  return op.Result();
}

bool ScriptInterface::BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) {
  const ScriptAction* browse = m_browse;
  // One browse action answers one folder browser; a second one opened by the same click counts as
  // cancelled.
  m_browse = nullptr;
  if (browse == nullptr || browse->cancelBrowser) return false;
  *path = browse->text;
  return true;
}

}  // namespace pp
