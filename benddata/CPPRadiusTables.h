// The engine's radius tables of the loaded material.
#ifndef PPDRIVER_BENDDATA_CPPRADIUSTABLES_H
#define PPDRIVER_BENDDATA_CPPRADIUSTABLES_H

#include "benddata/CPPBendTable.h"

class CPPRadiusTables {
 public:
  virtual ~CPPRadiusTables();

  CPPBendTable InnerRadius;  // table 3: inner-radius ratio
  CPPBendTable RadiusTerm;   // table 4: radius term of the depth
};

#endif
