#include "tables/velocity_pressure.h"

#include <cmath>

#include "console/extended.h"

namespace windload {

namespace {

constexpr float kThresholdHeight = 16.0f;
constexpr float kLowFactor = 60.0f;
constexpr float kHighFactor = 120.0f;

}  // namespace

float velocity_pressure(float h) {
  // √h is stored before the comparison, whichever branch follows; the last
  // digit of many rows above 16 m depends on this rounding.
  const float s = store(std::sqrt(static_cast<Extended>(h)));
  if (h > kThresholdHeight) {
    return store(std::sqrt(static_cast<Extended>(s)) * kHighFactor);
  }
  return store(static_cast<Extended>(s) * kLowFactor);
}

}  // namespace windload
