// The engine's record of its table file: which material's tables it holds,
// and the inputs of its last force calculation.
#ifndef PPDRIVER_BENDDATA_CPPTABLEFILE_H
#define PPDRIVER_BENDDATA_CPPTABLEFILE_H

#include <cstdint>

class CPPTableFile {
 public:
  virtual ~CPPTableFile();

  int32_t LoadedMaterial = 0;  // 0: none, the tables are empty
  float Thickness = 0;         // of the last force calculation
  float VWidth = 0;
  float Tensile = 0;
};

#endif
