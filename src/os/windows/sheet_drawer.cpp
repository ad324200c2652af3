/*
 * Draws a sheet as one GDI text call for each line that has strikes, with glyph indices and
 * advances worked out here. The constructor selects the font and the destructor puts the old one
 * back, so the device context must outlive the drawer. Glyph lookups are cached for the drawer's
 * life, which holds good because its font does not change.
 */
#include "os/windows/sheet_drawer.h"

#include <algorithm>
#include <span>
#include <vector>

namespace windload::os::windows {

namespace {

using line_printer::Strike;

// A glyph index that GetGlyphIndicesW marks as not in the font.
constexpr WORD kNoGlyph = 0xFFFF;

}  // namespace

HFONT create_grid_font(const std::wstring& family, const GridPlacement& grid) {
  LOGFONTW font{};
  // A negative height sets the em; a positive one would set the cell height, internal leading
  // included, and so give smaller characters.
  font.lfHeight = -grid.font_height();
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  // copy adds no terminator: the zeroed structure supplies it, as the last element is left alone.
  family.copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

// Members are initialised in the order of their declaration, so font_ must stay declared before
// replaced_, whose initialiser selects it.
SheetDrawer::SheetDrawer(HDC dc, const GridPlacement& grid, const std::wstring& family)
    : dc_(dc), grid_(grid), font_(create_grid_font(family, grid)), replaced_(SelectObject(dc, font_)) {}

SheetDrawer::~SheetDrawer() {
  SelectObject(dc_, replaced_);
  DeleteObject(font_);
}

WORD SheetDrawer::glyph(char32_t code) {
  if (code == line_printer::kReplacement) return 0;
  if (const auto found = glyphs_.find(code); found != glyphs_.end()) return found->second;
  const wchar_t unit = static_cast<wchar_t>(code);
  WORD index = kNoGlyph;
  // A character the font lacks is cached as 0 as well, so GDI is asked about it only once.
  if (GetGlyphIndicesW(dc_, &unit, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) != 1 || index == kNoGlyph) index = 0;
  return glyphs_.emplace(code, index).first->second;
}

// One call for each line, its strikes in the order of their columns: the
// advance to each next strike is the distance of their columns, 0 for an
// overprint.
bool SheetDrawer::draw(const line_printer::Sheet& sheet) {
  SetBkMode(dc_, TRANSPARENT);
  SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  std::vector<Strike> strikes = sheet.strikes;
  // A stable sort keeps strikes on the same cell in the order the sheet gives them.
  std::stable_sort(strikes.begin(), strikes.end(), [](const Strike& a, const Strike& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  std::vector<WORD> glyphs;
  std::vector<INT> advances;
  for (std::size_t first = 0, last = 0; first < strikes.size(); first = last) {
    while (last < strikes.size() && strikes[last].line == strikes[first].line) ++last;
    const std::span<const Strike> line = std::span(strikes).subspan(first, last - first);
    glyphs.clear();
    advances.clear();
    for (std::size_t i = 0; i < line.size(); ++i) {
      // The last strike has no successor and advances by its own cells: strikes in columns 5, 5
      // and 7 advance by 0, by two columns and by the third one's cells.
      const int next = i + 1 < line.size() ? line[i + 1].column : line[i].column + line[i].cells;
      glyphs.push_back(glyph(line[i].code));
      // Differences of rounded positions add up exactly to column_x, so no rounding error builds
      // up along the line.
      advances.push_back(grid_.column_x(next) - grid_.column_x(line[i].column));
    }
    if (!ExtTextOutW(dc_, grid_.column_x(line.front().column), grid_.baseline_y(line.front().line), ETO_GLYPH_INDEX,
                     nullptr, reinterpret_cast<LPCWSTR>(glyphs.data()), static_cast<UINT>(glyphs.size()),
                     advances.data())) {
      return false;
    }
  }
  return true;
}

}  // namespace windload::os::windows
