// The outcome of converting an input field: a value or an error number.
#pragma once

#include "convert/error_number.h"

namespace windload {

template <typename T>
struct Conversion {
  T value{};
  ErrorNumber error = ErrorNumber::None;

  bool ok() const { return error == ErrorNumber::None; }
};

}  // namespace windload
