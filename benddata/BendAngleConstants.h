// The degree-to-radian factor of the bend-data calculation: 3.14159/180, not
// the exact pi/180. Every angle of the calculation is converted with it.
#ifndef PPDRIVER_BENDDATA_BENDANGLECONSTANTS_H
#define PPDRIVER_BENDDATA_BENDANGLECONSTANTS_H

namespace pp {

constexpr double kDegree = 0.01745327777777778;
constexpr double kQuarterDegree = 0.004363319444444444;  // kDegree / 4

}  // namespace pp

#endif
