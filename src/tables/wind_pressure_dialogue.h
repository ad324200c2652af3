// The wind pressure dialogue asks for a height from its submenu and writes
// the table of that height.
#pragma once

#include "runtime/unit.h"

namespace windload {

struct RunContext;

// Main-menu entry 1. It returns when the submenu is answered with 3.
void wind_pressure_dialogue(RunContext& run, Unit unit);

}  // namespace windload
