#include "console/fixed_field.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace windload {
namespace {

struct FieldCase {
  float value;
  int width;
  int decimals;
  const char* text;
};

class FixedFieldCases : public testing::TestWithParam<FieldCase> {};

TEST_P(FixedFieldCases, WritesTheFieldText) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(fixed_field(c.value, c.width, c.decimals), c.text)
      << "F" << c.width << "." << c.decimals << " of " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, FixedFieldCases,
    testing::Values(
        // Plain values, right-aligned.
        FieldCase{12.0f, 6, 2, " 12.00"}, FieldCase{60.0f, 6, 1, "  60.0"},
        FieldCase{723.4f, 6, 1, " 723.4"},
        // No "0" before the point of a value below 1; "0." when no decimals.
        FieldCase{0.55f, 7, 4, "  .5500"}, FieldCase{-0.1f, 7, 4, " -.1000"},
        FieldCase{0.0f, 6, 2, "   .00"}, FieldCase{-0.0f, 6, 2, "   .00"},
        FieldCase{0.3f, 6, 0, "    0."}, FieldCase{2.5f, 6, 0, "    3."},
        FieldCase{0.6f, 6, 0, "    1."}, FieldCase{0.0f, 6, 0, "    0."},
        // Halves away from zero, carries through nines.
        FieldCase{0.125f, 6, 2, "   .13"}, FieldCase{0.999f, 6, 2, "  1.00"},
        FieldCase{99.99f, 6, 1, " 100.0"}, FieldCase{-99.99f, 6, 1, "-100.0"},
        FieldCase{783.25f, 6, 1, " 783.3"}, FieldCase{0.0456f, 6, 2, "   .05"},
        FieldCase{0.0051f, 6, 2, "   .01"},
        // A value that rounds to zero loses its minus sign.
        FieldCase{-0.004f, 6, 2, "   .00"}, FieldCase{-0.0001f, 6, 2, "   .00"},
        FieldCase{-0.3f, 6, 0, "    0."},
        // Too wide: asterisks.
        FieldCase{1000.0f, 6, 2, "******"}, FieldCase{-999.99f, 6, 1, "******"},
        FieldCase{1815.0f, 6, 2, "******"}, FieldCase{999.99f, 6, 2, "999.99"},
        FieldCase{1000.0f, 8, 4, "********"}, FieldCase{-100.0f, 8, 4, "********"},
        FieldCase{-99.99f, 8, 4, "-99.9900"},
        // Seven significant digits kept, the eighth position and beyond "0".
        FieldCase{1.15470052f, 11, 7, "  1.1547010"}, FieldCase{2.0f, 11, 7, "  2.0000000"},
        FieldCase{57.2986488f, 11, 7, " 57.2986500"}, FieldCase{1.41421354f, 11, 7, "  1.4142140"},
        FieldCase{1234567.0f, 11, 2, " 1234567.00"}, FieldCase{12345678.0f, 11, 2, "12345680.00"},
        FieldCase{9999999.5f, 11, 1, " 10000000.0"}, FieldCase{8.2e7f, 11, 7, "***********"},
        FieldCase{30.0f, 8, 4, " 30.0000"}, FieldCase{26.5650f, 9, 4, "  26.5650"},
        FieldCase{1920.0f, 6, 1, "1920.0"}));

// The first rounding goes to sixteen significant digits, a tie to even: the
// 32-bit real nearest 0.15 is 0.1500000059604644775390625, whose sixteen
// digits end ...0006 and round the second time to .15, never .1500001.
TEST(FixedField, RoundsToSixteenDigitsBeforeSeven) {
  EXPECT_EQ(fixed_field(0.15f, 11, 7), "   .1500000");
  // 2^-24 * 3 = 1.78813934326171875e-07: its eighth digit is dropped.
  EXPECT_EQ(fixed_field(std::bit_cast<float>(std::uint32_t{0x34400000}), 11, 7), "   .0000002");
}

TEST(FixedField, NonFiniteValuesShowAsterisks) {
  EXPECT_EQ(fixed_field(std::numeric_limits<float>::infinity(), 9, 4), "*********");
  EXPECT_EQ(fixed_field(-std::numeric_limits<float>::infinity(), 11, 7), "***********");
  EXPECT_EQ(fixed_field(std::numeric_limits<float>::quiet_NaN(), 6, 2), "******");
}

TEST(FixedField, TinyValuesAndDenormalsShowZero) {
  EXPECT_EQ(fixed_field(std::numeric_limits<float>::denorm_min(), 7, 4), "  .0000");
  EXPECT_EQ(fixed_field(-std::numeric_limits<float>::min(), 11, 7), "   .0000000");
  // The 32-bit real nearest 0.00005 lies below it; 0.000051 rounds up from
  // no kept digit at all to the last decimal.
  EXPECT_EQ(fixed_field(0.00005f, 7, 4), "  .0000");
  EXPECT_EQ(fixed_field(0.000051f, 7, 4), "  .0001");
}

TEST(FixedField, LargestValuesAreAsterisks) {
  EXPECT_EQ(fixed_field(std::numeric_limits<float>::max(), 11, 7), "***********");
  EXPECT_EQ(fixed_field(-std::numeric_limits<float>::max(), 6, 1), "******");
}

}  // namespace
}  // namespace windload
