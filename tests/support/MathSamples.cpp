/*
 * Produces reproducible arguments for the portable maths functions and condenses their results
 * into one number per function. `EdgeArguments` lists the hard cases, `SampleArgument` derives the
 * rest from an index alone, and `ResultDigest` hashes the results of both in a fixed order. The
 * digest can then be compared with `RecordedDigest`, without storing the single results. The
 * recorded values therefore depend on every constant, list and order used here.
 */
#include "support/MathSamples.h"

#include <cstring>
#include <limits>

#include "benddata/BendAngleConstants.h"
#include "benddata/DoubleDouble.h"
#include "benddata/MathConstants.h"
#include "benddata/PortableMath.h"

namespace pp::test {

namespace {

using maths::MathFunction;

// Has no state: the same index and salt give the same bits in whatever order samples are asked
// for, and different salts give separate streams.
uint64_t SplitMix(uint64_t index, uint64_t salt) {
  uint64_t z = (index + 1) * 0x9E3779B97F4A7C15u + salt * 0xD1B54A32D192ED03u;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// The top 53 bits fit a double's significand exactly, so the result runs from 0 to 1 - 2^-53 and
// never reaches 1.
double Unit(uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1p-53; }
double Between(double low, double high, uint64_t bits) { return low + (high - low) * Unit(bits); }
float FloatBetween(float low, float high, uint64_t bits) { return static_cast<float>(Between(low, high, bits)); }

double AnyDouble(uint64_t bits) {
  // Clearing the top exponent bit turns the exponent field 0x7FF into 0x3FF, so such a value lands
  // in [1, 2) in magnitude.
  if ((bits >> 52 & 0x7FF) == 0x7FF) bits &= ~(uint64_t{1} << 62);  // no infinity, no NaN
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

float AnyFloat(uint64_t bits) {
  uint32_t word = static_cast<uint32_t>(bits >> 32);
  // The same for single precision: the field 0xFF becomes 0x7F.
  if ((word >> 23 & 0xFF) == 0xFF) word &= ~(uint32_t{1} << 30);
  float x;
  std::memcpy(&x, &word, sizeof x);
  return x;
}

// A double whose exponent is spread evenly over [low, high).
double SpreadExponent(int low, int high, uint64_t bits) {
  const int exponent = low + static_cast<int>(bits % static_cast<uint64_t>(high - low));
  // The significand comes from rehashed bits, so it is not tied to the exponent taken from `bits`
  // above.
  double x = 1 + Unit(SplitMix(bits, 7));
  for (int i = 0; i < exponent; ++i) x *= 2;
  for (int i = 0; i > exponent; --i) x *= 0.5;
  return x;
}

// Moves `steps` representable values up, or down when negative. It does not step across zero or
// stop at infinity: two steps above the largest double is a NaN, which still serves as an
// argument.
double Next(double x, int steps) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  // Positive doubles in order of their bits; negative ones the other way
  // (the bits wrap around, as two's complement does).
  bits += static_cast<uint64_t>(static_cast<int64_t>((bits >> 63) != 0 ? -steps : steps));
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

float NextFloat(float x, int steps) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits += static_cast<uint32_t>((bits >> 31) != 0 ? -steps : steps);
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

void AddAround(std::vector<double>* edges, double x, int steps) {
  for (int i = -steps; i <= steps; ++i) {
    edges->push_back(Next(x, i));
    edges->push_back(-Next(x, i));
  }
}

bool IsSingle(MathFunction f) { return maths::RoundsToSingle(f); }
// Leaves out the functions that round to single precision, so at most one of the two tests holds
// and each function takes one branch below.
bool IsAngle(MathFunction f) { return maths::IsAngleFunction(f) && !maths::RoundsToSingle(f); }

}  // namespace

const std::vector<CheckedFunction>& CheckedFunctions() {
  static const std::vector<CheckedFunction> functions = {
      {MathFunction::kSin, "Sin"},
      {MathFunction::kTan, "Tan"},
      {MathFunction::kSinOfSingle, "SinOfSingle"},
      {MathFunction::kCosOfSingle, "CosOfSingle"},
      {MathFunction::kTenToThe, "TenToThe"},
      {MathFunction::kCube, "Cube"},
      {MathFunction::kFourthPower, "FourthPower"},
  };
  return functions;
}

double PortableMathResult(MathFunction function, double x) {
  switch (function) {
    case MathFunction::kSin: return maths::Sin(x);
    case MathFunction::kTan: return maths::Tan(x);
    // The single-precision functions get the argument narrowed to float, and their result is
    // widened to double, which is exact.
    case MathFunction::kSinOfSingle: return maths::SinOfSingle(static_cast<float>(x));
    case MathFunction::kCosOfSingle: return maths::CosOfSingle(static_cast<float>(x));
    case MathFunction::kTenToThe: return maths::TenToThe(x);
    case MathFunction::kCube: return maths::Cube(x);
    case MathFunction::kFourthPower: return maths::FourthPower(x);
  }
  return 0;
}

namespace {

// Each function's own sample, whatever the order of MathFunction.
uint64_t SampleSeed(MathFunction function) {
  // These numbers select the random stream, so changing one changes that function's samples and
  // its digest.
  switch (function) {
    case MathFunction::kSin: return 1;
    case MathFunction::kTan: return 3;
    case MathFunction::kTenToThe: return 4;
    case MathFunction::kCube: return 5;
    case MathFunction::kFourthPower: return 6;
    case MathFunction::kSinOfSingle: return 7;
    case MathFunction::kCosOfSingle: return 8;
  }
  return 0;
}

}  // namespace

double SampleArgument(MathFunction function, uint64_t index) {
  const uint64_t bits = SplitMix(index, SampleSeed(function));
  // A separate stream picks the kind, so it does not correlate with the value bits. Where a switch
  // below names only two kinds, its default takes half the samples.
  const uint64_t kind = SplitMix(index, 99) % 4;
  if (IsAngle(function)) {
    switch (kind) {
      case 0:  // half a bend or bend-to angle in degrees, as the engine forms it
        return FloatBetween(-360, 540, bits) * kDegree * 0.5;
      case 1:  // the die-angle term
        return (180.0 - FloatBetween(-400, 400, bits)) * kQuarterDegree;
      case 2:  // any single-precision angle
        return AnyFloat(bits) * kDegree * 0.5;
      default:
        return (bits & 1) != 0 ? AnyDouble(bits) : Between(-7, 7, bits);
    }
  }
  if (IsSingle(function)) {
    switch (kind) {
      case 0:  // half the bend's turn, as the elongation check forms it
        // Angles from 20 to 175 give half turns from 80 down to 2.5 degrees before the conversion.
        return static_cast<float>((180.0 - FloatBetween(20, 175, bits)) * 0.5 * kDegree);
      case 1:
        return AnyFloat(bits);
      default:
        return FloatBetween(-7, 7, bits);
    }
  }
  if (function == MathFunction::kTenToThe) {
    switch (kind) {
      case 0:  // a table's single-precision value
        // Runs slightly past both ends of single precision, whose values span about 1.4e-45 to
        // 3.4e38.
        return FloatBetween(-46, 39, bits);
      case 1:
        // Likewise for double, about 4.9e-324 to 1.8e308, so overflow and underflow to zero are
        // both sampled.
        return Between(-330, 310, bits);
      case 2:
        return AnyDouble(bits);
      default:
        return (bits & 1) != 0 ? SpreadExponent(-70, 10, bits) : -SpreadExponent(-70, 10, bits);
    }
  }
  switch (kind) {  // the integer powers
    case 0: {  // psi of the bed deflection
      const double share = FloatBetween(0, 0.6f, bits);
      // The square is exact: two 24-bit significands multiply to at most 48 bits, and a double
      // holds 53.
      return share * share;
    }
    case 1:
      return AnyDouble(bits);
    default:
      // Exponents run from -1100 to 1023. The lowest ones underflow to zero while being halved,
      // and the powers of large values overflow.
      return (bits & 1) != 0 ? SpreadExponent(-1100, 1024, bits) : -SpreadExponent(-1100, 1024, bits);
  }
}

std::vector<double> EdgeArguments(MathFunction function) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  std::vector<double> edges = {0.0, -0.0, kInfinity, -kInfinity, std::numeric_limits<double>::quiet_NaN(), 1, -1, 0.5};
  AddAround(&edges, 0x1p-1074, 2);
  AddAround(&edges, 0x1p-1022, 2);
  AddAround(&edges, std::numeric_limits<double>::max(), 2);
  if (IsAngle(function)) {
    AddAround(&edges, 0x1p-27, 3);  // the tiny angles
    AddAround(&edges, 0.78, 3);     // reduced or not
    AddAround(&edges, maths::kHalfPiDD.hi / 2, 3);
    // The doubles nearest to multiples of pi/2, and the one closest of all
    // (its distance is about 2^-61).
    for (double k = 1; k <= 400; ++k) AddAround(&edges, maths::Multiply(maths::kHalfPiDD, k).hi, 2);
    // Takes nine multiples, 2^20, 2^24 and so on to 2^52, where reducing the angle cancels ever
    // more leading digits.
    for (double k = 0x1p20; k <= 0x1p52; k *= 16) AddAround(&edges, maths::Multiply(maths::kHalfPiDD, k).hi, 1);
    // The integer is below 2^53 and the factor is a power of two, so the product is exact and hits
    // the intended double.
    AddAround(&edges, 6381956970095103.0 * 0x1p797, 2);
    AddAround(&edges, 0x1p1023, 1);
    AddAround(&edges, 1e22, 1);
    AddAround(&edges, static_cast<double>(std::numeric_limits<float>::max()) * kDegree * 0.5, 1);
    AddAround(&edges, 90 * kDegree, 2);
  }
  if (IsSingle(function)) {
    // Starts afresh because neighbouring doubles would mostly collapse to the same float when
    // narrowed; the neighbours here are single-precision steps.
    edges.clear();
    for (float x : {0.0f, -0.0f, 0x1p-149f, 0x1p-126f, 0x1p-27f, 0x1p-12f, 1.0f, std::numeric_limits<float>::max(),
                    static_cast<float>((180.0 - 175.0f) * 0.5 * kDegree),
                    static_cast<float>((180.0 - 20.0f) * 0.5 * kDegree)}) {
      for (int i = -3; i <= 3; ++i) {
        edges.push_back(NextFloat(x, i));
        edges.push_back(-NextFloat(x, i));
      }
    }
    for (double k = 1; k <= 200; ++k) {
      const float nearest = static_cast<float>(maths::Multiply(maths::kHalfPiDD, k).hi);
      for (int i = -2; i <= 2; ++i) edges.push_back(NextFloat(nearest, i));
    }
    // Puts back the special values that the clearing removed.
    edges.push_back(kInfinity);
    edges.push_back(std::numeric_limits<double>::quiet_NaN());
  }
  if (function == MathFunction::kTenToThe) {
    for (int n = -330; n <= 330; ++n) edges.push_back(n);  // 10^23 lies halfway between two doubles
    // Here 10^x differs from 1 by less than half a unit in the last place, so the nearest double
    // is 1 itself.
    AddAround(&edges, 0x1p-60, 3);
    AddAround(&edges, 400, 2);
    AddAround(&edges, 307, 2);
    AddAround(&edges, 308.25471555991675, 4);   // log10 of the largest double
    AddAround(&edges, -307.65265556858878, 4);  // of the smallest normal one
    AddAround(&edges, -323.30621534311580, 4);  // of the smallest subnormal
    AddAround(&edges, -323.60724533877976, 4);  // of half of it
    AddAround(&edges, 23, 2);
  }
  if (function == MathFunction::kCube) {
    AddAround(&edges, 0x1p-250, 2);
    AddAround(&edges, 0x1p300, 2);
    AddAround(&edges, 0x1.428a2f98d728bp+341, 3);  // cube root of 2^1024
    AddAround(&edges, 0x1.428a2f98d728bp-341, 3);  // of 2^-1022
    AddAround(&edges, 0x1.965fea53d6e3dp-359, 3);  // of 2^-1075
    // Each is odd with a cube between 2^53 and 2^54, where doubles are 2 apart, so the odd cube is
    // an exact tie. Zero steps are used because only the integer itself gives that tie.
    for (double m : {208065.0, 208067.0, 230001.0, 262143.0}) AddAround(&edges, m, 0);  // cubes halfway
  }
  if (function == MathFunction::kFourthPower) {
    AddAround(&edges, 0x1p-200, 2);
    AddAround(&edges, 0x1p200, 2);
    AddAround(&edges, 0x1p256, 3);                 // fourth root of 2^1024
    AddAround(&edges, 0x1.6a09e667f3bcdp-256, 3);  // of 2^-1022
    AddAround(&edges, 0x1.6a09e667f3bcdp-269, 3);  // of 2^-1074
    // The same tie for fourth powers: 9743^4 is just above 2^53 and 11585^4 just below 2^54.
    for (double m : {9743.0, 9745.0, 10001.0, 11585.0}) AddAround(&edges, m, 0);  // fourth powers halfway
  }
  return edges;
}

uint64_t ResultDigest(MathFunction function, double (*result)(MathFunction, double)) {
  uint64_t digest = 0xCBF29CE484222325u;  // FNV-1a
  const auto add = [&digest](double value) {
    // The sign and payload of a NaN may differ between processors, so one pattern stands for all.
    // Other values go in by their bits, which keeps 0.0 and -0.0 apart.
    uint64_t bits = 0x7FF8000000000000u;  // every NaN alike
    if (value == value) std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) {
      // Shifting takes the bytes from low to high whatever the machine's byte order, so the digest
      // is the same everywhere.
      digest ^= (bits >> (8 * i)) & 0xFF;
      digest *= 0x100000001B3u;
    }
  };
  for (double x : EdgeArguments(function)) add(result(function, x));
  for (uint64_t i = 0; i < kDigestedSamples; ++i) add(result(function, SampleArgument(function, i)));
  return digest;
}

// Each value holds only for the present edge list, seeds, sample count and hashing order; a change
// to any of these alters the digest even if the maths stays the same.
uint64_t RecordedDigest(MathFunction function) {
  switch (function) {
    case MathFunction::kSin: return 956372264709221639u;
    case MathFunction::kTan: return 13751683483595729363u;
    case MathFunction::kSinOfSingle: return 17956234477329892721u;
    case MathFunction::kCosOfSingle: return 16123872480157834802u;
    case MathFunction::kTenToThe: return 390777801130136229u;
    case MathFunction::kCube: return 11033102111461591152u;
    case MathFunction::kFourthPower: return 8799215656236612750u;
  }
  return 0;
}

}  // namespace pp::test
