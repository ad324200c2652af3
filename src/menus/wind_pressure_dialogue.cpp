#include "menus/wind_pressure_dialogue.h"

namespace windload {

// Not built yet: the entry returns at once to the driver.
void wind_pressure_dialogue(Unit) {}

}  // namespace windload
