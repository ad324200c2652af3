#include "calculators/slope_factor_dialogue.h"

namespace windload {

// Not built yet: the entry returns at once to the driver.
float slope_factor_dialogue(std::int32_t) { return 0.0f; }

}  // namespace windload
