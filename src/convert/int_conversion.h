// Integer input fields: decimal with an optional sign, or the radix form R#DIGITS.
#pragma once

#include <cstdint>
#include <string_view>

#include "convert/conversion.h"

namespace windload {

// `field` holds the bytes of the field with its blanks and tabs already left out.
Conversion<std::int32_t> convert_int_field(std::string_view field);

}  // namespace windload
