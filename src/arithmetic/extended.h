// Extended precision: the arithmetic between two stored 32-bit reals.
#pragma once

#include <limits>

namespace windload {

// The x87 80-bit format: a 64-bit significand, rounding to nearest.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "windload needs long double in the x87 80-bit extended format "
              "(64-bit significand), as g++ gives on x86-64");
static_assert(std::numeric_limits<float>::is_iec559,
              "windload needs float as the IEEE 754 32-bit format");

// The one rounding to a 32-bit real, made where a value is stored.
inline float store(Extended x) { return static_cast<float>(x); }

}  // namespace windload
