// The arguments the correctly rounded functions (benddata/PortableMath.h) are
// checked on, the same on every platform: a fixed pseudo-random sample per
// function (splitmix64, nothing of the standard library's distributions) and
// the edges of each function and of each of its stages. tests/maths/MathsCheck.cpp
// compares the results with MPFR on Linux; tests/benddata/PortableMathTest.cpp
// checks, on every platform, that the results on the edges and the start of
// the sample are the recorded ones, which the MPFR check confirms are the
// correctly rounded ones.
#ifndef PPDRIVER_TESTS_SUPPORT_MATHSAMPLES_H
#define PPDRIVER_TESTS_SUPPORT_MATHSAMPLES_H

#include <cstdint>
#include <vector>

#include "benddata/MathStages.h"

namespace pp::test {

struct CheckedFunction {
  maths::MathFunction function;
  const char* name;
};
// Every function of PortableMath.h.
const std::vector<CheckedFunction>& CheckedFunctions();

// The index-th argument of the function's sample: a mix of the arguments the
// bend calculation forms from single-precision inputs (see PortableMath.h)
// and of arguments from the whole range of doubles.
double SampleArgument(maths::MathFunction function, uint64_t index);

// The function of PortableMath.h at x (a single-precision one at x as float).
double PortableMathResult(maths::MathFunction function, double x);

// The function's edges: special arguments, the limits of each stage, the
// doubles nearest to multiples of pi/2, exact and halfway results, the
// thresholds of overflow and underflow.
std::vector<double> EdgeArguments(maths::MathFunction function);

// The digest of the function's results (PortableMath.h) on its edges and the
// first kDigestedSamples arguments of its sample, and the digest recorded for
// them; MathsCheck confirms the recorded one with MPFR's results.
constexpr uint64_t kDigestedSamples = 20000;
uint64_t ResultDigest(maths::MathFunction function, double (*result)(maths::MathFunction, double));
uint64_t RecordedDigest(maths::MathFunction function);

}  // namespace pp::test

#endif
