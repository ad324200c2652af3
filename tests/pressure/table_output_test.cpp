#include "pressure/table_output.h"

#include <array>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace windload::pressure {
namespace {

// The exact value of each double against the decimal half unit: 0.125,
// 2.5, 3.5 and 693.75 are ties; the doubles nearest 2.675 and 0.05 lie just
// below and just above theirs.
TEST(Rounded, IsTheExactValueRoundedATieToEven) {
  const struct {
    double value;
    int decimals;
    std::string_view digits;
  } cases[] = {
      {0.125, 2, "0.12"},   {0.375, 2, "0.38"},     {2.5, 0, "2"},       {3.5, 0, "4"},
      {2.675, 2, "2.67"},   {24.97524, 2, "24.98"}, {0.05, 1, "0.1"},    {0.0, 4, "0.0000"},
      {1.0, 4, "1.0000"},   {693.75, 1, "693.8"},   {693.85, 1, "693.9"}, {1.5e12, 2, "1500000000000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(rounded(c.value, c.decimals), c.digits) << c.value;
  // Any double fits: the largest has 309 whole digits.
  EXPECT_EQ(rounded(std::numeric_limits<double>::max(), kMostDecimals).size(), 309u + 1 + kMostDecimals);
}

constexpr std::array<Column, 2> kColumns = {{{"a_m", "a (m)", 6}, {"b", "b", 3}}};

TEST(TableOutput, TextWithItsNotesAndColumnsWidenedToTheirWidestValue) {
  const Table fits{{"first", "second"}, kColumns, {"1.00", "2", "12.50", "10"}, {"last"}};
  EXPECT_EQ(as_text(fits),
            "# first\n"
            "# second\n"
            " a (m)    b\n"
            "  1.00    2\n"
            " 12.50   10\n"
            "# last\n");
  const Table wide{{}, kColumns, {"1234567.00", "2", "1.00", "12345"}, {}};
  EXPECT_EQ(as_text(wide),
            "     a (m)      b\n"
            "1234567.00      2\n"
            "      1.00  12345\n");
}

TEST(TableOutput, CsvHasTheNamesAndTheRowsOnly) {
  const Table table{{"first"}, kColumns, {"1.00", "2", "12.50", "10"}, {"last"}};
  EXPECT_EQ(as_csv(table), "a_m,b\r\n1.00,2\r\n12.50,10\r\n");
}

}  // namespace
}  // namespace windload::pressure
