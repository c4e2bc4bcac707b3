#include "benddata/OffCentreLoad.h"

#include <cmath>

#include "benddata/BendStatus.h"

namespace pp {

void ApplyOffCentre(float offset, double maxBendingLength, float minTonnage, float* force, int32_t* status) {
  const double e = std::trunc(std::fabs(2.0f * offset));
  if (maxBendingLength != 0) {
    const double scaled = *force * (maxBendingLength + e) / maxBendingLength;
    if (std::isfinite(scaled)) *force = static_cast<float>(scaled);
  }
  if (*force >= minTonnage && *status == kBendForceBelowMinTonnage) *status = kBendOk;
}

}  // namespace pp
