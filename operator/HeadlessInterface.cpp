/*
 * Answers dialogs with nobody present: RunModal puts a DialogOperator on the dialog and either
 * presses IDOK until the dialog closes, repeats itself or reaches a limit, or, when a refusal
 * reason is stored, gives it up at once. Confirming runs ConfirmProposal and then
 * AbandonAfterFailedCheck, so a dialog still open after the presses is closed with a reason.
 */
#include "operator/HeadlessInterface.h"

#include <vector>

namespace pp {

namespace {

// At most this many new proposals are confirmed in a row: a program name
// holds 100 serials a day, so by then the dialog proposes nothing new.
constexpr int kMostProposals = 100;

// Copies the texts, so a snapshot taken before a press can be compared with the controls after it.
std::vector<CString> ControlTexts(const DialogOperator& dialog) {
  std::vector<CString> texts;
  for (const ControlState& c : dialog.Controls().Controls()) texts.push_back(c.text);
  return texts;
}

}  // namespace

ActionStatus ConfirmProposal(DialogOperator& dialog) {
  std::vector<CString> shown = ControlTexts(dialog);
  const ActionStatus status = dialog.Click(IDOK);
  // `status` stays that of the first press: unless it was kDone, nothing is pressed again. With
  // the first press, IDOK is pressed at most 101 times.
  for (int again = 0; again < kMostProposals && status == ActionStatus::kDone && !dialog.HasEnded() &&
                      dialog.LastFailedCheck() != nullptr;
       ++again) {
    std::vector<CString> now = ControlTexts(dialog);
    if (now == shown) break;  // a check failed: the dialog proposes nothing new
    shown = std::move(now);
    dialog.Click(IDOK);
  }
  return status;
}

void ConfirmAsProposed(DialogOperator& dialog, std::FILE* report) {
  if (dialog.HasEnded()) return;
  ConfirmProposal(dialog);
  AbandonAfterFailedCheck(dialog, report);
}

void AbandonAfterFailedCheck(DialogOperator& dialog, std::FILE* report) {
  if (dialog.HasEnded()) return;
  // This text and control 0 stand when the dialog is open but has no failed check to report.
  CString reason("the dialog could not be confirmed");
  int32_t controlId = 0;
  if (const FailedCheck* failed = dialog.LastFailedCheck()) {
    controlId = failed->controlId;
    reason = failed->text;
  }
  CString where;
  if (const resources::ControlTemplate* control = resources::FindControl(dialog.Template(), controlId))
    where = DescribeControl(*control) + ": ";
  std::fprintf(report, "%s cancelled: %s%s\n", dialog.Template().caption, where.GetString(), reason.GetString());
  std::fflush(report);
  dialog.Abandon(controlId, reason);
}

std::unique_ptr<HeadlessInterface> HeadlessInterface::Refusing(const CString& reason, std::FILE* out,
                                                               bool announced) {
  auto ui = std::make_unique<HeadlessInterface>(out);
  // An empty m_refusal means "confirm", so an empty reason must be replaced or this interface
  // would confirm dialogs.
  ui->m_refusal = reason.IsEmpty() ? CString("no operator interface") : reason;
  ui->m_refusalSaid = announced;
  return ui;
}

void HeadlessInterface::ShowMessage(const CString& text, uint32_t style) {
  std::fprintf(Out(), "%s\n", text.GetString());
  std::fflush(Out());
}

int HeadlessInterface::RunModal(CDialog& dialog) {
  DialogOperator op(dialog);
  if (m_refusal.IsEmpty()) {
    ConfirmAsProposed(op, Out());
  } else {
    if (m_refusalSaid) {
      std::fprintf(Out(), "%s cancelled\n", op.Template().caption);
    } else {
      std::fprintf(Out(), "%s cancelled: %s\n", op.Template().caption, m_refusal.GetString());
      m_refusalSaid = true;
    }
    std::fflush(Out());
    // The dialog gets the full reason even when the printed line leaves it out.
    op.Abandon(0, m_refusal);
  }
  return op.Result();
}

bool HeadlessInterface::BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) {
  // `path` is left as it was.
  return false;
}

}  // namespace pp
