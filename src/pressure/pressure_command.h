// windload pressure: the velocity pressures of the command line's heights,
// computed whole before anything is written.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace windload::pressure {

struct CommandResult {
  std::string output;       // for the standard output
  std::string usage_error;  // or one line for the standard error, exit status 2
};

// The arguments after "pressure"; `version_text` is the program's answer to
// --version.
CommandResult run_pressure_command(std::span<const std::string_view> arguments, std::string_view version_text);

}  // namespace windload::pressure
