// What the bend-data calculation delivers for a step.
#ifndef PPDRIVER_BENDDATA_BENDRESULT_H
#define PPDRIVER_BENDDATA_BENDRESULT_H

struct BendResult {
  float Depth = 0;  // ram depth of the air bend, mm (stored negated in the step's Y1 and Y2)
  float Force = 0;  // bending force, in the tonnage x 10 scale
};

#endif
