// The elementary functions of the bend-data calculation, correctly rounded:
// each returns the double nearest to the true value (ties to even), computed
// from IEEE additions, subtractions, multiplications and divisions and whole
// numbers only, never the C library's. So every build on every processor and
// every C library gives the same bits, and a program's bytes do not depend on
// whose sin or pow the platform ships. (sqrt and the basic operations are
// correctly rounded by IEEE 754 already.)
//
// Each function is correct for every double; the ranges below are those that
// jobs reach (the bend calculation's arguments come from single-precision
// inputs). NaN gives NaN, and so do the infinities for the angles.
#ifndef PPDRIVER_BENDDATA_PORTABLEMATH_H
#define PPDRIVER_BENDDATA_PORTABLEMATH_H

namespace pp::maths {

// sin x, cos x and tan x, x in radians, for every finite double x. The bend
// calculation takes them of half an angle in its degree-to-radian factor:
// 0.0436 to 1.571 for bend angles of 5 to 180 degrees, within 2.97e36 for any
// single-precision bend-to angle, within 1.49e36 for the die-angle term.
double Sin(double x);
double Cos(double x);
double Tan(double x);

// sin x and cos x rounded to single precision, for every single-precision x:
// the elongation check takes them of half the bend's turn, 0.04363 to 1.39627
// for bend angles of 20 to 175 degrees.
float SinOfSingle(float x);
float CosOfSingle(float x);

// 10^x for every double x: infinity above about 308.25, gradual underflow
// below -307.65. The bend calculation raises 10 to a table's single-precision
// value; only -45.2 < x < 38.6 gives a value single precision can hold.
double TenToThe(double x);

// x^3 and x^4 for every double x, the exact product rounded once. The bed
// deflection raises psi in [0, 0.36] (in [0, 5.4e98] for negative lengths).
double Cube(double x);
double FourthPower(double x);

}  // namespace pp::maths

#endif
