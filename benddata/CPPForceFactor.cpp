/*
 * Interpolates the force factor in a fixed table and keeps the last result, so repeated calls with
 * one thickness and width skip the search.
 */
#include "benddata/CPPForceFactor.h"

CPPForceFactor::CPPForceFactor()
    : m_Ratios{2.5f, 5.0f, 6.2f, 7.5f, 8.75f, 10.0f, 12.5f, 15.0f, 20.0f, 25.0f, 30.0f},
      m_Factors{1.59f, 1.44f, 1.40f, 1.34f, 1.30f, 1.27f, 1.23f, 1.21f, 1.19f, 1.18f, 1.165f} {}

float CPPForceFactor::Get(float thickness, float vWidth) {
  // Both remembered inputs start at 0 and thickness must not be 0, so the first call computes.
  if (thickness != m_Thickness || vWidth != m_VWidth) {
    m_Factor = ForRatio(static_cast<double>(vWidth) / thickness);
    m_Thickness = thickness;
    m_VWidth = vWidth;
  }
  return m_Factor;
}

float CPPForceFactor::ForRatio(double ratio) const {
  // The first point whose ratio exceeds `ratio`, and the one before it.
  int32_t above = 0;
  while (above < kPoints && !(m_Ratios[above] > ratio)) ++above;
  if (above == 0) return m_Factors[0];
  // A NaN ratio ends here too, as no table point compares greater.
  if (above == kPoints) return m_Factors[kPoints - 1];
  const double lo = m_Ratios[above - 1];
  const double hi = m_Ratios[above];
  // Ratio 8 lies between 7.5 and 8.75: weight 0.4, factor 1.34 - 0.4 * 0.04 = 1.324.
  const float weight = static_cast<float>((ratio - lo) / (hi - lo));
  return static_cast<float>(m_Factors[above - 1] + weight * (static_cast<double>(m_Factors[above]) - m_Factors[above - 1]));
}
