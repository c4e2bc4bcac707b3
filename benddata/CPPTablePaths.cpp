/*
 * Builds all the table paths whenever the folder is set, so a lookup only checks the number and
 * indexes.
 */
#include "benddata/CPPTablePaths.h"

#include "platform/Path.h"

CPPTablePaths::CPPTablePaths() { SetFolder("c:"); }

void CPPTablePaths::SetFolder(const CString& folder) {
  static const char* const kNames[kMaterials] = {"f_1", "f_2", "f_3", "f_4"};
  for (int32_t i = 0; i < kMaterials; ++i) m_Paths[i] = pp::path::Join(folder, kNames[i]);
}

const CString& CPPTablePaths::GetPath(int32_t material) const {
  // Static, so the returned reference outlives the call.
  static const CString kNone;
  if (material < 1 || material > kMaterials) return kNone;
  return m_Paths[material - 1];
}
