// A command line that a command refuses.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace windload::command_line {

// Its message names what was wrong and what is allowed, without the
// command's name; the command reports it as one line, "NAME: MESSAGE", and
// exits with status 2.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

// An argument as a message shows it: in single quotes, each control byte a
// "?", so that the message stays one line and sends the terminal nothing.
std::string quoted(std::string_view argument);

}  // namespace windload::command_line
