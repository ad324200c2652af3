// The sine and tangent of the calculators, in extended precision. Which ones
// a build uses differs between the systems: the C library's on Linux, which
// computes them to within an ulp; the portable ones on Windows, whose C
// library's lose digits. Both builds show the same digits.
#pragma once

#include "arithmetic/extended.h"

namespace windload::os {

Extended extended_sin(Extended x);
Extended extended_tan(Extended x);

}  // namespace windload::os
