// The force correction for a bend that lies off the machine's centre.
#ifndef PPDRIVER_BENDDATA_OFFCENTRELOAD_H
#define PPDRIVER_BENDDATA_OFFCENTRELOAD_H

#include <cstdint>

namespace pp {

// Scales `*force` by (L + e) / L, with L = `maxBendingLength` (mm) and e
// twice the magnitude of `offset` (mm) cut toward zero to a whole number.
// Without a maximum bending length (0) the force stays as it is, and an
// off-centre bend (e > 0) then reports pp::kBendNoMaxBendingLength. A force
// below the machine minimum was raised to it by the calculation; when the
// force now reaches `minTonnage`, that status (pp::kBendForceBelowMinTonnage)
// is cleared.
void ApplyOffCentre(float offset, double maxBendingLength, float minTonnage, float* force, int32_t* status);

}  // namespace pp

#endif
