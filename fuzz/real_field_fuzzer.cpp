// The real field conversion on any bytes. Each result is a finite 32-bit real
// or one of the real field's errors (6102 6103 6104), and it is the one that a
// second reading of the rule gives: the field's grammar as a regular
// expression, the overflow test on the exact decimal value, and the nearest
// 32-bit real to that value.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "convert/real_conversion.h"
#include "fuzz_check.h"

namespace {

using windload::Conversion;
using windload::ErrorNumber;

// Sign, digits with at most one point, and an exponent: a letter E or D with
// an optional sign, or a sign alone, then digits.
const std::regex kRealField(R"(^([+-]?)([0-9]*)(?:\.([0-9]*))?(?:(?:[EeDd]([+-]?)|([+-]))([0-9]+))?$)");
// A second point with no digit before it.
const std::regex kSecondPointFirst(R"(^[+-]?\.\.)");

// The largest 32-bit real, all 39 digits of it, and its significant digits.
constexpr int kLargestRealDigits = 39;
constexpr std::string_view kLargestRealSignificand = "34028234663852885981170418348451692544";

long exponent_value(const std::string& digits, bool negative) {
  long value = 0;
  for (const char c : digits) value = std::min(value * 10 + (c - '0'), 10'000'000L);
  return negative ? -value : value;
}

Conversion<float> expected_conversion(const std::string& field) {
  std::smatch parts;
  if (!std::regex_match(field, parts, kRealField)) {
    return windload::failed(std::regex_search(field, kSecondPointFirst) ? ErrorNumber::RealSecondPoint
                                                                        : ErrorNumber::RealBytesLeftOver);
  }
  const bool negative = parts[1] == "-";
  const std::string integer = parts[2], fraction = parts[3];
  const bool exponent_negative = parts[4] == "-" || parts[5] == "-";
  const long exponent = exponent_value(parts[6], exponent_negative);

  // |value| = 0.significand × 10^point exactly.
  std::string significand = integer + fraction;
  const std::size_t first = significand.find_first_not_of('0');
  if (first == std::string::npos) return 0.0f;
  significand.erase(0, first);
  const long point = static_cast<long>(integer.size() - first) + exponent;
  significand.erase(significand.find_last_not_of('0') + 1);

  const bool too_large = point > kLargestRealDigits ||
                         (point == kLargestRealDigits && significand > kLargestRealSignificand);
  if (too_large) return windload::failed(ErrorNumber::RealOverflow);
  const std::string decimal = "0." + significand + "e" + std::to_string(point);
  const float magnitude = std::strtof(decimal.c_str(), nullptr);
  return negative ? -magnitude : magnitude;
}

// The error number of a conversion, 0 for a value.
int error_code(const Conversion<float>& conversion) { return conversion ? 0 : static_cast<int>(conversion.error()); }

bool is_real_error(ErrorNumber error) {
  return error == ErrorNumber::RealSecondPoint || error == ErrorNumber::RealBytesLeftOver ||
         error == ErrorNumber::RealOverflow;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The program's real fields have ten bytes; longer ones reach no new code.
  if (size > 64) return -1;
  const std::string field(reinterpret_cast<const char*>(data), size);
  const Conversion<float> got = windload::convert_real_field(field);
  const Conversion<float> want = expected_conversion(field);
  const std::string shown = printable(field);
  FUZZ_CHECK(got.ok() || is_real_error(got.error()), "field \"%s\": error %d", shown.c_str(), error_code(got));
  FUZZ_CHECK(!got.ok() || std::isfinite(*got), "field \"%s\": value %g", shown.c_str(), got ? *got : 0.0f);
  FUZZ_CHECK(error_code(got) == error_code(want) &&
                 (!got.ok() || std::bit_cast<std::uint32_t>(*got) == std::bit_cast<std::uint32_t>(*want)),
             "field \"%s\": got %.9g (error %d), expected %.9g (error %d)", shown.c_str(), got ? *got : 0.0f,
             error_code(got), want ? *want : 0.0f, error_code(want));
  return 0;
}
