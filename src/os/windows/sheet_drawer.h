// The line printer's sheets drawn with GDI on a device context: each strike
// at its cell by glyph index, so that no other font stands in for the one
// selected, on a transparent background, so that an overprint keeps both
// strikes.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>

#include "line_printer/sheet.h"
#include "os/windows/page_geometry.h"

namespace windload::os::windows {

// The printer's font at 12 pt for `grid`: its em a line high.
HFONT create_grid_font(const std::wstring& family, const GridPlacement& grid);

class SheetDrawer {
 public:
  // Selects the font of `family` into `dc` for as long as the drawer lives.
  SheetDrawer(HDC dc, const GridPlacement& grid, const std::wstring& family);
  ~SheetDrawer();
  SheetDrawer(const SheetDrawer&) = delete;
  SheetDrawer& operator=(const SheetDrawer&) = delete;

  // Draws the strikes of `sheet` on the page begun; false when GDI refused.
  bool draw(const line_printer::Sheet& sheet);

 private:
  // The font's glyph of `code`; 0, its missing-glyph box, for a character it lacks.
  WORD glyph(char32_t code);

  HDC dc_;
  GridPlacement grid_;
  HFONT font_;
  HGDIOBJ replaced_;
  std::unordered_map<char32_t, WORD> glyphs_;
};

}  // namespace windload::os::windows
