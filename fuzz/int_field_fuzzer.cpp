// The integer field conversion on any bytes. Each result is a value or one of
// the integer field's errors (6100 6101 6302 6303), and it is the one that a
// second reading of the rule gives: an optional sign, then decimal digits up
// to 2147483647, or RADIX#DIGITS with a radix of 2 to 36 (16 when left out)
// and digits that fill at most 32 bits, which stand for the bit pattern.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/int_conversion.h"
#include "fuzz_check.h"

namespace {

using windload::Conversion;
using windload::ErrorNumber;

// The value of a digit of radix 36, or -1.
int digit_of(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

// Digits of `radix` read left to right; the first fault wins.
Conversion<std::int64_t> digits_value(std::string_view digits, int radix, std::int64_t largest) {
  std::int64_t value = 0;
  for (const char c : digits) {
    if (c == '#') return windload::failed(ErrorNumber::IntegerSecondHash);
    const int digit = radix == 10 && (c < '0' || c > '9') ? -1 : digit_of(c);
    if (digit < 0 || digit >= radix) return windload::failed(ErrorNumber::IntegerBadByte);
    value = value * radix + digit;
    if (value > largest) return windload::failed(ErrorNumber::IntegerOverflow);
  }
  return value;
}

Conversion<std::int32_t> expected_conversion(std::string_view field) {
  const bool negative = !field.empty() && field.front() == '-';
  if (!field.empty() && (field.front() == '-' || field.front() == '+')) field.remove_prefix(1);

  const std::size_t hash = field.find('#');
  const std::string_view before = field.substr(0, hash);
  // Before any "#" a second "#" cannot occur: a decimal number.
  const Conversion<std::int64_t> decimal = digits_value(before, 10, 2147483647);
  if (!decimal.ok()) return windload::failed(decimal.error());
  std::uint32_t bits = static_cast<std::uint32_t>(*decimal);
  if (hash != std::string_view::npos) {
    const std::int64_t radix = before.empty() ? 16 : *decimal;
    if (radix < 2 || radix > 36) return windload::failed(ErrorNumber::IntegerBadRadix);
    const Conversion<std::int64_t> pattern =
        digits_value(field.substr(hash + 1), static_cast<int>(radix), 0xFFFFFFFF);
    if (!pattern.ok()) return windload::failed(pattern.error());
    bits = static_cast<std::uint32_t>(*pattern);
  }
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

// The error number of a conversion, 0 for a value.
int error_code(const Conversion<std::int32_t>& conversion) {
  return conversion ? 0 : static_cast<int>(conversion.error());
}

bool is_integer_error(ErrorNumber error) {
  return error == ErrorNumber::IntegerOverflow || error == ErrorNumber::IntegerBadByte ||
         error == ErrorNumber::IntegerSecondHash || error == ErrorNumber::IntegerBadRadix;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The program's fields have at most four bytes; longer ones reach no new code.
  if (size > 64) return -1;
  const std::string_view field(reinterpret_cast<const char*>(data), size);
  const Conversion<std::int32_t> got = windload::convert_int_field(field);
  const Conversion<std::int32_t> want = expected_conversion(field);
  const std::string shown = printable(field);
  FUZZ_CHECK(got.ok() || is_integer_error(got.error()), "field \"%s\": error %d", shown.c_str(), error_code(got));
  FUZZ_CHECK(error_code(got) == error_code(want) && (!got.ok() || *got == *want),
             "field \"%s\": got %d (error %d), expected %d (error %d)", shown.c_str(), got ? *got : 0,
             error_code(got), want ? *want : 0, error_code(want));
  return 0;
}
