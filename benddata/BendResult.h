// What the bend-data calculation delivers for a step.
#ifndef PPDRIVER_BENDDATA_BENDRESULT_H
#define PPDRIVER_BENDDATA_BENDRESULT_H

#include <cstdint>

struct BendResult {
  float Depth = 0;  // ram depth of the air bend, mm (stored negated in the step's Y1 and Y2)
  float Force = 0;  // bending force, in the tonnage x 10 scale
  // Why the calculation stopped short of a depth (a pp::BendStatus code):
  // Depth is then 0, and so is Force unless the code is
  // pp::kBendAngleOutOfRange. 0 when both were calculated.
  int32_t Missing = 0;
};

#endif
