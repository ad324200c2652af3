#include "console/fixed_field.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace windload {

namespace {

constexpr int kFirstDigits = 16;  // the first rounding, to nearest (a tie to even)
constexpr int kKeptDigits = 7;    // at most seven significant digits are shown

// |x| = 0.d1d2d3... × 10^point, the digits rounded to sixteen.
struct Digits {
  std::string digits;
  int point = 0;
};

Digits first_digits(float x) {
  if (x == 0.0f) return {.digits = "0", .point = 0};
  // A 32-bit real converts to double exactly; printf rounds its exact
  // decimal expansion to nearest, a tie to even.
  char text[32];
  std::snprintf(text, sizeof text, "%.*e", kFirstDigits - 1, std::fabs(static_cast<double>(x)));
  Digits d;
  d.digits.reserve(kFirstDigits);
  d.digits += text[0];
  d.digits.append(text + 2, kFirstDigits - 1);
  d.point = std::atoi(text + kFirstDigits + 2) + 1;
  return d;
}

// Rounds to `keep` digits, a dropped first digit of 5 or more adding 1 at the
// last kept digit. A carry out of the first digit, or a round-up with no digit
// kept, makes "1" and moves the point one place.
void round_to(Digits& d, int keep) {
  const char first_dropped = keep < static_cast<int>(d.digits.size()) ? d.digits[keep] : '0';
  d.digits.resize(keep, '0');
  if (first_dropped < '5') return;
  for (int at = keep - 1; at >= 0; --at) {
    if (d.digits[at] != '9') {
      ++d.digits[at];
      return;
    }
    d.digits[at] = '0';
  }
  d.digits.insert(d.digits.begin(), '1');
  ++d.point;
}

bool all_zero(const std::string& digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

// The digit at `index` (0 for d1); "0" before the first and past the last.
char digit_at(const Digits& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

}  // namespace

std::string fixed_field(float value, int width, int decimals) {
  const std::string stars(static_cast<std::size_t>(width), '*');
  if (!std::isfinite(value)) return stars;

  Digits d = first_digits(value);
  bool negative = std::signbit(value);
  if (d.point < -decimals) {
    d = {.digits = "", .point = -decimals};
  } else {
    round_to(d, std::min(d.point + decimals, kKeptDigits));
  }
  if (all_zero(d.digits)) negative = false;

  std::string text;
  if (negative) text += '-';
  for (int index = 0; index < d.point; ++index) text += digit_at(d, index);
  if (d.point == 0 && d.point + decimals == 0) text += '0';
  text += '.';
  for (int place = 0; place < decimals; ++place) text += digit_at(d, d.point + place);

  if (static_cast<int>(text.size()) > width) return stars;
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace windload
