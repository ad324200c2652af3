// The degrees-to-radians factor of the calculators, set on every entry.
#pragma once

#include "arithmetic/extended.h"

namespace windload {

// `pi` divided by 180 and stored: the two calculators start from π values one
// unit in the last place apart, and both come to the same stored factor.
inline float radian_factor(float pi) { return store(Extended{pi} / Extended{180.0f}); }

}  // namespace windload
