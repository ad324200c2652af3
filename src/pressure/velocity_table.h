// The velocity pressures of a list of heights, and their two outputs: a text
// table and CSV, with the same digits.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pressure/building_codes.h"
#include "pressure/heights.h"

namespace windload::pressure {

struct Column {
  std::string_view csv_name;
  std::string_view heading;  // the text table's, with its unit
  int width;                 // in the text table, enough for every value the command accepts
};

struct VelocityTable {
  std::string title;  // the text table's first line, without its "# "
  std::span<const Column> columns;
  std::vector<std::string> cells;  // each row's values, row after row, as shown
};

// Each value rounded from its double result to its column's decimals.
VelocityTable table_of_2000(const std::vector<Hundredths>& heights, const TerrainCategory& terrain, int v0);
// q in kgf/m² in the digits of the dialogue's table, q in N/m² rounded from
// that 32-bit q times 9.80665.
VelocityTable table_of_1950(const std::vector<Hundredths>& heights);

// ASCII with LF line ends: the title, the headings, one row per height, each
// column right-aligned to its width, two blanks between columns.
std::string as_text(const VelocityTable& table);
// RFC 4180 with CR LF line ends: the CSV names, one row per height.
std::string as_csv(const VelocityTable& table);

}  // namespace windload::pressure
