// The job's tools by name for one pass over a program's steps: the names
// taken once from the job, so that the steps' tool slots are looked up
// without copying a name or a tool per step. Lives no longer than that pass;
// the job's tools do not change meanwhile.
#ifndef PPDRIVER_MODEL_TOOLINDEX_H
#define PPDRIVER_MODEL_TOOLINDEX_H

#include <string>
#include <vector>

#include "ppdriver/CPPTool.h"
#include "ppdriver/CArray.h"

namespace pp {

class ToolIndex {
 public:
  explicit ToolIndex(const CArray<CPPTool>& tools);
  ToolIndex(const ToolIndex&) = delete;
  ToolIndex& operator=(const ToolIndex&) = delete;

  // The first tool named exactly like slot `slot` of `ids` (up to its
  // terminator or the end of the slot); a default tool when there is none.
  const CPPTool& Find(const char (&ids)[6][32], int slot) const;

 private:
  const CPPTool& Lookup(const char* key) const;  // `key`: one slot of 32 bytes

  const CArray<CPPTool>& m_tools;
  std::vector<std::string> m_names;  // of m_tools, in order
  CPPTool m_none;
  // The last slot looked up and its tool: neighbouring steps mostly name
  // the same tools.
  mutable char m_lastKey[6][32] = {};
  mutable const CPPTool* m_lastTool[6] = {};
};

}  // namespace pp

#endif
