// An operator script as the script interface reads and checks it: a refused
// script gives one line that names the script; an accepted one holds only
// actions on controls of the dialogs.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "operator/OperatorScript.h"

using pp::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  pp::OperatorScript script;
  std::string error;
  if (!pp::OperatorScript::Parse(text, "script.json", &script, &error)) {
    Check(error.rfind("script.json:", 0) == 0, "a script error names the script", error);
    pp::fuzz::CheckOneLine(error, 800, "a script error is one line");
    return 0;
  }
  for (const auto& dialog : script.Dialogs()) {
    for (size_t i = 0; i < dialog.size(); ++i) {
      Check(i + 1 == dialog.size() || dialog[i].kind != pp::ScriptAction::Kind::kCancel,
            "nothing follows a cancel");
    }
  }
  return 0;
}
