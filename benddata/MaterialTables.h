// The four tables of one material, as its table file holds them, and which
// material they are.
#ifndef PPDRIVER_BENDDATA_MATERIALTABLES_H
#define PPDRIVER_BENDDATA_MATERIALTABLES_H

#include <cstdint>

#include "benddata/CPPBendTable.h"

struct MaterialTables {
  int32_t material = 0;      // 1 to 4; 0: none, and the tables are empty
  CPPBendTable Springback;   // table 1: springback angle, degrees (always a polynomial)
  CPPBendTable NeutralAxis;  // table 2: neutral-axis factor
  CPPBendTable InnerRadius;  // table 3: inner-radius ratio
  CPPBendTable RadiusTerm;   // table 4: radius term of the depth
};

#endif
