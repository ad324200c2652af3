#include "print/pdf_document.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <span>
#include <vector>

#include "print/failure.h"

namespace windload::print {

namespace {

using line_printer::kColumns;
using line_printer::kLines;
using line_printer::kReplacement;
using line_printer::Sheet;
using line_printer::Strike;

constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr double kPageWidth = 210 * kPointsPerMillimetre;
constexpr double kPageHeight = 297 * kPointsPerMillimetre;
constexpr double kCellWidth = 6;
constexpr double kLineHeight = 12;
constexpr double kFontSize = 12;
constexpr double kGridLeft = (kPageWidth - kColumns * kCellWidth) / 2;
constexpr double kGridTop = (kPageHeight - kLines * kLineHeight) / 2;

double cell_x(int column) { return kGridLeft + kCellWidth * (column - 1); }

void append_utf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw Failure(std::string("cairo: ") + cairo_status_to_string(status));
}

}  // namespace

PdfDocument::PdfDocument(const Fonts& fonts, const DocumentInfo& info)
    : fonts_(fonts),
      surface_(cairo_pdf_surface_create_for_stream(append_bytes, &bytes_, kPageWidth, kPageHeight)),
      cr_(cairo_create(surface_.get())),
      options_(cairo_font_options_create()),
      baseline_offset_(kFontSize * fonts.main().ascent_share()) {
  check(cairo_status(cr_.get()));
  cairo_surface_t* const surface = surface_.get();
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
  if (!info.date.empty()) {
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, info.date.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, info.date.c_str());
  }
  // Advances as the font gives them, unrounded: each glyph is placed at its cell anyway.
  cairo_font_options_set_hint_metrics(options_.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options_.get(), CAIRO_HINT_STYLE_NONE);
}

void PdfDocument::add_sheet(const Sheet& sheet) {
  // Line by line, left to right; strikes on one cell stay in the order printed.
  std::vector<Strike> strikes = sheet.strikes;
  std::stable_sort(strikes.begin(), strikes.end(), [](const Strike& a, const Strike& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  for (std::size_t first = 0, last = 0; first < strikes.size(); first = last) {
    while (last < strikes.size() && strikes[last].line == strikes[first].line) ++last;
    draw_line(std::span(strikes).subspan(first, last - first));
  }
  cairo_show_page(cr_.get());
  check(cairo_status(cr_.get()));
}

// One call for each run of glyphs in one font, each glyph at its cell, and
// each glyph a cluster of its own character: the text of the PDF is the
// characters printed, even where the font draws two with one glyph.
void PdfDocument::draw_line(std::span<const Strike> line) {
  const double baseline = kGridTop + kLineHeight * (line.front().line - 1) + baseline_offset_;
  cairo_scaled_font_t* run_font = nullptr;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  std::string text;
  const auto show_run = [&] {
    if (glyphs.empty()) return;
    cairo_set_scaled_font(cr_.get(), run_font);
    cairo_show_text_glyphs(cr_.get(), text.data(), static_cast<int>(text.size()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                           cairo_text_cluster_flags_t{});
    glyphs.clear();
    clusters.clear();
    text.clear();
  };
  for (const Strike& strike : line) {
    const Placement& placement = place(strike);
    if (placement.font != run_font) show_run();
    run_font = placement.font;
    glyphs.push_back({placement.glyph, cell_x(strike.column), baseline});
    const std::size_t before = text.size();
    append_utf8(strike.code, text);
    clusters.push_back({static_cast<int>(text.size() - before), 1});
  }
  show_run();
}

// U+FFFD from the replacement font, at the size that makes it one cell wide;
// every other character from the main font, its missing-glyph box when it
// has no glyph of its own.
const PdfDocument::Placement& PdfDocument::place(const Strike& strike) {
  const std::uint64_t key = std::uint64_t{strike.code} * 4 + strike.cells;
  if (const auto found = placements_.find(key); found != placements_.end()) return found->second;
  Placement placement;
  const Typeface* const replacement = fonts_.replacement();
  const unsigned replacement_glyph = replacement ? replacement->glyph(kReplacement) : 0;
  if (strike.code == kReplacement && replacement_glyph != 0) {
    const double size = kCellWidth / replacement->advance(replacement_glyph);
    placement = {scaled_font(*replacement, size, size), replacement_glyph};
  } else {
    placement = fitted(fonts_.main(), fonts_.main().glyph(strike.code), strike.cells);
  }
  return placements_.emplace(key, placement).first->second;
}

// The font at 12 pt, narrowed or widened for a glyph whose advance is not
// its cells: a double-byte character that the font draws half-width, or a
// missing-glyph box, still fills its two cells.
PdfDocument::Placement PdfDocument::fitted(const Typeface& face, unsigned glyph, double cells) {
  const double advance = face.advance(glyph);
  const double x_size = advance > 0 ? cells * kCellWidth / advance : kFontSize;
  return {scaled_font(face, x_size, kFontSize), glyph};
}

cairo_scaled_font_t* PdfDocument::scaled_font(const Typeface& face, double x_size, double y_size) {
  const auto key = std::make_tuple(&face, x_size, y_size);
  if (const auto found = scaled_fonts_.find(key); found != scaled_fonts_.end()) return found->second.get();
  cairo_matrix_t font_matrix;
  cairo_matrix_t identity;
  cairo_matrix_init_scale(&font_matrix, x_size, y_size);
  cairo_matrix_init_identity(&identity);
  ScaledFont font(cairo_scaled_font_create(face.cairo_face(), &font_matrix, &identity, options_.get()));
  check(cairo_scaled_font_status(font.get()));
  return scaled_fonts_.emplace(key, std::move(font)).first->second.get();
}

std::string PdfDocument::finish() {
  cairo_surface_finish(surface_.get());
  check(cairo_surface_status(surface_.get()));
  return std::move(bytes_);
}

}  // namespace windload::print
