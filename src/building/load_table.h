// The storey loads of a building as a table for the text and CSV outputs.
#pragma once

#include "building/storey_loads.h"
#include "pressure/table_output.h"

namespace windload::building {

// One row per storey from the top down, each figure rounded from its double
// to its column's decimals; the notes name the inputs and q, the closing
// note the base shears.
pressure::Table load_table(const Building& building, const BuildingLoads& loads);

}  // namespace windload::building
