/*
 * Pins down how `TruncateDecimals` cuts a float to 0 to 4 decimals: scale up, drop the fraction
 * toward zero, multiply by the inverse constant. Results are compared exactly as doubles, so the
 * last bit counts. Other decimal counts, large values, infinities and NaN are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ppdriver/TruncateDecimals.h"

namespace {

TEST(TruncateDecimals, CutsTowardZeroAndMultipliesByTheInverse) {
  struct Case {
    float value;
    int32_t decimals;
    double expected;  // the whole number times the inverse constant, as the cut forms it
  };
  // The scaling needs double precision: 5.6f times 100 is about 559.99999 and cuts to 559, while a
  // float product would round to 560.
  const Case cases[] = {
      {12.9f, 0, 12.0},
      {-12.9f, 0, -12.0},
      {2.349f, 2, 234 * 0.01},
      {-2.349f, 2, -234 * 0.01},
      {5.678f, 2, 567 * 0.01},
      {-5.678f, 2, -567 * 0.01},
      {5.6f, 2, 559 * 0.01},  // 5.6f is 5.59999990463
      {1.2345f, 3, 1234 * 0.001},
      {0.129f, 2, 12 * 0.01},  // 0.129f lies just below 0.129
      {39.37f, 1, 393 * 0.1},
      {0.3f, 1, 0.30000000000000004},  // 3 x 0.1, not 3 / 10
      {1.23456f, 4, 12345 * 0.0001},
      {0.00009f, 4, 0.0},
      {5.0f, 1, 50 * 0.1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TruncateDecimals(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
  }
  // Narrowing to float drops the last-bit excess of 3 x 0.1.
  EXPECT_EQ(static_cast<float>(TruncateDecimals(0.3f, 1)), 0.3f);
  EXPECT_EQ(static_cast<float>(TruncateDecimals(39.37f, 1)), 39.3f);
}

TEST(TruncateDecimals, OtherDecimalCountsReturnTheValueUnchanged) {
  // 5 and -1 lie just outside the range; the minimum cannot even be negated in 32 bits.
  for (int32_t decimals : {5, -1, 100, std::numeric_limits<int32_t>::min()}) {
    EXPECT_EQ(TruncateDecimals(1.23456789f, decimals), static_cast<double>(1.23456789f)) << decimals;
    EXPECT_EQ(TruncateDecimals(-7.77f, decimals), static_cast<double>(-7.77f)) << decimals;
  }
}

TEST(TruncateDecimals, ValuesBeyondThe32BitRangeAreStillCutTowardZero) {
  EXPECT_EQ(TruncateDecimals(3.0e9f, 0), 3.0e9);
  EXPECT_EQ(TruncateDecimals(-3.0e9f, 0), -3.0e9);
  // Scaled by 10000 this is 1.0e10, far above 2147483647.
  EXPECT_EQ(TruncateDecimals(1.0e6f, 4), 1.0e10 * 0.0001);
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(TruncateDecimals(inf, 2), std::numeric_limits<double>::infinity());
  EXPECT_EQ(TruncateDecimals(-inf, 0), -std::numeric_limits<double>::infinity());
  // NaN equals nothing, itself included.
  EXPECT_TRUE(std::isnan(TruncateDecimals(std::numeric_limits<float>::quiet_NaN(), 3)));
}

}  // namespace
