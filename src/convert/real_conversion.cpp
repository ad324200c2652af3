#include "convert/real_conversion.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace windload {

namespace {

// The largest 32-bit real, 3.4028235e38, written out: 39 integer digits.
constexpr std::string_view kLargestReal = "340282346638528859811704183484516925440";
constexpr long kExponentLimit = 100000;  // far past where a 32-bit real overflows

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The number read from a field: value = digits × 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // without leading zeros; empty for zero
  long exponent = 0;
};

// Reads the exponent digits at `at`, which must hold one at least.
bool read_exponent(std::string_view field, std::size_t& at, long& exponent) {
  bool negative = false;
  if (at < field.size() && is_sign(field[at])) negative = field[at++] == '-';
  if (at == field.size() || !is_digit(field[at])) return false;
  long value = 0;
  for (; at < field.size() && is_digit(field[at]); ++at) {
    value = std::min(value * 10 + (field[at] - '0'), kExponentLimit);
  }
  exponent = negative ? -value : value;
  return true;
}

// True when the exact value exceeds the largest 32-bit real.
bool exceeds_largest_real(const Decimal& number) {
  const long integer_digits = static_cast<long>(number.digits.size()) + number.exponent;
  const auto largest_digits = static_cast<long>(kLargestReal.size());
  if (integer_digits != largest_digits) return integer_digits > largest_digits;
  const std::size_t length = std::max(number.digits.size(), kLargestReal.size());
  std::string digits = number.digits;
  std::string largest(kLargestReal);
  digits.resize(length, '0');
  largest.resize(length, '0');
  return digits > largest;
}

float nearest_real(const Decimal& number) {
  const std::string text = number.digits + "e" + std::to_string(number.exponent);
  const float magnitude = std::strtof(text.c_str(), nullptr);
  return number.negative ? -magnitude : magnitude;
}

}  // namespace

Conversion<float> convert_real_field(std::string_view field) {
  Decimal number;
  std::size_t at = 0;
  if (at < field.size() && is_sign(field[at])) number.negative = field[at++] == '-';

  bool point = false;
  bool digit = false;
  for (; at < field.size(); ++at) {
    const char c = field[at];
    if (is_digit(c)) {
      digit = true;
      if (c != '0' || !number.digits.empty()) number.digits += c;
      if (point) --number.exponent;
    } else if (c == '.' && !point) {
      point = true;
    } else if (c == '.' && !digit) {
      return failed(ErrorNumber::RealSecondPoint);
    } else {
      break;  // a second point after a digit ends the number, leaving bytes over
    }
  }

  long exponent = 0;
  if (at < field.size() && (is_exponent_letter(field[at]) || is_sign(field[at]))) {
    if (is_exponent_letter(field[at])) ++at;
    if (!read_exponent(field, at, exponent)) return failed(ErrorNumber::RealBytesLeftOver);
  }
  if (at != field.size()) return failed(ErrorNumber::RealBytesLeftOver);

  if (number.digits.empty()) return 0.0f;
  number.exponent = std::clamp(number.exponent + exponent, -kExponentLimit, kExponentLimit);
  if (exceeds_largest_real(number)) return failed(ErrorNumber::RealOverflow);
  return nearest_real(number);
}

}  // namespace windload
