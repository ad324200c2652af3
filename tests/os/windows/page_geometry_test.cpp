#include "os/windows/page_geometry.h"

#include <gtest/gtest.h>

#include "case_names.h"

namespace windload::os::windows {
namespace {

struct FitCase {
  const char* name;
  PageGeometry page;
  bool fits;
};

class FitCases : public testing::TestWithParam<FitCase> {};

// The grid is 80 x 6 pt by 64 x 12 pt: 6 2/3 by 10 2/3 inches.
TEST_P(FitCases, TheGridFitsThePrintableAreaOrNot) {
  EXPECT_EQ(GridPlacement(GetParam().page, 0.88).fits(), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, FitCases,
    testing::Values(FitCase{"A4", {300, 300, 2480, 3508, 50, 50, 2380, 3408}, true},
                    // Letter's 11 inches leave 1/6 inch above and below the grid.
                    FitCase{"LetterToTheEdge", {300, 300, 2550, 3300, 50, 50, 2450, 3200}, true},
                    FitCase{"LetterTopMarginTooWide", {300, 300, 2550, 3300, 50, 51, 2450, 3199}, false},
                    FitCase{"BottomCut", {300, 300, 2480, 3508, 50, 50, 2380, 3100}, false},
                    FitCase{"LeftMarginTooWide", {300, 300, 2480, 3508, 241, 50, 2100, 3408}, false},
                    FitCase{"RightCut", {300, 300, 2480, 3508, 50, 50, 2100, 3408}, false},
                    FitCase{"A5", {300, 300, 1748, 2480, 50, 50, 1648, 2380}, false}),
    kCaseName);

// A column's x is rounded on its own: at 203 dpi a cell is 16 11/12 dots,
// and the columns' widths alternate so that none drifts.
TEST(GridPlacement, EachColumnRoundedOnItsOwn) {
  const GridPlacement grid({203, 203, 1678, 2374, 13, 17, 1652, 2340}, 0.88);
  const double left = (1678 - 80 * 203 / 12.0) / 2 - 13;
  for (int column = 1; column <= 81; ++column) {
    EXPECT_LE(std::abs(grid.column_x(column) - (left + (column - 1) * 203 / 12.0)), 0.5) << column;
  }
  EXPECT_EQ(grid.column_x(2) - grid.column_x(1), 17);
  EXPECT_EQ(grid.column_x(13) - grid.column_x(1), 203);
  EXPECT_EQ(grid.font_height(), 34);
}

}  // namespace
}  // namespace windload::os::windows
