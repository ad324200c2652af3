// The velocity pressure q at a height above ground.
#pragma once

#include <cmath>

namespace windload {

namespace velocity_pressure_detail {

constexpr float kThresholdHeight = 16.0f;
constexpr double kLowFactor = 60.0;
constexpr double kHighFactor = 120.0;

}  // namespace velocity_pressure_detail

// q in kg/m² at `h` metres, above 0 and at most 9999 m (the table's whole
// heights, and windload pressure's hundredths): 60·√h up to 16 m, 120·⁴√h
// above. The fourth root is the square root of √h as stored in 32 bits, never
// a power of h. Inline: a table finds it once a row.
//
// The steps are those of extended precision, √h stored in 32 bits before the
// comparison and q stored once, but carried in double precision, whose
// square root takes a third of the time of the x87's, ten thousand times a
// table. It gives the same stored s and q: √h in 32 bits is the square root
// rounded once whatever the precision before it (a square root rounded to 64
// bits and then to 24 is rounded correctly), and for the second root and the
// product the tests hold double to extended over every hundredth of a metre
// from 0.01 to 9999 m, the table's every row among them.
inline float velocity_pressure(float h) {
  using namespace velocity_pressure_detail;
  const float s = std::sqrt(h);
  if (h > kThresholdHeight) return static_cast<float>(std::sqrt(double{s}) * kHighFactor);
  return static_cast<float>(double{s} * kLowFactor);
}

}  // namespace windload
