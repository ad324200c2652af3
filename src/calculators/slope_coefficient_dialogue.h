// The slope coefficient calculator.
#pragma once

#include "runtime/unit.h"

namespace windload {

struct RunContext;

// Main-menu entry 3. `print_choice` is the driver's answer (1 print,
// 2 do not print): the dialogue opens its own unit on every pass. Returns the
// coefficient of the last pass when the re-calculation menu is answered with 3.
float slope_coefficient_dialogue(RunContext& run, PrintChoice print_choice);

}  // namespace windload
