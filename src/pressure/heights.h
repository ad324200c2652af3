// The heights and other lengths of the command line, counted in whole
// hundredths of a metre.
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

// How the messages about an argument of lengths name it, the forms it may
// take, and its reach: {"height", "H or FROM:TO[:STEP], each", "heights are
// above 0 and at most 9999 m"}.
struct LengthWording {
  std::string_view what;
  std::string_view forms;
  std::string_view reach;
};

// `part` of `argument`, written DIGITS or DIGITS.DIGITS with at most two
// decimals, in hundredths. Throws UsageError: "WHAT 'ARGUMENT' is not FORMS
// written DIGITS or DIGITS.DIGITS with at most two decimals".
Hundredths written_length(std::string_view part, std::string_view argument, const LengthWording& wording);
// Throws UsageError unless `least` <= h <= 9999 m: "WHAT 'ARGUMENT' is out
// of range: REACH".
void check_reach(Hundredths h, Hundredths least, std::string_view argument, const LengthWording& wording);
// `part` of `argument` as a length of `least` to 9999 m: written_length,
// then check_reach.
Hundredths length_in_reach(std::string_view part, std::string_view argument, Hundredths least,
                           const LengthWording& wording);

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
