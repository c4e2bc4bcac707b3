// The force correction for a bend that lies off the machine's centre.
#ifndef PPDRIVER_BENDDATA_OFFCENTRELOAD_H
#define PPDRIVER_BENDDATA_OFFCENTRELOAD_H

#include <cstdint>

namespace pp {

// Scales `*force` by (L + e) / L, with L = `maxBendingLength` (mm) and e
// twice the magnitude of `offset` (mm) cut toward zero to a whole number. A
// force below the machine minimum was raised to it by the calculation; when
// the force now reaches `minTonnage`, that status
// (pp::kBendForceBelowMinTonnage) is cleared. Every other status stays.
// Returns the correction's own remark: pp::kBendNoMaxBendingLength for an
// off-centre bend (e > 0) on a machine without a maximum bending length (0),
// whose force then stays as it is; pp::kBendOk otherwise. The step's warning
// shows it beside the status, so neither hides the other.
int32_t ApplyOffCentre(float offset, double maxBendingLength, float minTonnage, float* force, int32_t* status);

}  // namespace pp

#endif
