// The constants of the bend-data calculation, named for what they stand for.
// Each keeps the type its formulas use it in.
#ifndef PPDRIVER_BENDDATA_BENDCONSTANTS_H
#define PPDRIVER_BENDDATA_BENDCONSTANTS_H

namespace pp {

// The included bend angles the calculation takes, in degrees; 180 is flat.
constexpr float kLeastBendAngle = 20;
constexpr float kFlatAngle = 180;

// The die V width to thickness ratios the force factor and the material
// tables are made for; outside them the operator is warned.
constexpr double kLeastRatio = 4;
constexpr double kGreatestRatio = 20;

// The working force over the air-bending force of the formula.
constexpr double kForceMargin = 1.3;
// Coining: once the bend-to angle comes within this many degrees of the
// die's angle, or below it, the force grows by kCoiningPerDegree of the
// air-bending force for each degree.
constexpr double kCoiningReach = 0.5;
constexpr double kCoiningPerDegree = 0.1;

// Machine and tool tonnages enter the calculation ten times over, and the
// force comes out in that scale.
constexpr double kTonnageScale = 10;

// The inner-radius ratio of a flat bend, and of a grid table that gives none.
constexpr float kFlatInnerRatio = 50;

// The bed's deflection under the load per length: the loaded share of the
// machine's length counts up to kBedShareLimit, and the deflection is
// kBedDeflectionScale times the bending coefficient times the load ratio
// squared times the shape polynomial in the share squared (psi):
// 0.091 psi^4 + 0.696 psi^3 + 0.619 psi + 0.04.
constexpr double kBedShareLimit = 0.6;
constexpr double kBedDeflectionScale = 0.01;
constexpr double kBedShapePsi4 = 0.091;
constexpr double kBedShapePsi3 = 0.696;
constexpr double kBedShapePsi = 0.619;
constexpr double kBedShapeConstant = 0.04;

// The elongation check: bends flatter than kElongationCheckedUpTo degrees
// are not checked; the elongation is too large above kElongationLimit per
// cent, when the geometry closes within kElongationClosure.
constexpr float kElongationCheckedUpTo = 175;
constexpr double kElongationLimit = 50;
constexpr double kElongationClosure = 0.001;

}  // namespace pp

#endif
