// windload pressure: the velocity pressures of the command line's heights,
// computed whole before anything is written.
#pragma once

#include <span>
#include <string_view>

#include "command_line/command_answer.h"

namespace windload::pressure {

// The arguments after "pressure"; `version_text` is the program's answer to
// --version.
command_line::CommandAnswer run_pressure_command(std::span<const std::string_view> arguments,
                                                 std::string_view version_text);

}  // namespace windload::pressure
