// An operator script: the operator's actions for each dialog, in order,
// read from a JSON file (format and example in docs/operator-script.md).
#ifndef PPDRIVER_OPERATOR_OPERATORSCRIPT_H
#define PPDRIVER_OPERATOR_OPERATORSCRIPT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ppdriver/CString.h"

namespace pp {

struct ScriptAction {
  enum class Kind {
    kType,    // type `text` into edit `control`
    kSelect,  // choose the entry `text` of drop-down list `control`
    kBrowse,  // press button `control`, then answer the folder browser
    kCreate,  // press "Create..." (IDOK)
    kCancel,  // press "Cancel" (IDCANCEL)
  };
  Kind kind = Kind::kCreate;
  int32_t control = 0;
  CString text;                // typed text, entry text, or chosen folder
  bool cancelBrowser = false;  // kBrowse: cancel the browser instead of choosing
};

class OperatorScript {
 public:
  // Reads the JSON `text` of script `file` and checks every action against
  // the dialog templates: known action, the keys it takes, a control of the
  // right kind (typing only into editable edits, choosing only in lists, the
  // folder browser only from a button other than "Create..." and "Cancel"),
  // and nothing after "cancel". False with `error` when the script cannot be
  // used: "FILE:LINE:COLUMN: entry N, action M: what" for an action, "FILE:
  // LINE:COLUMN: not JSON: what" for text that is not JSON.
  static bool Parse(const std::string& text, const CString& file, OperatorScript* script, std::string* error);

  const CString& File() const { return m_file; }
  // One list of actions per dialog, in the order the dialogs open.
  const std::vector<std::vector<ScriptAction>>& Dialogs() const { return m_dialogs; }
  // `FILE:LINE:COLUMN: entry N, action M` (entry and action from 0 here,
  // shown from 1; the line and column of the action in the file), for
  // messages.
  std::string Where(size_t entry, size_t action) const;

 private:
  CString m_file;
  std::vector<std::vector<ScriptAction>> m_dialogs;
  // "LINE:COLUMN" of each entry (first) and each of its actions.
  std::vector<std::vector<std::string>> m_places;
};

}  // namespace pp

#endif
