// The elementary functions of the bend-data calculation, correctly rounded:
// each returns the double nearest to the true value (ties to even), computed
// from IEEE additions, subtractions, multiplications and divisions and whole
// numbers only, never the C library's. So every build on every processor and
// every C library gives the same bits, and a program's bytes do not depend on
// whose sin or pow the platform ships. (sqrt and the basic operations are
// correctly rounded by IEEE 754 already.)
//
// Each function is correct for every argument of its type; the ranges below
// are those that jobs reach (the bend calculation's arguments come from
// single-precision inputs). NaN gives NaN, and so do the infinities for the
// angles.
#ifndef PPDRIVER_BENDDATA_PORTABLEMATH_H
#define PPDRIVER_BENDDATA_PORTABLEMATH_H

namespace pp::maths {

// sin x and tan x, x in radians, for every finite double x. The bend
// calculation takes them of half an angle in its own degree-to-radian factor:
// the sine of half the bend angle (20 to 180 degrees: 0.17453 to 1.57080),
// the sine and tangent of half the bend-to angle (the bend angle less the
// springback a table gives: 0 to 1.57080 for the angles that bend, within
// 2.97e36 for any single-precision value), and the tangent of a quarter of
// 180 less the die angle (0 to 0.78540 for die angles of 0 to 180 degrees,
// within 1.49e36 for any single-precision die angle).
double Sin(double x);
double Tan(double x);

// sin x and cos x rounded to single precision, for every single-precision x.
// The elongation check takes them of half the bend's turn: 0.043633 to
// 1.396263 for bend angles of 20 to 175 degrees.
float SinOfSingle(float x);
float CosOfSingle(float x);

// 10^x for every double x: infinity above 308.2547, gradual underflow below
// -307.6527. The bend calculation raises 10 to a table's single-precision
// value and keeps the result in single precision, which holds it (not 0, not
// infinite) for -45.15 < x < 38.53.
double TenToThe(double x);

// x^3 and x^4 for every double x, the exact product rounded once. The bed
// deflection raises psi to them: 0 to 0.36 for positive lengths, up to 5.5e98
// when a bend length or the machine's bending length is negative.
double Cube(double x);
double FourthPower(double x);

}  // namespace pp::maths

#endif
