// Console reads: one answer line, of which a fixed-column field is converted.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "text/cp932_text.h"

namespace windload {

struct RunContext;

// An integer field of `width` columns (2 or 4). Empty on a rejected read,
// which leaves the caller's variable as it was.
std::optional<std::int32_t> read_int_field(RunContext& run, int width);

// A real field of `width` columns (10). Empty on a rejected read.
std::optional<float> read_real_field(RunContext& run, int width);

// The same read without recovery: a field that does not convert, or the end
// of input, raises the fatal error.
float read_real_field_without_recovery(RunContext& run, int width);

// The message the dialogues show after a rejected read.
inline constexpr std::string_view kInputErrorMessage = " 入力エラーです。"_sj;
static_assert(kInputErrorMessage.size() == 17);
void show_input_error(RunContext& run);

}  // namespace windload
