// A printer byte stream's sheets drawn into enhanced metafiles, one for each
// sheet, as windload.exe draws them on a printer's pages and with the font
// that WINDLOAD_FONT names: the drawing's own cost, without a printer
// driver's or the spooler's. bench/windows_print.py runs it under Wine.
//   bench_emf_sheets STREAM
// Writes "SHEETS BYTES SECONDS": the sheets, their metafiles' bytes, and the
// time from the stream's first character to its last sheet drawn.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "os/cp932_decoder.h"
#include "os/windows/page_geometry.h"
#include "os/windows/printer_font.h"
#include "os/windows/sheet_drawer.h"

namespace {

using windload::line_printer::Sheet;
using windload::os::windows::GridPlacement;
using windload::os::windows::PrinterFont;
using windload::os::windows::SheetDrawer;

// An A4 sheet at 300 dpi, the PostScript test printer's, all of it printable.
constexpr windload::os::windows::PageGeometry kA4{300, 300, 2480, 3508, 0, 0, 2480, 3508};

struct Drawn {
  int sheets = 0;
  unsigned long long bytes = 0;
  bool refused = false;
};

// One sheet in a metafile of its own, its bytes counted.
void draw_sheet(const Sheet& sheet, const GridPlacement& grid, const PrinterFont& font, Drawn& drawn) {
  const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  {
    SheetDrawer drawer(dc, grid, font.family());
    drawn.refused |= !drawer.draw(sheet);
  }
  const HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  drawn.bytes += GetEnhMetaFileBits(metafile, 0, nullptr);
  DeleteEnhMetaFile(metafile);
  ++drawn.sheets;
}

}  // namespace

int main(int count, char** arguments) {
  if (count != 2) {
    std::fputs("usage: bench_emf_sheets STREAM\n", stderr);
    return 2;
  }
  std::ifstream file(arguments[1], std::ios::binary);
  const std::string stream((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) {
    std::fprintf(stderr, "bench_emf_sheets: %s cannot be read\n", arguments[1]);
    return 1;
  }
  const windload::os::Result<PrinterFont> font = PrinterFont::load();
  windload::os::Cp932Decoder decoder;
  if (!font || !decoder.open()) {
    std::fputs("bench_emf_sheets: no font of WINDLOAD_FONT, or no code page 932\n", stderr);
    return 1;
  }
  const GridPlacement grid(kA4, font->ascent_share());
  const auto start = std::chrono::steady_clock::now();
  Drawn drawn;
  decoder.print_sheets(stream, [&](Sheet&& sheet) { draw_sheet(sheet, grid, *font, drawn); });
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  if (drawn.refused) {
    std::fputs("bench_emf_sheets: GDI refused a sheet\n", stderr);
    return 1;
  }
  std::printf("%d %llu %.4f\n", drawn.sheets, drawn.bytes, seconds.count());
  return 0;
}
