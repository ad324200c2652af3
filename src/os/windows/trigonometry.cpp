/*
 * Passes the extended sine and tangent on to the program's portable routines.
 */
#include "os/trigonometry.h"

#include "arithmetic/portable_trigonometry.h"

namespace windload::os {

Extended extended_sin(Extended x) { return portable_sin(x); }
Extended extended_tan(Extended x) { return portable_tan(x); }

}  // namespace windload::os
