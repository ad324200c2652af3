// A question, a dialogue step shared by the menus and the calculators: an
// optional empty line, a prompt, and a read until the answer is in range.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "format/layout.h"
#include "runtime/input.h"

namespace windload {

struct RunContext;

// How a question answers a value outside its range: the prompt again alone,
// or the input error message first.
enum class OutOfRange { Silent, InputError };

// `T` is the field's value: std::int32_t for menus and the height, float for
// an angle.
template <typename T>
struct Question {
  Layout prompt;
  int columns;  // the width of the answer field
  T first = std::numeric_limits<T>::lowest();
  T last = std::numeric_limits<T>::max();
  OutOfRange out_of_range = OutOfRange::Silent;
  std::string_view rejected_message = kInputErrorMessage;
  // An empty plain line before every prompt: the question is then repeated
  // from that line.
  bool empty_line_first = false;
};

using IntQuestion = Question<std::int32_t>;
using RealQuestion = Question<float>;

// Asks until a value from `first` to `last` is read: after a rejected read
// the rejected-read message, then the question again.
template <typename T>
T ask(RunContext& run, const Question<T>& question);

extern template std::int32_t ask(RunContext&, const Question<std::int32_t>&);
extern template float ask(RunContext&, const RealQuestion&);

}  // namespace windload
