#include "benddata/OffCentreLoad.h"

#include <cmath>

#include "benddata/BendStatus.h"

namespace pp {

int32_t ApplyOffCentre(float offset, double maxBendingLength, float minTonnage, float* force, int32_t* status) {
  const double e = std::trunc(std::fabs(2.0f * offset));
  if (maxBendingLength != 0) {
    const double scaled = *force * (maxBendingLength + e) / maxBendingLength;
    if (std::isfinite(scaled)) *force = static_cast<float>(scaled);
  }
  if (*force >= minTonnage && *status == kBendForceBelowMinTonnage) *status = kBendOk;
  // An off-centre bend on a machine without a maximum bending length keeps
  // its centred force: the operator is told, besides what the calculation said.
  return maxBendingLength == 0 && e > 0 ? kBendNoMaxBendingLength : kBendOk;
}

}  // namespace pp
