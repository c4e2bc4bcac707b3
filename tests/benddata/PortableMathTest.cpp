// The correctly rounded functions give the same bits on every platform: the
// results on each function's edges and the start of its fixed sample are the
// recorded ones, which tests/maths/MathsCheck.cpp confirms are MPFR's
// correctly rounded results. This test runs in the Linux and in the Windows
// build (under Wine), for the functions and for their careful stage alone.
// Below it, the exact arithmetic the careful stage rests on.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "benddata/CorrectRounding.h"
#include "benddata/MathStages.h"
#include "benddata/WideNatural.h"
#include "support/MathSamples.h"

namespace {

using pp::maths::MathFunction;
using pp::maths::WideNatural;

double CarefulOnly(MathFunction function, double x) {
  bool decided;
  return pp::maths::CarefulStage(function, x, &decided);
}

TEST(PortableMath, GiveTheRecordedCorrectlyRoundedResults) {
  for (const pp::test::CheckedFunction& f : pp::test::CheckedFunctions()) {
    EXPECT_EQ(pp::test::RecordedDigest(f.function), pp::test::ResultDigest(f.function, pp::test::PortableMathResult)) << f.name;
    EXPECT_EQ(pp::test::RecordedDigest(f.function), pp::test::ResultDigest(f.function, CarefulOnly))
        << f.name << ", careful stage alone";
  }
}

uint64_t SplitMix(uint64_t* state) {
  uint64_t z = (*state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// A number of `limbs` random 32-bit limbs, its top limb often small or
// all ones (the cases long division gets wrong).
WideNatural RandomNatural(uint64_t* state, int limbs) {
  uint32_t words[16];
  for (int i = 0; i < limbs; ++i) words[i] = static_cast<uint32_t>(SplitMix(state));
  const uint64_t shape = SplitMix(state) % 4;
  if (shape == 1) words[0] = 0xFFFFFFFFu;
  if (shape == 2) words[0] &= 0xFF;
  if (shape == 3 && limbs > 1) words[1] = 0;
  return WideNatural::FromWords(words, limbs);
}

TEST(WideNatural, QuotientRebuildsTheDividend) {
  uint64_t state = 28;
  for (int i = 0; i < 20000; ++i) {
    const WideNatural a = RandomNatural(&state, 1 + static_cast<int>(SplitMix(&state) % 16));
    WideNatural b = RandomNatural(&state, 1 + static_cast<int>(SplitMix(&state) % 8));
    if (b.IsZero()) b = WideNatural(7);
    const WideNatural q = WideNatural::Quotient(a, b);
    const WideNatural product = q * b;
    ASSERT_FALSE(a < product) << "quotient too large, case " << i;
    ASSERT_TRUE(a - product < b) << "quotient too small, case " << i;
    // Shifting there and back, and splitting at a bit, give the number back.
    const int bits = static_cast<int>(SplitMix(&state) % 200);
    ASSERT_TRUE((a << bits) >> bits == a) << "case " << i;
    ASSERT_TRUE(((a >> bits) << bits) + a.LowBits(bits) == a) << "case " << i;
  }
}

TEST(CorrectRounding, RoundsToNearestTiesToEvenWithGradualUnderflow) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    uint64_t n;
    int exponent;
    bool single;
    double expected;
  };
  const Case cases[] = {
      {"exact", (uint64_t{1} << 53) - 1, 0, false, 0x1.fffffffffffffp52},
      {"halfway, to the even below", (uint64_t{1} << 53) + 1, 0, false, 0x1p53},
      {"halfway, to the even above", (uint64_t{1} << 53) + 3, 0, false, 0x1.0000000000002p53},
      {"above halfway", (uint64_t{1} << 54) + 3, 0, false, 0x1.0000000000001p54},
      {"the largest double", (uint64_t{1} << 53) - 1, 971, false, std::numeric_limits<double>::max()},
      {"rounds up beyond it", (uint64_t{1} << 54) - 1, 970, false, kInfinity},
      {"three quarters of the smallest", 3, -1076, false, 0x1p-1074},
      {"half the smallest: to 0", 1, -1075, false, 0},
      {"one and a half of the smallest: to 2", 3, -1075, false, 0x1p-1073},
      {"below half the smallest", 1, -1076, false, 0},
      {"subnormal, halfway to the even below", 513, -1075, false, 0x1p-1066},
      {"subnormal, halfway to the even above", 515, -1075, false, 0x1.02p-1066},
      {"single: halfway, to the even below", (1u << 24) + 1, 0, true, 0x1p24},
      {"single: the smallest", 3, -151, true, 0x1p-149},
      {"single: half the smallest", 1, -150, true, 0},
      {"single: beyond the largest", (1u << 25) - 1, 103, true, kInfinity},
      {"single: the largest", (1u << 24) - 1, 104, true, static_cast<double>(std::numeric_limits<float>::max())},
  };
  for (const Case& c : cases) {
    const double got = pp::maths::RoundToFormat(WideNatural(c.n), c.exponent,
                                                c.single ? pp::maths::kSingleFormat : pp::maths::kDoubleFormat);
    EXPECT_EQ(c.expected, got) << c.what;
  }
}

}  // namespace
