// Where the line printer's grid stands on a printer's sheet: 80 columns of
// 6 pt and 64 lines of 12 pt, centred on the physical sheet, in the device's
// own units. The device's coordinates start at the corner of its printable
// area, not of the sheet.
#pragma once

#include <array>

#include "line_printer/sheet.h"

namespace windload::os::windows {

// The sheet as the printer's device context gives it (GetDeviceCaps).
struct PageGeometry {
  int dots_per_inch_x;   // LOGPIXELSX
  int dots_per_inch_y;   // LOGPIXELSY
  int sheet_width;       // PHYSICALWIDTH
  int sheet_height;      // PHYSICALHEIGHT
  int offset_x;          // PHYSICALOFFSETX: the printable area's left edge on the sheet
  int offset_y;          // PHYSICALOFFSETY
  int printable_width;   // HORZRES
  int printable_height;  // VERTRES
};

class GridPlacement {
 public:
  // `ascent_share` places the baseline in its line: the font's ascender over
  // its ascender less its descender, as the PDF takes it.
  GridPlacement(const PageGeometry& page, double ascent_share);

  // Whether the whole grid lies in the printable area.
  bool fits() const { return fits_; }
  // The left edge of column 1 to kColumns, and kColumns + 1 for the grid's
  // right edge: each rounded on its own, so that a column stands at the same
  // x on every line and sheet.
  int column_x(int column) const { return x_[column - 1]; }
  // The baseline of line 1 to kLines.
  int baseline_y(int line) const { return baseline_[line - 1]; }
  // The font's em, 12 pt, in the device's vertical units.
  int font_height() const { return font_height_; }

 private:
  std::array<int, line_printer::kColumns + 1> x_{};
  std::array<int, line_printer::kLines> baseline_{};
  int font_height_ = 0;
  bool fits_ = false;
};

}  // namespace windload::os::windows
