// The error of a result, none for a success: what a table of cases expects.
#pragma once

#include <optional>

#include "result/result.h"

namespace windload {

template <typename T, typename E>
std::optional<E> error_of(const Result<T, E>& result) {
  if (result) return std::nullopt;
  return result.error();
}

}  // namespace windload
