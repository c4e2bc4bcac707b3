// The operator interface that plays an operator script: each dialog that
// opens takes the next entry of the script and carries out its actions in
// order. Message box texts go to standard error as in headless mode.
//
// When the actions of an entry are done and the dialog is still open, it is
// confirmed as proposed (headless); when the script has no entry left,
// every further dialog is handled headless. An action that cannot be carried
// out when its dialog runs (a hidden control, a list without that entry, a
// button that opens no folder browser) is reported with the file, entry and
// action, and gives its dialog up as Cancel; the next dialog takes the next
// entry as usual.
#ifndef PPDRIVER_OPERATOR_SCRIPTINTERFACE_H
#define PPDRIVER_OPERATOR_SCRIPTINTERFACE_H

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/OperatorInterface.h"
#include "operator/OperatorScript.h"

namespace pp {

class ScriptInterface : public OperatorInterface {
 public:
  // The largest script read: a few hundred bytes per dialog, for thousands of
  // dialogs.
  static constexpr size_t kScriptLimit = size_t{16} << 20;

  // `out` receives message texts and reports; null means standard error.
  explicit ScriptInterface(OperatorScript script, std::FILE* out = nullptr);

  // Reads script `file` through the file layer and checks it; null with
  // `error` (naming the file, and the entry and action when one is wrong)
  // when it cannot be used.
  static std::unique_ptr<ScriptInterface> Load(const CString& file, std::string* error, std::FILE* out = nullptr);

  void ShowMessage(const CString& text, uint32_t style) override;
  const char* Name() const override { return "script"; }
  int RunModal(CDialog& dialog) override;
  // Answers with the folder (or the cancel) of the browse action being
  // carried out; outside a browse action the browser counts as cancelled.
  bool BrowseForFolder(const CString& title, const CString& initialFolder, CString* path) override;

 private:
  std::FILE* Out() const { return m_out != nullptr ? m_out : stderr; }

  OperatorScript m_script;
  std::FILE* m_out;
  size_t m_nextEntry = 0;
  const ScriptAction* m_browse = nullptr;  // the browse action waiting for the browser
};

}  // namespace pp

#endif
