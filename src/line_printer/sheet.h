// A sheet of line-printer paper: a grid of 80 columns by 64 lines of cells,
// and what was printed on it.
#pragma once

#include <cstdint>
#include <vector>

namespace windload::line_printer {

inline constexpr int kColumns = 80;
inline constexpr int kLines = 64;

// What a byte that is no character prints, and every control byte that moves
// nothing: one cell of it.
inline constexpr char32_t kReplacement = U'\uFFFD';

// One character of a printer byte stream as decoded: its code point, and the
// bytes it took (1, or 2 for a double-byte character), which are its cells.
struct Character {
  char32_t code;
  std::uint8_t bytes;

  friend bool operator==(const Character&, const Character&) = default;
};

// One character printed at a place on the sheet. A double-byte character
// takes its cell and the one to its right. A cell printed on again keeps
// every strike: the strikes of a sheet stand in the order they were printed.
struct Strike {
  char32_t code;
  std::uint8_t line;    // 1 to kLines
  std::uint8_t column;  // 1 to kColumns, the first cell taken
  std::uint8_t cells;   // 1 or 2

  friend bool operator==(const Strike&, const Strike&) = default;
};

struct Sheet {
  std::vector<Strike> strikes;
};

}  // namespace windload::line_printer
