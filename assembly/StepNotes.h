// What the bend-data calculation of one step came to, beyond its depth and
// force: the remarks for the operator and why a value is missing.
#ifndef PPDRIVER_ASSEMBLY_STEPNOTES_H
#define PPDRIVER_ASSEMBLY_STEPNOTES_H

#include <cstdint>

namespace pp::assembly {

struct StepNotes {
  bool calculated = false;  // the step's bend data was calculated (Mode 0, not the program's last record)
  // The calculation's remark and the off-centre correction's, pp::BendStatus
  // codes (0: none), in the order the step's warning lists them.
  int32_t status = 0;
  int32_t offCentre = 0;
  // Why the step has no ram depth, and perhaps no force, a pp::BendStatus
  // code; 0 when both were calculated.
  int32_t missing = 0;
  bool forceCalculated = false;  // with `missing`: the force was calculated nevertheless

  bool HasWarning() const { return status != 0 || offCentre != 0; }
};

}  // namespace pp::assembly

#endif
