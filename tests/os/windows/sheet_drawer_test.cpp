// Sheets drawn into an enhanced metafile with the printer's font loaded for
// the test alone, and read back record by record: each glyph's place is its
// record's reference point plus the advances before it.
#include "os/windows/sheet_drawer.h"

#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"

namespace windload::os::windows {
namespace {

using line_printer::Sheet;
using line_printer::Strike;

// IPAGothic's ascender over its ascender less its descender: 1802 / 2048.
constexpr double kAscentShare = 1802.0 / 2048;
constexpr wchar_t kFamily[] = L"IPAGothic";

struct DrawnGlyph {
  WORD glyph;
  int x;
  int y;
  friend bool operator==(const DrawnGlyph&, const DrawnGlyph&) = default;
};

void PrintTo(const DrawnGlyph& drawn, std::ostream* out) {
  *out << "glyph " << drawn.glyph << " at " << drawn.x << "," << drawn.y;
}

// What the records say of the text: every glyph, and what stood when it was drawn.
struct Recorded {
  std::vector<DrawnGlyph> glyphs;
  bool every_text_transparent = true;
  bool every_text_on_its_baseline = true;
  bool every_text_by_glyph_index = true;
  bool every_text_in_the_font = true;
};

class Metafile {
 public:
  Metafile() : dc_(CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr)) {}
  ~Metafile() {
    if (dc_) DeleteEnhMetaFile(CloseEnhMetaFile(dc_));
  }
  HDC dc() const { return dc_; }

  // Ends the recording and reads it: `font_height` is the em the font must have.
  Recorded read(int font_height) {
    const HENHMETAFILE file = CloseEnhMetaFile(dc_);
    dc_ = nullptr;
    std::vector<BYTE> bytes(GetEnhMetaFileBits(file, 0, nullptr));
    GetEnhMetaFileBits(file, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteEnhMetaFile(file);
    Recorded recorded;
    DWORD grid_font = 0;
    DWORD selected = 0;
    DWORD background = OPAQUE;
    DWORD alignment = 0;
    for (std::size_t at = 0; at < bytes.size();) {
      const auto* record = reinterpret_cast<const ENHMETARECORD*>(bytes.data() + at);
      switch (record->iType) {
        case EMR_EXTCREATEFONTINDIRECTW: {
          const auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
          if (std::wstring(font->elfw.elfLogFont.lfFaceName) == kFamily &&
              font->elfw.elfLogFont.lfHeight == -font_height) {
            grid_font = font->ihFont;
          }
          break;
        }
        case EMR_SELECTOBJECT: selected = reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject; break;
        case EMR_SETBKMODE: background = reinterpret_cast<const EMRSETBKMODE*>(record)->iMode; break;
        case EMR_SETTEXTALIGN: alignment = reinterpret_cast<const EMRSETTEXTALIGN*>(record)->iMode; break;
        case EMR_EXTTEXTOUTW: {
          const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
          const auto* base = reinterpret_cast<const BYTE*>(record);
          const auto* glyphs = reinterpret_cast<const WORD*>(base + text->emrtext.offString);
          const auto* advances = reinterpret_cast<const INT*>(base + text->emrtext.offDx);
          int x = text->emrtext.ptlReference.x;
          for (DWORD i = 0; i < text->emrtext.nChars; ++i) {
            recorded.glyphs.push_back({glyphs[i], x, text->emrtext.ptlReference.y});
            x += advances[i];
          }
          recorded.every_text_transparent &= background == TRANSPARENT && !(text->emrtext.fOptions & ETO_OPAQUE);
          recorded.every_text_on_its_baseline &= (alignment & TA_BASELINE) == TA_BASELINE;
          recorded.every_text_by_glyph_index &= (text->emrtext.fOptions & ETO_GLYPH_INDEX) != 0;
          recorded.every_text_in_the_font &= grid_font != 0 && selected == grid_font;
          break;
        }
        default: break;
      }
      at += record->nSize;
    }
    return recorded;
  }

 private:
  HDC dc_;
};

// The font file of the tests, loaded for this process alone.
class PrivateFont {
 public:
  PrivateFont() : loaded_(AddFontResourceExW(WINDLOAD_TEST_FONT, FR_PRIVATE, nullptr) > 0) {}
  ~PrivateFont() {
    if (loaded_) RemoveFontResourceExW(WINDLOAD_TEST_FONT, FR_PRIVATE, nullptr);
  }
  bool loaded() const { return loaded_; }

 private:
  bool loaded_;
};

// The font's glyph of `code`, as a memory device context with it finds it.
WORD glyph_of(wchar_t code) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const GridPlacement grid({300, 300, 2480, 3508, 50, 50, 2380, 3408}, kAscentShare);
  const HFONT font = create_grid_font(kFamily, grid);
  const HGDIOBJ before = SelectObject(dc, font);
  WORD glyph = 0;
  GetGlyphIndicesW(dc, &code, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, before);
  DeleteObject(font);
  DeleteDC(dc);
  return glyph;
}

Strike at(char32_t code, int line, int column, int cells = 1) {
  return {code, static_cast<std::uint8_t>(line), static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(cells)};
}

class SheetDrawerTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(font_.loaded()) << "the test's font " << WINDLOAD_TEST_FONT; }

  Recorded draw(const PageGeometry& page, const Sheet& sheet) {
    const GridPlacement grid(page, kAscentShare);
    Metafile metafile;
    {
      SheetDrawer drawer(metafile.dc(), grid, kFamily);
      EXPECT_TRUE(drawer.draw(sheet));
    }
    return metafile.read(grid.font_height());
  }

  PrivateFont font_;
};

constexpr PageGeometry kA4At300{300, 300, 2480, 3508, 50, 50, 2380, 3408};

struct GeometryCase {
  const char* name;
  PageGeometry page;
  // Columns 1 and 80, lines 1 and 64, where the device puts them.
  int left, right, top, bottom;
};

class Geometries : public SheetDrawerTest, public testing::WithParamInterface<GeometryCase> {};

// The four corners of the grid, in the order of their lines and columns.
TEST_P(Geometries, TheGridsCornersAtTheirPlaces) {
  const GeometryCase& c = GetParam();
  const WORD a = glyph_of(L'A');
  const Recorded recorded = draw(c.page, {{at(U'A', 64, 80), at(U'A', 1, 80), at(U'A', 64, 1), at(U'A', 1, 1)}});
  EXPECT_EQ(recorded.glyphs, (std::vector<DrawnGlyph>{{a, c.left, c.top}, {a, c.right, c.top}, {a, c.left, c.bottom},
                                                       {a, c.right, c.bottom}}));
}

// The sheet's centre less the printable area's corner; the baseline 0.88 of
// a line below the line's top.
INSTANTIATE_TEST_SUITE_P(
    Sheets, Geometries,
    testing::Values(
        // (2480 - 2000) / 2 - 50 = 190, + 79 * 25; (3508 - 3200) / 2 - 50 + 44.
        GeometryCase{"A4At300Dpi", kA4At300, 190, 2165, 148, 3298},
        GeometryCase{"A4At600Dpi", {600, 600, 4960, 7016, 100, 100, 4760, 6816}, 380, 4330, 296, 6596},
        GeometryCase{"A4At600By1200Dpi", {600, 1200, 4960, 14032, 100, 200, 4760, 13632}, 380, 4330, 592, 13192},
        // 185.5 rounds up; (3508 - 3200) / 2 - 71 = 83.
        GeometryCase{"OddOffsets", {300, 300, 2479, 3508, 54, 71, 2371, 3367}, 186, 2161, 127, 3277},
        // A cell of 16 11/12 dots, a line of 33 5/6.
        GeometryCase{"A4At203Dpi", {203, 203, 1678, 2374, 13, 17, 1652, 2340}, 149, 1486, 117, 2249},
        GeometryCase{"Letter", {300, 300, 2550, 3300, 50, 50, 2450, 3200}, 225, 2200, 44, 3194}),
    kCaseName);

// A full-width character in the last two columns, and the next line's first.
TEST_F(SheetDrawerTest, FullWidthCharacterAtColumn79) {
  const Recorded recorded = draw(kA4At300, {{at(U'A', 1, 78), at(U'\u8A08', 1, 79, 2), at(U'B', 2, 1)}});
  EXPECT_EQ(recorded.glyphs, (std::vector<DrawnGlyph>{{glyph_of(L'A'), 2115, 148},
                                                       {glyph_of(L'\u8A08'), 2140, 148},
                                                       {glyph_of(L'B'), 190, 198}}));
}

// An overprint keeps both strikes at one place, in the order printed; U+FFFD
// is the font's missing-glyph box, and so is a character it lacks.
TEST_F(SheetDrawerTest, TwoStrikesOnOneCell) {
  const Recorded recorded =
      draw(kA4At300, {{at(U'_', 1, 3), at(U'\uFFFD', 1, 1), at(U'A', 1, 3), at(U'\uE000', 1, 5, 2)}});
  EXPECT_EQ(recorded.glyphs, (std::vector<DrawnGlyph>{{0, 190, 148},
                                                       {glyph_of(L'_'), 240, 148},
                                                       {glyph_of(L'A'), 240, 148},
                                                       {0, 290, 148}}));
  EXPECT_NE(glyph_of(L'_'), 0);
  EXPECT_NE(glyph_of(L'A'), glyph_of(L'_'));
}

// Every text is drawn by glyph index in the grid's font, on a transparent
// background, on its baseline.
TEST_F(SheetDrawerTest, TextByGlyphIndexInTheFontOnATransparentBackground) {
  const Recorded recorded = draw(kA4At300, {{at(U'A', 1, 1), at(U'B', 2, 1), at(U'C', 64, 80)}});
  ASSERT_EQ(recorded.glyphs.size(), 3u);
  EXPECT_TRUE(recorded.every_text_by_glyph_index);
  EXPECT_TRUE(recorded.every_text_in_the_font);
  EXPECT_TRUE(recorded.every_text_transparent);
  EXPECT_TRUE(recorded.every_text_on_its_baseline);
}

}  // namespace
}  // namespace windload::os::windows
