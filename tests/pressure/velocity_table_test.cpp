#include "pressure/velocity_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace windload::pressure {
namespace {

constexpr const TerrainCategory& kTerrainIII = kTerrainCategories[2];

// The expected digits are the formulas worked in decimal arithmetic, rounded
// half to even, and for the code of 1950 the table's stored q.

TEST(VelocityTable, TheTextbookCheckOfTheCodeOf2000) {
  EXPECT_EQ(table_of_2000({600}, kTerrainIII, 30).cells,
            (std::vector<std::string>{"6.00", "0.7169", "2.5000", "1.2847", "693.8", "70.74"}));
}

TEST(VelocityTable, CodeOf2000AsText) {
  EXPECT_EQ(as_text(table_of_2000({1250, 45000}, kTerrainIII, 34)),
            "# velocity pressure, code of 2000: V0 = 34 m/s, terrain category III\n"
            "  H (m)      Er      Gf       E  q (N/m2)  q (kgf/m2)\n"
            "  12.50  0.8302  2.4667  1.7002    1179.2      120.25\n"
            " 450.00  1.7000  2.1000  6.0690    4209.5      429.25\n");
}

TEST(VelocityTable, CodeOf2000AsCsv) {
  EXPECT_EQ(as_csv(table_of_2000({1250, 45000}, kTerrainIII, 34)),
            "H_m,Er,Gf,E,q_N_m2,q_kgf_m2\r\n"
            "12.50,0.8302,2.4667,1.7002,1179.2,120.25\r\n"
            "450.00,1.7000,2.1000,6.0690,4209.5,429.25\r\n");
}

// 1815 m is a tie in the table's field, which rounds it away from zero:
// 783.25 shows 783.3, where a tie to even would show 783.2.
TEST(VelocityTable, CodeOf1950AsText) {
  EXPECT_EQ(as_text(table_of_1950({1, 200, 1234, 1750, 181500, 999900})),
            "# velocity pressure, code of 1950\n"
            "  H (m)  q (kgf/m2)  q (N/m2)\n"
            "   0.01         6.0      58.8\n"
            "   2.00        84.9     832.1\n"
            "  12.34       210.8    2066.9\n"
            "  17.50       245.4    2406.9\n"
            "1815.00       783.3    7681.1\n"
            "9999.00      1200.0   11767.7\n");
}

TEST(VelocityTable, CodeOf1950AsCsv) {
  EXPECT_EQ(as_csv(table_of_1950({1, 181500})),
            "H_m,q_kgf_m2,q_N_m2\r\n"
            "0.01,6.0,58.8\r\n"
            "1815.00,783.3,7681.1\r\n");
}

}  // namespace
}  // namespace windload::pressure
