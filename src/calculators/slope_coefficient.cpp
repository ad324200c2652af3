#include "calculators/slope_coefficient.h"

#include <bit>
#include <cmath>

#include "console/extended.h"

namespace windload {

namespace {

// The 32-bit real nearest to π.
constexpr float kPi = std::bit_cast<float>(0x40490FDBu);
constexpr float kHalfCircle = 180.0f;
constexpr float kMinutesPerDegree = 60.0f;
constexpr float kSecondsPerDegree = 3600.0f;

}  // namespace

float slope_radian_factor() { return store(Extended{kPi} / Extended{kHalfCircle}); }

SlopeResult slope_coefficient(float degrees, float minutes, float seconds, float radian_factor) {
  // The two quotients are added first, then the degrees.
  const Extended angle = (Extended{minutes} / Extended{kMinutesPerDegree} +
                          Extended{seconds} / Extended{kSecondsPerDegree}) +
                         Extended{degrees};
  const Extended tangent = tanl(angle * Extended{radian_factor});
  const Extended square_plus_one = tangent * Extended{store(tangent)} + Extended{1};
  return {.decimal_angle = store(angle), .coefficient = store(sqrtl(square_plus_one))};
}

}  // namespace windload
