// The site that the code of 2000 needs on a command line: its base wind
// speed, --v0, and its terrain category, --terrain.
#pragma once

#include <string_view>

#include "command_line/option_parser.h"
#include "pressure/building_codes.h"
#include "pressure/heights.h"

namespace windload::pressure {

inline constexpr std::string_view kV0Values = "30, 32, 34, 36, 38, 40, 42, 44 or 46 (m/s)";
inline constexpr std::string_view kTerrainValues = "I, II, III or IV, in either case, or 1 to 4";

inline constexpr command_line::Option kV0Option{"--v0", command_line::Form::value, kV0Values};
inline constexpr command_line::Option kTerrainOption{"--terrain", command_line::Form::value, kTerrainValues};

struct Site {
  int v0;  // m/s
  const TerrainCategory* terrain;
};

// Both options are required: each missing one, and each value outside its
// set, throws UsageError naming the values allowed.
Site site_of(const command_line::ParsedArguments& arguments);

// Throws UsageError unless `h` is at most the terrain's gradient height ZG,
// above which the power law means nothing; `subject` names the height in the
// message: "height '460' is above the gradient height of ...".
void check_gradient_height(Hundredths h, std::string_view subject, const TerrainCategory& terrain);

}  // namespace windload::pressure
