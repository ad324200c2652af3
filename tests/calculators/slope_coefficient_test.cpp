#include "calculators/slope_coefficient.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace windload {
namespace {

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// The nearest 32-bit real to π gives the same stored factor as the wind force
// calculator's π one unit lower.
TEST(SlopeCoefficient, RadianFactorIsStoredAs32Bits) {
  EXPECT_EQ(bits(slope_radian_factor()), 0x3C8EFA35u);
}

TEST(SlopeCoefficient, StoredAngleAndCoefficient) {
  struct Case {
    float degrees, minutes, seconds;
    std::uint32_t decimal_angle;  // bit patterns of the stored values
    std::uint32_t coefficient;
  };
  const Case cases[] = {
      {30, 0, 0, 0x41F00000u, 0x3F93CD3Au},   // 30, 1.15470052
      {26, 33, 54, 0x41D4851Fu, 0x3F8F1BB9u},  // 26.565, 1.11803353
      {45, 0, 0, 0x42340000u, 0x3FB504F3u},   // 45, 1.41421354
      {60, 0, 0, 0x42700000u, 0x40000000u},   // 60, 2
      {10, 20, 30, 0x41257777u, 0x3F821D1Du},  // 10.3416662, 1.01651347
      {0, 90, 0, 0x3FC00000u, 0x3F800B3Cu},   // 1.5, 1.00034285
      {0, 0, 0, 0x00000000u, 0x3F800000u},    // 0, 1
      {-30, 0, 0, 0xC1F00000u, 0x3F93CD3Au},  // -30, as 30°
      {89, 0, 0, 0x42B20000u, 0x426531D1u},   // 89, 57.2986488
  };
  const float factor = slope_radian_factor();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << "° " << c.minutes << "' " << c.seconds << "\"");
    const SlopeResult result = slope_coefficient(c.degrees, c.minutes, c.seconds, factor);
    EXPECT_EQ(bits(result.decimal_angle), c.decimal_angle);
    EXPECT_EQ(bits(result.coefficient), c.coefficient);
  }
}

// θ lies just below π/2, so the tangent is large but finite.
TEST(SlopeCoefficient, RightAngleGivesAHugeFiniteCoefficient) {
  const SlopeResult result = slope_coefficient(90, 0, 0, slope_radian_factor());
  EXPECT_NEAR(result.coefficient, 8.2e7f, 0.05e7f);
}

// The decimal angle may round past the largest 32-bit real while θ, taken
// before that rounding, stays finite.
TEST(SlopeCoefficient, DecimalAngleOverflowsWhenStored) {
  const SlopeResult result = slope_coefficient(3.4e38f, 3.4e38f, 0, slope_radian_factor());
  EXPECT_TRUE(std::isinf(result.decimal_angle));
  EXPECT_TRUE(std::isfinite(result.coefficient));
}

}  // namespace
}  // namespace windload
