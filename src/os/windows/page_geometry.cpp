/*
 * Works out the grid's device coordinates once, in the constructor, so that drawing only has to
 * look them up.
 */
#include "os/windows/page_geometry.h"

#include <cmath>

namespace windload::os::windows {

namespace {

using line_printer::kColumns;
using line_printer::kLines;

constexpr double kPointsPerInch = 72;
constexpr double kCellPoints = 6;
constexpr double kLinePoints = 12;

int rounded(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

GridPlacement::GridPlacement(const PageGeometry& page, double ascent_share) {
  const double cell = page.dots_per_inch_x * kCellPoints / kPointsPerInch;
  const double line = page.dots_per_inch_y * kLinePoints / kPointsPerInch;
  // Centred on the sheet, then moved to the printable area's origin: at 600 dpi a cell is 50 dots,
  // so a sheet 4960 wide with an offset of 100 gives (4960 - 4000) / 2 - 100 = 380.
  const double left = (page.sheet_width - kColumns * cell) / 2 - page.offset_x;
  const double top = (page.sheet_height - kLines * line) / 2 - page.offset_y;
  for (int column = 1; column <= kColumns + 1; ++column) x_[column - 1] = rounded(left + cell * (column - 1));
  for (int row = 1; row <= kLines; ++row) baseline_[row - 1] = rounded(top + line * (row - 1 + ascent_share));
  font_height_ = rounded(line);
  fits_ = left >= 0 && top >= 0 && left + kColumns * cell <= page.printable_width &&
          top + kLines * line <= page.printable_height;
}

}  // namespace windload::os::windows
