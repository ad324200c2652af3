// The outcome of converting an input field: a value or an error number.
#pragma once

#include "convert/error_number.h"
#include "result/result.h"

namespace windload {

template <typename T>
using Conversion = Result<T, ErrorNumber>;

}  // namespace windload
