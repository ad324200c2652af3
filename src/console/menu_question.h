// A menu question: a prompt answered with one number of a range.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/input.h"
#include "console/layout.h"

namespace windload {

// How a menu answers a number outside its range: the prompt again alone, or
// the input error message first.
enum class OutOfRange { Silent, InputError };

struct MenuQuestion {
  Layout prompt;
  int columns;  // the width of the answer field
  std::int32_t first;
  std::int32_t last;
  OutOfRange out_of_range = OutOfRange::Silent;
  std::string_view rejected_message = kInputErrorMessage;
};

// Asks until a number from `first` to `last` is read: after a rejected read
// the rejected-read message, then the prompt again.
std::int32_t ask(const MenuQuestion& question);

}  // namespace windload
