// windload building: the wind load on each storey of a building and the
// storey shears, computed whole before anything is written.
#pragma once

#include <span>
#include <string_view>

#include "command_line/command_answer.h"

namespace windload::building {

// The arguments after "building"; `version_text` is the program's answer to
// --version.
command_line::CommandAnswer run_building_command(std::span<const std::string_view> arguments,
                                                 std::string_view version_text);

}  // namespace windload::building
