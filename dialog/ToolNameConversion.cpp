#include "dialog/ToolNameConversion.h"

#include <memory>

#include "platform/Platform.h"

namespace pp::dialog {

namespace {

constexpr const char* kBlanks = " \t";
// The largest conversion file read: a shop's list of tools is a few hundred
// lines. A larger file, or one that is no regular file, is not read, as if it
// could not be opened.
constexpr size_t kConversionFileLimit = size_t{4} << 20;

}  // namespace

void ToolNameConversion::Read() {
  m_read = true;
  std::unique_ptr<pp::TextReader> file;
  if (!pp::GetFileSystem().OpenText(m_path, kConversionFileLimit, &file).Ok()) return;
  m_opened = true;
  CString line;
  while (file->ReadLine(&line)) {
    line.TrimLeft();
    const int32_t keyEnd = line.FindOneOf(kBlanks);
    // A line without a separator has no key, and one without a value part
    // gives no name: neither ever matches.
    if (keyEnd < 0) continue;
    Entry entry;
    entry.value = line.Mid(keyEnd + 1);
    entry.value.Trim();
    if (entry.value.IsEmpty()) continue;
    entry.key = line.Left(keyEnd);
    entry.split = entry.value.FindOneOf(kBlanks);
    if (entry.split >= 0) {
      entry.ordinary = entry.value.Left(entry.split);
      entry.ordinary.Trim();
      entry.sectional = entry.value.Mid(entry.split + 1);
      entry.sectional.Trim();
    }
    m_entries.push_back(std::move(entry));
  }
}

CString ToolNameConversion::Lookup(const CString& name, int32_t sectional) const {
  for (const Entry& entry : m_entries) {
    if (entry.key.CompareNoCase(name) != 0) continue;
    if (entry.split < 0) return entry.value;
    const CString& result = sectional != 0 ? entry.sectional : entry.ordinary;
    // The first matching line that yields a name decides.
    if (!result.IsEmpty()) return result;
  }
  return name;
}

CString ToolNameConversion::Convert(const CString& name, int32_t sectional) {
  if (name.IsEmpty()) return "0";
  if (!m_read) Read();
  if (!m_opened) return name;
  const auto key = std::make_pair(std::string(name.GetString(), static_cast<size_t>(name.GetLength())), sectional != 0);
  auto found = m_converted.find(key);
  if (found == m_converted.end()) found = m_converted.emplace(key, Lookup(name, sectional)).first;
  return found->second;
}

}  // namespace pp::dialog
