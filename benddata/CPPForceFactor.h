// The force factor C of the air-bending force formula as a function of the
// die V width to thickness ratio, from an 11-point table.
#ifndef PPDRIVER_BENDDATA_CPPFORCEFACTOR_H
#define PPDRIVER_BENDDATA_CPPFORCEFACTOR_H

#include <cstdint>

class CPPForceFactor {
 public:
  static constexpr int32_t kPoints = 11;

  // Fills the table.
  CPPForceFactor();

  // The factor for thickness `thickness` and die V width `vWidth`; worked out
  // again only when one of them differs from the previous call. `thickness`
  // must not be 0.
  float Get(float thickness, float vWidth);

  // The factor for a V/t ratio: linear between the two table points around
  // it; below the first point (2.5) the first value, from the last point (30)
  // on the last value.
  float ForRatio(double ratio) const;

 private:
  float m_Factor = 0;
  float m_Ratios[kPoints];
  float m_Factors[kPoints];
  float m_Thickness = 0;
  float m_VWidth = 0;
};

#endif
