// Console reads: one answer line, of which a fixed-column field is converted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/conversion.h"

namespace windload {

// An integer field of `width` columns (2 or 4). Empty on a rejected read,
// which leaves the caller's variable as it was.
std::optional<std::int32_t> read_int_field(int width);

// A real field of `width` columns (10). Without recovery a field that does
// not convert, or the end of input, is the fatal error report and the call
// does not return; with it, empty on a rejected read.
std::optional<float> read_real_field(int width, bool recover = true);

// The message the dialogues show after a rejected read.
inline constexpr std::string_view kInputErrorMessage = " 入力エラーです。";
void show_input_error();

// The pause's line from a file or pipe, through the input buffer: the bytes up
// to the next CR or LF, at most `limit` of them, the rest of the line and its
// LF skipped. The error of the read when the input has ended or failed.
Conversion<std::string> read_buffered_line(std::size_t limit);

}  // namespace windload
