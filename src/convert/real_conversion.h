// Real input fields: sign, digits with one point, and an optional exponent.
#pragma once

#include <string_view>

#include "convert/conversion.h"

namespace windload {

// `field` holds the bytes of the field with its blanks and tabs already left out.
// The value is the 32-bit real nearest to the field's exact decimal value.
Conversion<float> convert_real_field(std::string_view field);

}  // namespace windload
