// The engine's angle tables of the loaded material.
#ifndef PPDRIVER_BENDDATA_CPPANGLETABLES_H
#define PPDRIVER_BENDDATA_CPPANGLETABLES_H

#include "benddata/CPPBendTable.h"

class CPPAngleTables {
 public:
  virtual ~CPPAngleTables();

  CPPBendTable Springback;   // table 1: springback angle, degrees (always a polynomial)
  CPPBendTable NeutralAxis;  // table 2: neutral-axis factor
};

#endif
