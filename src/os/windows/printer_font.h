// The printer's font: the file that WINDLOAD_FONT names, loaded for this
// program alone, else the system's MS Gothic; and the check that GDI really
// draws with it, since GDI otherwise puts another font in its place in
// silence, or none.
#pragma once

#include <windows.h>

#include <string>

#include "os/system_error.h"
#include "os/windows/font_file.h"
#include "os/windows/page_geometry.h"

namespace windload::os::windows {

class PrinterFont {
 public:
  // Reads the font's own tables and loads a file of the user's privately.
  static Result<PrinterFont> load();

  PrinterFont(PrinterFont&& other) noexcept;
  PrinterFont& operator=(PrinterFont&&) = delete;
  ~PrinterFont();

  // The family that GDI is asked for.
  const std::wstring& family() const { return facts_.families.front(); }
  double ascent_share() const { return facts_.ascent_share; }

  // Whether the font that GDI selects on `dc` for the grid is this one, by
  // the names of its own name table, and has a glyph for every character of
  // the program's texts.
  Result<> check(HDC dc, const GridPlacement& grid) const;

 private:
  PrinterFont(std::string name, std::wstring private_file, FontFacts facts)
      : name_(std::move(name)), private_file_(std::move(private_file)), facts_(std::move(facts)) {}

  std::string name_;            // in messages: the file's path, or "MS Gothic"
  std::wstring private_file_;   // empty for the system's font
  FontFacts facts_;
};

}  // namespace windload::os::windows
