/*
 * Derives a shape factor from half the bend's turn, raises a radius ratio too small for it, then
 * compares the outer arc with the neutral length. The raised ratio is stored before the later
 * early returns, so a caller can get false along with a changed ratio.
 */
#include "benddata/ElongationCheck.h"

#include <cmath>

#include "benddata/BendAngleConstants.h"
#include "benddata/BendConstants.h"
#include "benddata/PortableMath.h"

namespace pp {

bool ElongationTooLarge(float angle, float neutralAxis, float* innerRadius) {
  float& p = *innerRadius;
  const double q = neutralAxis;
  if (angle > kElongationCheckedUpTo) return false;
  if (p == 0 && q == 0) return false;

  // Half the bend's turn, and the bend geometry's shape factor.
  const float theta = static_cast<float>((180.0 - angle) * 0.5 * kDegree);
  const float cs = pp::maths::CosOfSingle(theta);
  const float sn = pp::maths::SinOfSingle(theta);
  // At 180 degrees theta is 0 and this would be 0/0; the limit on angle above keeps that out.
  const float mu = static_cast<float>(cs * static_cast<double>(theta) / (sn - cs * static_cast<double>(theta)));

  double tension = -1;
  if (p != 0) {
    const double ratio = q / p;
    tension = 1.0 - mu * ratio * ratio;
  }
  // Also taken for p == 0, through the starting -1. At 90 degrees mu is about 3.66, so q = 0.4
  // gives p = 0.765.
  if (tension < 0) {
    p = static_cast<float>(q * std::sqrt(static_cast<double>(mu)));
    tension = 0;
  }

  const float u = static_cast<float>((1.0 - std::sqrt(tension)) * p / cs);
  const double s = p - static_cast<double>(u) * cs + q;
  if (q == 1.0) return false;  // degenerate geometry: no verdict
  const double a = s / (1.0 - q);
  if (a == 0 || a == -1.0) return false;
  const double o = mu / ((a + 1.0) * (a + 1.0)) + 1.0;
  const float b = static_cast<float>((std::sqrt(o) - 1.0) * (1.0 / a + 1.0) * s / cs);
  const double r = 1.0 - q + static_cast<double>(b) * cs + s;

  const double neutral = theta * s + static_cast<double>(b) * sn;
  if (neutral == 0) return false;
  const double elongation = 100.0 * (theta * r - neutral) / neutral;

  const double p3 = (p + 1.0 - r) * (1.0 - cs) / cs;
  const double rr = u - p - b + r - 1.0;
  const double fc = (u + s - p) + r - b - s - 1.0;
  // Three expressions for one length: the sum is near 0 only when they agree.
  const double closure = std::fabs(fc - rr) + std::fabs(p3 - rr) + std::fabs(fc - p3);

  return elongation > kElongationLimit && closure <= kElongationClosure;
}

}  // namespace pp
