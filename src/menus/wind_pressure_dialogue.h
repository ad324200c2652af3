// The wind-pressure dialogue: submenu, height, and the table.
#pragma once

#include "runtime/unit.h"

namespace windload {

struct RunContext;

// Main-menu entry 1; returns when the submenu is answered with 3.
void wind_pressure_dialogue(RunContext& run, Unit unit);

}  // namespace windload
