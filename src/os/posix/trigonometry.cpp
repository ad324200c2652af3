/*
 * Passes sine and tangent, in radians, straight to the standard library.
 */
#include "os/trigonometry.h"

#include <cmath>

namespace windload::os {

Extended extended_sin(Extended x) { return std::sin(x); }
Extended extended_tan(Extended x) { return std::tan(x); }

}  // namespace windload::os
