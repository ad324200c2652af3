// What the printer's font file says of itself, read from its own tables: the
// names of its family, by which GDI must report the font it selected, and
// the metrics that place the baseline as the PDF places it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace windload::os::windows {

struct FontFacts {
  // Every family name of the name table (IDs 1 and 16), in every language
  // it gives: "MS Gothic" and "ＭＳ ゴシック" alike.
  std::vector<std::wstring> families;
  // The ascender over the ascender less the descender, from the horizontal
  // header (the OS/2 table's typographic ones when both are 0).
  double ascent_share = 0.8;
};

// The facts of face 0 of a TrueType or OpenType font, or of a collection;
// nothing when `bytes` are not such a font.
std::optional<FontFacts> font_facts(std::string_view bytes);

}  // namespace windload::os::windows
