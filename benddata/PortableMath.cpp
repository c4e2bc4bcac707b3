/*
 * Sends each function through the quick stage and turns to the slower careful stage only when the
 * first cannot settle the rounding.
 */
#include "benddata/PortableMath.h"

#include "benddata/MathStages.h"

namespace pp::maths {

namespace {

double CorrectlyRounded(MathFunction function, double x) {
  double result;
  // Has to come first: it also answers NaN and the infinities, which therefore never reach
  // CarefulStage from here.
  if (QuickStage(function, x, &result)) return result;
  bool decided;
  return CarefulStage(function, x, &decided);
}

}  // namespace

double Sin(double x) { return CorrectlyRounded(MathFunction::kSin, x); }
double Tan(double x) { return CorrectlyRounded(MathFunction::kTan, x); }
// The stages already round to single precision, so the cast is exact.
float SinOfSingle(float x) { return static_cast<float>(CorrectlyRounded(MathFunction::kSinOfSingle, x)); }
float CosOfSingle(float x) { return static_cast<float>(CorrectlyRounded(MathFunction::kCosOfSingle, x)); }
double TenToThe(double x) { return CorrectlyRounded(MathFunction::kTenToThe, x); }
double Cube(double x) { return CorrectlyRounded(MathFunction::kCube, x); }
double FourthPower(double x) { return CorrectlyRounded(MathFunction::kFourthPower, x); }

}  // namespace pp::maths
