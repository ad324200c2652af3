#include "calculators/wind_force_coefficient.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace windload {
namespace {

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

TEST(WindForceCoefficient, RadianFactorIsStoredAs32Bits) {
  EXPECT_EQ(bits(wind_force_radian_factor()), 0x3C8EFA35u);
}

// The stored C, bit for bit: formulas 2 and 3 come out one unit lower or
// higher when the chain is rounded to 32 bits on the way, formulas 1 and 2
// when 1.3 is taken exactly instead of as its 32-bit constant.
TEST(WindForceCoefficient, StoredValuesOfTheFormulas) {
  struct Case {
    std::int32_t formula;
    float angle;
    std::uint32_t stored;  // bit pattern of C
  };
  const Case cases[] = {
      {1, 30.0f, 0x3F0CCCCCu},   // 0.54999995
      {2, 45.0f, 0x3ED6A677u},   // 0.41923878
      {3, 60.0f, 0x3E3258D4u},   // 0.17416698
      {1, -30.0f, 0xBF400000u},  // -0.75
      {3, 0.0f, 0x3FA66666u},    // 1.29999995, the 32-bit 1.3
      {1, 90.0f, 0x3F999999u},   // 1.2 less one unit
  };
  const float factor = wind_force_radian_factor();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "formula " << c.formula << ", angle " << c.angle);
    EXPECT_EQ(bits(wind_force_coefficient(c.formula, c.angle, factor)), c.stored);
  }
}

TEST(WindForceCoefficient, AngleBeyondAQuarterTurnHasTheSineOfItsSupplement) {
  const float factor = wind_force_radian_factor();
  EXPECT_EQ(bits(wind_force_coefficient(1, 120.0f, factor)),
            bits(wind_force_coefficient(1, 60.0f, factor)));
}

// The radian factor puts 90° just below π/2, so 1.3 − 1.3·sin θ stays a tiny
// positive value instead of 0.
TEST(WindForceCoefficient, Formula3AtRightAngleIsTinyAndPositive) {
  const float c = wind_force_coefficient(3, 90.0f, wind_force_radian_factor());
  EXPECT_GT(c, 0.0f);
  EXPECT_LT(c, 1e-12f);
}

}  // namespace
}  // namespace windload
