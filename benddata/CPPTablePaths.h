// Where the four table files of the materials lie: f_1 .. f_4 in the table folder.
#ifndef PPDRIVER_BENDDATA_CPPTABLEPATHS_H
#define PPDRIVER_BENDDATA_CPPTABLEPATHS_H

#include <cstdint>

#include "ppdriver/CString.h"

class CPPTablePaths {
 public:
  static constexpr int32_t kMaterials = 4;

  // Starts with the folder "c:".
  CPPTablePaths();

  // Path n becomes `folder` joined with "f_n"; the folder may be of any length.
  void SetFolder(const CString& folder);
  // Path of material 1..4; an empty text for any other number.
  const CString& GetPath(int32_t material) const;

 private:
  CString m_Paths[kMaterials];
};

#endif
