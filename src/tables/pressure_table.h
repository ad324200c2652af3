// The wind pressure table: q and q × C for every whole metre of height.
#pragma once

#include <cstdint>

#include "runtime/unit.h"

namespace windload {

struct RunContext;

// The shape coefficients after "C=1.0": 0.2 to 0.9, or 1.1 to 1.6.
enum class ColumnSet { Low, High };

// Prepares `unit` (printer: paper message and pause; screen: screen clear),
// writes rows 1 to `height` in groups of five and pages of 45, ends with the
// form-feed record and closes the unit.
void print_pressure_table(RunContext& run, ColumnSet column_set, Unit unit, std::int32_t height);

}  // namespace windload
