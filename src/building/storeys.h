// The storey heights of windload building's command line.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "pressure/heights.h"

namespace windload::building {

using pressure::Hundredths;

inline constexpr int kMostStoreys = 200;

// The storey heights h1 (the lowest) to hn, from arguments each HEIGHT or
// NxHEIGHT (N storeys of that height, N from 1 to 200), HEIGHT written as a
// height of windload pressure. The storeys are counted before any is
// listed: 1 to 200 in all; and the top level, their sum, is at most
// 9999 m. Throws UsageError.
std::vector<Hundredths> parse_storeys(std::span<const std::string_view> arguments);

// The levels Z_i = h1 + ... + hi, exactly.
std::vector<Hundredths> levels_of(const std::vector<Hundredths>& storeys);

}  // namespace windload::building
