// The command line of windload pressure: its options among the height
// arguments.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "pressure/building_codes.h"

namespace windload::pressure {

enum class BuildingCode { of_2000, of_1950 };

struct PressureRequest {
  BuildingCode code = BuildingCode::of_2000;
  int v0 = 0;                                // m/s; the code of 2000 only
  const TerrainCategory* terrain = nullptr;  // the code of 2000 only
  bool csv = false;
  std::vector<std::string_view> heights;     // the height arguments, as given
};

enum class Action { compute, help, version };

struct CommandLine {
  Action action = Action::compute;
  PressureRequest request;
};

// The arguments after "pressure", read by the command line's one rule.
// --help and --version act where they stand, unless an unknown option comes
// before them. Throws UsageError; the height arguments are kept for
// parse_height_argument.
CommandLine parse_command_line(std::span<const std::string_view> arguments);

}  // namespace windload::pressure
