// The sine and tangent of the calculators: the C library's, in extended
// precision.
#pragma once

#include "arithmetic/extended.h"

namespace windload {

Extended extended_sin(Extended x);
Extended extended_tan(Extended x);

}  // namespace windload
