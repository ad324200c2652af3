#include "calculators/wind_force_dialogue.h"

namespace windload {

// Not built yet: the entry returns at once to the driver.
void wind_force_dialogue(Unit) {}

}  // namespace windload
