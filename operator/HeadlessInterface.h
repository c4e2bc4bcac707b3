// The operator interface without an operator: every dialog is confirmed as
// proposed, every message box text goes to standard error (one line per box,
// in order), and the folder browser is never opened.
#ifndef PPDRIVER_OPERATOR_HEADLESSINTERFACE_H
#define PPDRIVER_OPERATOR_HEADLESSINTERFACE_H

#include <cstdio>
#include <memory>

#include "ppdriver/CString.h"
#include "platform/DialogOperator.h"
#include "platform/OperatorInterface.h"

namespace pp {

// Presses IDOK on an open dialog, so its checks run, and confirms what the
// dialog proposes: when it answers with a new proposal instead of closing (a
// failed check that changed what its controls show, as when another program
// was given the proposed program name meanwhile), IDOK is pressed again, as
// long as the proposal keeps changing. Nobody saw the earlier proposal, so
// nobody is misled. Returns what the first press returned.
ActionStatus ConfirmProposal(DialogOperator& dialog);

// ConfirmProposal on an open dialog. When the dialog stays open (a check
// failed), the dialog is given up as Cancel with the failed check as the
// reason, and one line saying so goes to `report`.
void ConfirmAsProposed(DialogOperator& dialog, std::FILE* report);

// The second half of ConfirmAsProposed: gives an open dialog up as Cancel
// with its last failed check (if any) as the reason, reported to `report`.
void AbandonAfterFailedCheck(DialogOperator& dialog, std::FILE* report);

class HeadlessInterface : public OperatorInterface {
 public:
  // `out` receives the texts; null means standard error.
  explicit HeadlessInterface(std::FILE* out = nullptr) : m_out(out) {}

  // An interface that gives every dialog up (Cancel, with `reason` in the
  // dialog-closed event) instead of confirming it: what runs when the chosen
  // interface could not be set up, so that nothing is confirmed that the
  // operator did not mean to. The first dialog it cancels reports the reason
  // to `out`, later ones only that they were cancelled; `announced` says the
  // reason has already been reported.
  static std::unique_ptr<HeadlessInterface> Refusing(const CString& reason, std::FILE* out = nullptr,
                                                     bool announced = false);

  const char* Name() const override { return m_refusal.IsEmpty() ? "headless" : "none"; }
  void ShowMessage(const CString& text, uint32_t style) override;
  int RunModal(CDialog& dialog) override;
  // Never opened: always "cancelled".
  bool BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) override;

 private:
  std::FILE* Out() const { return m_out != nullptr ? m_out : stderr; }

  std::FILE* m_out;
  CString m_refusal;         // non-empty: give every dialog up with this reason
  bool m_refusalSaid = false;  // the reason has been reported
};

}  // namespace pp

#endif
