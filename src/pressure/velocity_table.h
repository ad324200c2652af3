// The velocity pressures of a list of heights, as a table for the text and
// CSV outputs.
#pragma once

#include <vector>

#include "pressure/building_codes.h"
#include "pressure/heights.h"
#include "pressure/table_output.h"

namespace windload::pressure {

// Each value rounded from its double result to its column's decimals.
Table table_of_2000(const std::vector<Hundredths>& heights, const TerrainCategory& terrain, int v0);
// q in kgf/m² in the digits of the dialogue's table, q in N/m² rounded from
// that 32-bit q times 9.80665.
Table table_of_1950(const std::vector<Hundredths>& heights);

}  // namespace windload::pressure
