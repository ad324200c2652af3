// The heights of the command line, counted in whole hundredths of a metre.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace windload::pressure {

using Hundredths = int;

inline constexpr Hundredths kHundredthsPerMetre = 100;
inline constexpr Hundredths kHighestHeight = 9999'00;
inline constexpr int kMostHeights = 10'000;

// The heights from, from + step, ... not above to; a single height is a range
// of one.
struct HeightRange {
  Hundredths from;
  Hundredths to;
  Hundredths step;
};

int height_count(const HeightRange& range);
// The last height of the range, which is `to` only when a step lands on it.
Hundredths last_height(const HeightRange& range);

// One height argument: H or FROM:TO[:STEP], each part DIGITS or DIGITS.DIGITS
// with at most two decimals, above 0 and at most 9999, FROM not above TO.
// Throws UsageError.
HeightRange parse_height_argument(std::string_view argument);

// Every height of the ranges, in order. They are counted first: more than
// kMostHeights throws UsageError before any is listed.
std::vector<Hundredths> list_heights(const std::vector<HeightRange>& ranges);

// The height as written, to two decimals: "12.50".
std::string height_text(Hundredths h);
// The height in metres: the nearest double, as the code of 2000 takes it,
// and the nearest 32-bit real, as the dialogue's table takes it.
double height_metres(Hundredths h);
float height_metres_float(Hundredths h);

}  // namespace windload::pressure
