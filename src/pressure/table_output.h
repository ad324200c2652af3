// The two outputs of a command's table: a text table and CSV, with the same
// digits.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace windload::pressure {

struct Column {
  std::string_view csv_name;
  std::string_view heading;  // the text table's, with its unit
  int width;                 // in the text table, at least
};

struct Table {
  std::vector<std::string> notes;  // the text table's lines before the headings, without their "# "
  std::span<const Column> columns;
  std::vector<std::string> cells;  // each row's values, row after row, as shown
  std::vector<std::string> closing_notes;  // the text table's lines after the rows, likewise
};

inline constexpr int kMostDecimals = 8;

// `value` correctly rounded to `decimals` decimals (0 to kMostDecimals), an
// exact tie to even, whatever the C library's printf does.
std::string rounded(double value, int decimals);

// ASCII with LF line ends: the notes, each after "# ", the headings, one
// line per row, the closing notes. Each column is right-aligned to its
// width, or to its widest value where one is wider, with two blanks
// between columns.
std::string as_text(const Table& table);
// RFC 4180 with CR LF line ends: the CSV names, one record per row.
std::string as_csv(const Table& table);

}  // namespace windload::pressure
