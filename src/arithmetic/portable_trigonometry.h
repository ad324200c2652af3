// A sine and tangent of extended precision in portable C++, for a C library
// whose own lose digits: the argument reduced with 512 bits of 2/π, the
// series summed in pairs of long doubles (some 128 bits), and the result
// rounded once. Over the calculators' arguments they store the same 32-bit
// reals as glibc's sinl and tanl.
#pragma once

#include "arithmetic/extended.h"

namespace windload {

Extended portable_sin(Extended x);
Extended portable_tan(Extended x);

}  // namespace windload
