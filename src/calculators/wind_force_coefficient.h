// The wind force coefficient C of an angle, by one of three fixed formulas.
#pragma once

#include <cstdint>

namespace windload {

// The degrees-to-radians factor of the wind force calculator: its π value
// divided by 180, stored as a 32-bit real.
float wind_force_radian_factor();

// C of `formula` (1: 1.3 sin θ − 0.1, 2: 1.3 sin θ − 0.5, 3: 1.3 − 1.3 sin θ)
// for `angle` in degrees. Everything from the angle to C is carried in extended
// precision; C is rounded to 32 bits once, when stored.
float wind_force_coefficient(std::int32_t formula, float angle, float radian_factor);

}  // namespace windload
