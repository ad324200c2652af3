#include "velocity_pressure/velocity_pressure.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "arithmetic/extended.h"

namespace windload {
namespace {

// Every 32-bit real is singled out by nine significant digits, so each expected
// value below is the exact stored q; EXPECT_EQ on the bit patterns keeps a
// one-unit difference in the last place from passing unnoticed.
struct Case {
  float h;
  float q;
};
void PrintTo(const Case& c, std::ostream* out) { *out << "h=" << c.h; }

class VelocityPressureTest : public ::testing::TestWithParam<Case> {};

TEST_P(VelocityPressureTest, GivesTheStoredValue) {
  const Case c = GetParam();
  EXPECT_EQ(std::bit_cast<std::uint32_t>(velocity_pressure(c.h)), std::bit_cast<std::uint32_t>(c.q))
      << "h = " << c.h << ": got " << velocity_pressure(c.h) << ", expected " << c.q;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, VelocityPressureTest,
    ::testing::Values(Case{1.0f, 60.0f}, Case{2.0f, 84.8528137f}, Case{3.0f, 103.923050f},
                      Case{10.0f, 189.736664f}, Case{16.0f, 240.0f}, Case{17.0f, 243.665176f},
                      Case{23.0f, 262.792664f}, Case{100.0f, 379.473328f},
                      Case{200.0f, 451.272369f},
                      // Whole fourth roots above the threshold are exact.
                      Case{81.0f, 360.0f}, Case{256.0f, 480.0f}),
    [](const auto& info) { return "h" + std::to_string(static_cast<int>(info.param.h)) + "m"; });

// Above 16 m the fourth root is the square root of the stored √h; the direct
// power of h, rounded once, comes out one unit in the last place lower at 23 m.
TEST(VelocityPressure, FourthRootIsTakenOfTheStoredSquareRoot) {
  const float direct = store(120.0L * std::pow(static_cast<Extended>(23.0f), 0.25L));
  EXPECT_EQ(direct, 262.792633f);
  EXPECT_NE(velocity_pressure(23.0f), direct);
  EXPECT_EQ(velocity_pressure(23.0f), std::nextafter(direct, 1000.0f));
}

// The steps in extended precision, stored in 32 bits where they name it.
float extended_velocity_pressure(float h) {
  const float s = store(std::sqrt(static_cast<Extended>(h)));
  if (h > 16.0f) return store(std::sqrt(static_cast<Extended>(s)) * Extended{120.0f});
  return store(static_cast<Extended>(s) * Extended{60.0f});
}

TEST(VelocityPressure, GivesTheValueOfExtendedPrecisionForEveryRowOfATable) {
  for (int row = 1; row <= 9999; ++row) {
    const auto h = static_cast<float>(row);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(velocity_pressure(h)),
              std::bit_cast<std::uint32_t>(extended_velocity_pressure(h)))
        << "h = " << row;
  }
}

}  // namespace
}  // namespace windload
