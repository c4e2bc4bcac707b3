#include "model/ToolIndex.h"

#include <cstdint>
#include <cstring>

namespace pp {

namespace {

// Whether the 32-byte slots `a` and `b` hold the same bytes, compared in four
// words in place (a call of memcmp costs more than the comparison).
bool SameSlot(const char* a, const char* b) {
  uint64_t x[4], y[4];
  std::memcpy(x, a, sizeof x);
  std::memcpy(y, b, sizeof y);
  return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

}  // namespace

ToolIndex::ToolIndex(const CArray<CPPTool>& tools) : m_tools(tools) {
  m_names.reserve(static_cast<size_t>(tools.GetSize()));
  for (int32_t i = 0; i < tools.GetSize(); ++i) {
    const CString name = tools[i].GetToolName();
    m_names.emplace_back(name.GetString(), static_cast<size_t>(name.GetLength()));
  }
}

const CPPTool& ToolIndex::Find(const char (&ids)[6][32], int slot) const {
  const char* key = ids[slot];
  static_assert(sizeof m_lastKey[0] == 32, "a tool slot is 32 bytes");
  if (m_lastTool[slot] != nullptr && SameSlot(m_lastKey[slot], key))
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
