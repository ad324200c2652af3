// The slope coefficient √(tan²θ + 1) of an angle in degrees, minutes and
// seconds.
#pragma once

namespace windload {

// The degrees-to-radians factor of the slope calculator: the 32-bit real
// nearest to π divided by 180, stored as a 32-bit real.
float slope_radian_factor();

struct SlopeResult {
  float decimal_angle;  // degrees + minutes/60 + seconds/3600, stored
  float coefficient;    // √(tan²θ + 1), stored
};

// Carried in extended precision between the stored values; θ is formed from
// the decimal angle before it is stored, and tan²θ is the tangent times its
// own 32-bit rounding.
SlopeResult slope_coefficient(float degrees, float minutes, float seconds, float radian_factor);

}  // namespace windload
