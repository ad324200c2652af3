// The velocity pressure q at a height above ground.
#pragma once

namespace windload {

// q in kg/m² at `h` metres, above 0 and at most 9999 m (the table's whole
// heights, and windload pressure's hundredths): 60·√h up to 16 m, 120·⁴√h
// above. The fourth root is the square root of √h as stored in 32 bits, never
// a power of h.
float velocity_pressure(float h);

}  // namespace windload
