// Whether a font can print every character of the program's texts: a font
// found by name may still lack the Japanese glyphs, and its boxes would stand
// where the text should be.
#pragma once

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

#include "text/cp932_text.h"

namespace windload {

// What the font lacks, as a message goes on after the font's name ("has no
// Japanese glyphs", "has no glyph for U+0041"); nothing when it lacks none.
// `has_glyph(code_point)` tells whether the font has a glyph of its own for it.
template <typename HasGlyph>
std::optional<std::string> missing_glyphs(HasGlyph has_glyph) {
  const auto lacks = [](char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return std::string("has no glyph for ") + name;
  };
  std::size_t missing = 0;
  char32_t first_missing = 0;
  for (const Cp932Character& character : kCp932Characters) {
    if (has_glyph(character.code_point)) continue;
    if (missing++ == 0) first_missing = character.code_point;
  }
  for (char32_t code = U'!'; code <= U'~'; ++code) {
    if (!has_glyph(code)) return lacks(code);
  }
  if (missing == std::size(kCp932Characters)) return "has no Japanese glyphs";
  if (missing > 0) return lacks(first_missing);
  return std::nullopt;
}

}  // namespace windload
