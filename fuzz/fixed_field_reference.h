// A second, independent formulation of the Fw.d fixed-point field, used to
// check the program's one. It works in exact integer arithmetic throughout:
// the exact decimal expansion of the 32-bit real (a big integer in base 10^9),
// the first rounding to sixteen significant digits with a tie to even, then the
// rounding to at most seven significant digits, halves up, as a count of units
// of the last decimal shown.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace fixed_field_reference {

// A non-negative integer in base 10^9, least significant limb first. The
// largest needed is 2^24 × 5^149 (112 digits) or 2^24 × 2^104 (39 digits).
struct BigInteger {
  static constexpr std::uint32_t kBase = 1'000'000'000;
  std::array<std::uint32_t, 14> limbs{};
  int size = 0;

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int at = 0; at < size; ++at) {
      const std::uint64_t product = std::uint64_t{limbs[at]} * factor + carry;
      limbs[at] = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs[size++] = static_cast<std::uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  // The decimal digits, most significant first, without leading zeros.
  int digits(char* out) const {
    int length = 0;
    for (int at = size - 1; at >= 0; --at) {
      char group[9];
      std::uint32_t limb = limbs[at];
      for (int k = 8; k >= 0; --k, limb /= 10) group[k] = static_cast<char>('0' + limb % 10);
      int from = 0;
      if (at == size - 1) {
        while (from < 8 && group[from] == '0') ++from;
      }
      for (int k = from; k < 9; ++k) out[length++] = group[k];
    }
    return length;
  }
};

// 2^e for e = 0..104 and 5^k for k = 1..149: the exact value of the binary
// exponent of a 32-bit real's last significand bit, as a decimal integer.
class Powers {
 public:
  Powers() {
    BigInteger value;
    value.limbs[0] = 1;
    value.size = 1;
    for (int e = 0; e <= 104; ++e, value.multiply(2)) twos_[e] = value;
    value = BigInteger{};
    value.limbs[0] = 1;
    value.size = 1;
    for (int k = 0; k <= 149; ++k, value.multiply(5)) fives_[k] = value;
  }
  const BigInteger& two(int e) const { return twos_[e]; }
  const BigInteger& five(int k) const { return fives_[k]; }

 private:
  std::array<BigInteger, 105> twos_;
  std::array<BigInteger, 150> fives_;
};

inline const Powers& powers() {
  static const Powers table;
  return table;
}

// |x| = 0.K × 10^point with K the sixteen digits of the first rounding, as an
// integer in [10^15, 10^16); K = 0 and point = 0 for a zero.
struct FirstDigits {
  bool finite = true;
  bool negative = false;
  std::uint64_t digits = 0;
  int point = 0;
};

constexpr std::uint64_t power_of_ten(int n) {
  std::uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

inline FirstDigits first_digits(std::uint32_t bits) {
  FirstDigits result;
  result.negative = (bits >> 31) != 0;
  const std::uint32_t exponent_bits = (bits >> 23) & 0xff;
  const std::uint32_t fraction = bits & 0x7fffff;
  if (exponent_bits == 0xff) {
    result.finite = false;
    return result;
  }
  // |x| = significand × 2^binary_exponent exactly.
  const std::uint32_t significand = exponent_bits == 0 ? fraction : fraction | 0x800000;
  const int binary_exponent = exponent_bits == 0 ? -149 : static_cast<int>(exponent_bits) - 150;
  if (significand == 0) return result;

  // |x| = N × 10^decimal_exponent with N an integer: 2^-k = 5^k × 10^-k.
  BigInteger n = binary_exponent >= 0 ? powers().two(binary_exponent) : powers().five(-binary_exponent);
  n.multiply(significand);
  const int decimal_exponent = binary_exponent >= 0 ? 0 : binary_exponent;

  char text[128];
  const int length = n.digits(text);
  result.point = length + decimal_exponent;

  // Sixteen digits, the rest rounded to nearest with a tie to even.
  std::uint64_t kept = 0;
  for (int at = 0; at < 16; ++at) kept = kept * 10 + (at < length ? text[at] - '0' : 0);
  if (length > 16) {
    const char first_dropped = text[16];
    bool beyond = false;
    for (int at = 17; at < length; ++at) beyond = beyond || text[at] != '0';
    const bool up = first_dropped > '5' || (first_dropped == '5' && (beyond || kept % 2 == 1));
    if (up && ++kept == power_of_ten(16)) {
      kept = power_of_ten(15);
      ++result.point;
    }
  }
  result.digits = kept;
  return result;
}

// The field text of Fw.d for first digits `x`.
inline std::string field(const FirstDigits& x, int width, int decimals) {
  const std::string stars(static_cast<std::size_t>(width), '*');
  if (!x.finite) return stars;

  // The value shown, in units of 10^-decimals: the first `kept` significant
  // digits rounded half up, and zeros in every place after them.
  const int places = x.point + decimals;  // digits of |x| down to the last decimal
  std::string units;                      // decimal digits of that count, "" for zero
  if (x.digits != 0 && places >= 0) {
    const int kept = places < 7 ? places : 7;
    std::uint64_t rounded = x.digits / power_of_ten(16 - kept);
    if ((x.digits / power_of_ten(15 - kept)) % 10 >= 5) ++rounded;
    if (rounded != 0) units = std::to_string(rounded) + std::string(static_cast<std::size_t>(places - kept), '0');
  }

  // "-", the integer digits, ".", then `decimals` digits.
  const auto fraction_digits = static_cast<std::size_t>(decimals);
  if (units.size() < fraction_digits) units.insert(0, fraction_digits - units.size(), '0');
  std::string text = x.negative && units.find_first_not_of('0') != std::string::npos ? "-" : "";
  const std::string_view integer(units.data(), units.size() - fraction_digits);
  text += integer.empty() && decimals == 0 ? "0" : std::string(integer);
  text += '.';
  text += units.substr(units.size() - fraction_digits);

  if (text.size() > stars.size()) return stars;
  return std::string(stars.size() - text.size(), ' ') + text;
}

inline std::string field(float value, int width, int decimals) {
  return field(first_digits(std::bit_cast<std::uint32_t>(value)), width, decimals);
}

// The formats of the program's layouts, and F6.0.
struct Format {
  int width;
  int decimals;
};
inline constexpr std::array<Format, 7> kFormats = {{
    {6, 0}, {6, 1}, {6, 2}, {7, 4}, {8, 4}, {9, 4}, {11, 7},
}};

}  // namespace fixed_field_reference
