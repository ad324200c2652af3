// Sheets of cells drawn as the pages of a PDF document with cairo: A4
// portrait, the grid of 80 columns of 6 pt by 64 lines of 12 pt centred on it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>

#include "line_printer/sheet.h"
#include "print/fonts.h"

namespace windload::print {

struct DocumentInfo {
  std::string creator;
  std::string date;  // ISO 8601 for both the creation and modification date; empty for now
};

class PdfDocument {
 public:
  // `fonts` must outlive the document. Throws Failure.
  PdfDocument(const Fonts& fonts, const DocumentInfo& info);
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  void add_sheet(const line_printer::Sheet& sheet);
  // Ends the document and gives its bytes. Throws Failure.
  std::string finish();

 private:
  // A character drawn: which glyph, of which font at which size.
  struct Placement {
    cairo_scaled_font_t* font;
    unsigned glyph;
  };

  // The strikes of one line, in the order of their columns.
  void draw_line(std::span<const line_printer::Strike> line);
  const Placement& place(const line_printer::Strike& strike);
  Placement fitted(const Typeface& face, unsigned glyph, double cells);
  cairo_scaled_font_t* scaled_font(const Typeface& face, double x_size, double y_size);

  template <auto destroy>
  struct Destroy {
    template <typename T>
    void operator()(T* object) const { destroy(object); }
  };
  using Surface = std::unique_ptr<cairo_surface_t, Destroy<cairo_surface_destroy>>;
  using Context = std::unique_ptr<cairo_t, Destroy<cairo_destroy>>;
  using FontOptions = std::unique_ptr<cairo_font_options_t, Destroy<cairo_font_options_destroy>>;
  using ScaledFont = std::unique_ptr<cairo_scaled_font_t, Destroy<cairo_scaled_font_destroy>>;

  const Fonts& fonts_;
  std::string bytes_;
  Surface surface_;
  Context cr_;
  FontOptions options_;
  double baseline_offset_;
  std::map<std::tuple<const Typeface*, double, double>, ScaledFont> scaled_fonts_;
  std::unordered_map<std::uint64_t, Placement> placements_;  // code * 4 + cells
};

}  // namespace windload::print
