// The tool-name conversion file, read once for one pass over a program's
// tools: its entries parsed on first use and every converted name kept per
// host name and sectional flag, so that a pass that converts the same names
// step after step reads the file once. An object lives for one pass only,
// so a later pass sees the file as it is then.
#ifndef PPDRIVER_DIALOG_TOOLNAMECONVERSION_H
#define PPDRIVER_DIALOG_TOOLNAMECONVERSION_H

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ppdriver/CString.h"

namespace pp::dialog {

class ToolNameConversion {
 public:
  // `path` names the conversion file; it is opened at the first conversion.
  explicit ToolNameConversion(const CString& path) : m_path(path) {}

  // The control name of host tool `name`: "0" for an empty name, the name
  // itself when the file cannot be opened or does not list it.
  CString Convert(const CString& name, int32_t sectional);

 private:
  // A line with a key and a non-empty value part.
  struct Entry {
    CString key;
    CString value;      // the value part, trimmed
    int32_t split;      // first space or tab in `value`, -1 for a single name
    CString ordinary;   // the names before and after `split`, trimmed
    CString sectional;
  };

  void Read();
  CString Lookup(const CString& name, int32_t sectional) const;

  CString m_path;
  bool m_read = false;
  bool m_opened = false;
  std::vector<Entry> m_entries;
  std::map<std::pair<std::string, bool>, CString> m_converted;
};

}  // namespace pp::dialog

#endif
