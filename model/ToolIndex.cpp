#include "model/ToolIndex.h"

#include <cstring>

namespace pp {

ToolIndex::ToolIndex(const CArray<CPPTool>& tools) : m_tools(tools) {
  m_names.reserve(static_cast<size_t>(tools.GetSize()));
  for (int32_t i = 0; i < tools.GetSize(); ++i) {
    const CString name = tools[i].GetToolName();
    m_names.emplace_back(name.GetString(), static_cast<size_t>(name.GetLength()));
  }
}

const CPPTool& ToolIndex::Find(const char (&ids)[6][32], int slot) const {
  const char* key = ids[slot];
  if (m_lastTool[slot] != nullptr && std::memcmp(m_lastKey[slot], key, sizeof m_lastKey[slot]) == 0)
    return *m_lastTool[slot];
  std::memcpy(m_lastKey[slot], key, sizeof m_lastKey[slot]);
  m_lastTool[slot] = &Lookup(key);
  return *m_lastTool[slot];
}

const CPPTool& ToolIndex::Lookup(const char* key) const {
  const size_t length = strnlen(key, sizeof m_lastKey[0]);
  // Byte for byte: "d1" and "D1 " name other tools than "D1".
  for (size_t i = 0; i < m_names.size(); ++i) {
    const std::string& name = m_names[i];
    if (name.size() == length && std::memcmp(name.data(), key, length) == 0) return m_tools[static_cast<int32_t>(i)];
  }
  return m_none;
}

}  // namespace pp
