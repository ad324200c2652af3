// The wind force coefficient calculator.
#pragma once

#include "runtime/unit.h"

namespace windload {

struct RunContext;

// Main-menu entry 2; returns when the re-calculation menu is answered with 3.
void wind_force_dialogue(RunContext& run, Unit unit);

}  // namespace windload
