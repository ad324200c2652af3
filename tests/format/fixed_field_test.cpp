#include "format/fixed_field.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "arithmetic/extended.h"
#include "case_names.h"
#include "velocity_pressure/velocity_pressure.h"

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
        FieldCase{1920.0f, 6, 1, "1920.0"}),
    // "F6_2_of_0_point_125": the field and the value in its shortest digits.
    [](const auto& info) {
      const FieldCase& c = info.param;
      char digits[32];
      const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), c.value);
      return "F" + std::to_string(c.width) + "_" + std::to_string(c.decimals) + "_of_" +
             case_name(std::string_view(digits, written.ptr));
    });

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

// The field is written in place: exactly `width` bytes, not one beside them.
TEST(FixedField, WritesExactlyItsWidthInPlace) {
  const FieldCase cases[] = {
      {723.4f, 6, 1, " 723.4"},   {-0.1f, 7, 4, " -.1000"},  {1000.0f, 6, 2, "******"},
      {0.0f, 6, 0, "    0."},     {std::numeric_limits<float>::quiet_NaN(), 6, 2, "******"},
      {12.0f, 20, 2, "               12.00"},
  };
  for (const FieldCase& c : cases) {
    std::string buffer(c.width + 2, '#');
    char* end = write_fixed_field(buffer.data() + 1, c.value, c.width, c.decimals);
    EXPECT_EQ(end, buffer.data() + 1 + c.width) << c.text;
    EXPECT_EQ(buffer, "#" + std::string(c.text) + "#");
  }
}

std::string by_product(float value, int width, int decimals) {
  std::string field(width, '#');
  return fixed_field_paths::by_product(field.data(), value, width, decimals) ? field : "(declined)";
}

std::string exactly(float value, int width, int decimals) {
  std::string field(width, '#');
  fixed_field_paths::exactly(field.data(), value, width, decimals);
  return field;
}

// Every value a wind pressure table shows, as the table computes it: the
// heights, q, and q times each coefficient of both column sets.
std::vector<float> table_values() {
  constexpr float kCoefficients[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.65f, 0.7f, 0.8f, 0.9f,
                                     1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f};
  std::vector<float> values;
  float height = 1.0f;
  for (int row = 1; row <= 9999; ++row, height += 1.0f) {
    const float q = velocity_pressure(height);
    values.push_back(height);
    values.push_back(q);
    for (const float c : kCoefficients) values.push_back(store(static_cast<Extended>(q) * c));
  }
  return values;
}

// The table's fields all come from the product, and each is the field of the
// exact arithmetic: as the table shows it (F6.2 and F6.1) and with every
// digit in a wider field.
TEST(FixedField, TheProductGivesEveryTableValueExactly) {
  for (const float value : table_values()) {
    for (const auto& [width, decimals] : {std::pair{6, 2}, std::pair{6, 1}, std::pair{12, 2}, std::pair{12, 1}}) {
      ASSERT_EQ(by_product(value, width, decimals), exactly(value, width, decimals))
          << "F" << width << "." << decimals << " of " << value;
    }
  }
}

// The product's reach, at each end: for d decimals every positive value from
// 2^-(7 + d) to below 10^(7 - d), in a field of d + 2 to 20 columns.
TEST(FixedField, TheProductTakesTheFieldsItsReachNames) {
  for (int d = 0; d <= 7; ++d) {
    const float lowest = std::ldexp(1.0f, -7 - d);
    const float highest = std::nextafter(std::pow(10.0f, static_cast<float>(7 - d)), 0.0f);
    for (const float value : {lowest, highest}) {
      EXPECT_EQ(by_product(value, 20, d), exactly(value, 20, d)) << value << " with " << d << " decimals";
      EXPECT_EQ(by_product(value, d + 2, d), exactly(value, d + 2, d)) << value << " with " << d << " decimals";
    }
    for (const float value : {std::nextafter(lowest, 0.0f), std::nextafter(highest, 1e9f), -lowest}) {
      EXPECT_EQ(by_product(value, 20, d), "(declined)") << value << " with " << d << " decimals";
    }
    EXPECT_EQ(by_product(1.0f, d + 1, d), "(declined)");
    EXPECT_EQ(by_product(1.0f, 21, d), "(declined)");
  }
  for (const float value : {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(by_product(value, 6, 1), "(declined)") << value;
  }
  EXPECT_EQ(by_product(1.0f, 11, 8), "(declined)");
}

// The fields of `values` as F6.1's run writer writes them seven bytes apart,
// the byte between them left as it was ('#').
std::string f6_1_run(const std::vector<float>& values) {
  constexpr FixedEdit kEdit{6, 1};
  std::string record(values.size() * 7, '#');
  run_writer_for(kEdit)(record.data(), values.data(), values.data() + values.size(), 7, kEdit);
  return record;
}

// The same fields, each as the single field's writer writes it.
std::string f6_1_fields_alone(const std::vector<float>& values) {
  std::string record;
  for (const float value : values) record += fixed_field(value, 6, 1) + '#';
  return record;
}

// F6.1's runs are written four fields at a time where four values lie in
// its reach, the last one to three of a run from the lanes of its last
// four. A value out of that reach, in any lane of a four or of the last four,
// or the values around it, must still get the single field's text.
TEST(FixedFieldRuns, EveryPlaceOfAnF6_1RunTakesValuesOutOfTheFourAtATimeReach) {
  // In the reach: its ends, fractions that carry into the whole part.
  const std::vector<float> kInReach = {12.25f, 99.96f, 4.0f, 620.95874f, 9999.949f, 47.05f, 7.96f, 1234.5f, 723.4f};
  // Out of it: negative, nought, not a number, below the product's least,
  // 1.65 (ten times its fraction rounds up to 6.5 in single precision), just
  // below 4, too wide.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const float kOutOfReach[] = {-1.5f,    -0.0f,    0.0f,      kNaN,   1e-5f, 0.75f, 1.65f, std::nextafter(4.0f, 0.0f),
                               9999.95f, 12345.0f, kInfinity, -720.0f};
  for (const int length : {1, 3, 4, 5, 6, 7, 8, 10, 11}) {
    std::vector<float> values;
    for (int at = 0; at < length; ++at) values.push_back(kInReach[at % kInReach.size()]);
    EXPECT_EQ(f6_1_run(values), f6_1_fields_alone(values)) << "a run of " << length << " in the reach";
    for (int place = 0; place < length; ++place) {
      for (const float odd : kOutOfReach) {
        std::vector<float> run = values;
        run[place] = odd;
        EXPECT_EQ(f6_1_run(run), f6_1_fields_alone(run)) << odd << " in field " << place + 1 << " of " << length;
      }
    }
  }
}

}  // namespace
}  // namespace windload
