// The velocity pressure q at a height above ground.
#pragma once

namespace windload {

// q in kg/m² at `h` metres, a whole height of the table, 1 to 9999 m: 60·√h up
// to 16 m, 120·⁴√h above. The fourth root is the square root of √h as stored
// in 32 bits, never a power of h.
float velocity_pressure(float h);

}  // namespace windload
