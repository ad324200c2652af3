#include "convert/int_conversion.h"

#include <optional>

namespace windload {

namespace {

constexpr std::int64_t kLargestDecimal = 2147483647;
constexpr std::int64_t kLargestRadixForm = 0xFFFFFFFF;  // 32 bits
constexpr int kDefaultRadix = 16;

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

// The value of `c` as a digit of radix 36, or nothing.
std::optional<int> digit_value(char c) {
  if (is_decimal_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return std::nullopt;
}

}  // namespace

// The value is built digit by digit. In the radix form the digits before "#"
// give the radix (16 when there are none) and the value may take all 32 bits.
Conversion<std::int32_t> convert_int_field(std::string_view field) {
  bool negative = false;
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
    negative = field.front() == '-';
    field.remove_prefix(1);
  }
  std::int64_t value = 0;
  std::int64_t radix = 10;
  std::int64_t largest = kLargestDecimal;
  bool radix_form = false;
  for (const char c : field) {
    if (c == '#') {
      if (radix_form) return failed(ErrorNumber::IntegerSecondHash);
      radix = field.front() == '#' ? kDefaultRadix : value;
      if (radix < 2 || radix > 36) return failed(ErrorNumber::IntegerBadRadix);
      radix_form = true;
      largest = kLargestRadixForm;
      value = 0;
      continue;
    }
    const std::optional<int> digit = radix_form || is_decimal_digit(c) ? digit_value(c) : std::nullopt;
    if (!digit || *digit >= radix) return failed(ErrorNumber::IntegerBadByte);
    value = value * radix + *digit;
    if (value > largest) return failed(ErrorNumber::IntegerOverflow);
  }
  // A radix form of 32 bits stands for the bit pattern of the 32-bit integer.
  const auto bits = static_cast<std::uint32_t>(value);
  const auto magnitude = static_cast<std::int32_t>(bits);
  return negative ? static_cast<std::int32_t>(0u - bits) : magnitude;
}

}  // namespace windload
