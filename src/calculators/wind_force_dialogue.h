// The wind force coefficient calculator.
#pragma once

#include "console/unit.h"

namespace windload {

// Main-menu entry 2; returns when the re-calculation menu is answered with 3.
void wind_force_dialogue(Unit unit);

}  // namespace windload
