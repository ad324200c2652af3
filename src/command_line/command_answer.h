// What a command answers: the text for the standard output, or the one line
// of its usage error for the standard error (exit status 2). Nothing is
// written before the whole answer is known.
#pragma once

#include <string>
#include <string_view>

#include "command_line/usage_error.h"
#include "result/result.h"

namespace windload::command_line {

// The error is the line "NAME: MESSAGE\n".
using CommandAnswer = Result<std::string, std::string>;

// The text that `answer` gives, or the line of the UsageError it throws,
// named by the command's `name`.
template <typename Answer>
CommandAnswer answer_of(std::string_view name, Answer answer) {
  try {
    return answer();
  } catch (const UsageError& error) {
    return failed(std::string(name) + ": " + error.what() + "\n");
  }
}

}  // namespace windload::command_line
