// mingw-w64's sinl and tanl are the x87 instructions: their π of 66 bits
// loses digits near multiples of π, and their reduction stops at 2^63.
// glibc reduces the argument exactly and computes both to within an ulp or
// two; these do the same in portable C++.
#include "arithmetic/portable_trigonometry.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace windload {

namespace {

// A value as the unevaluated sum hi + lo, lo below half an ulp of hi.
struct Pair {
  Extended hi;
  Extended lo;
};

Pair two_sum(Extended a, Extended b) {
  const Extended sum = a + b;
  const Extended b_part = sum - a;
  return {sum, (a - (sum - b_part)) + (b - b_part)};
}

// The halves of a 64-bit significand, 32 bits each, whose products are exact.
Pair split(Extended a) {
  constexpr Extended kSplitter = 0x1p32L + 1;
  const Extended scaled = kSplitter * a;
  const Extended hi = scaled - (scaled - a);
  return {hi, a - hi};
}

Pair two_product(Extended a, Extended b) {
  const Extended product = a * b;
  const Pair x = split(a);
  const Pair y = split(b);
  return {product, ((x.hi * y.hi - product) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Pair operator-(Pair a) { return {-a.hi, -a.lo}; }

Pair operator+(Pair a, Pair b) {
  const Pair sum = two_sum(a.hi, b.hi);
  return two_sum(sum.hi, sum.lo + (a.lo + b.lo));
}

Pair operator*(Pair a, Pair b) {
  const Pair product = two_product(a.hi, b.hi);
  return two_sum(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

Pair operator/(Pair a, Pair b) {
  const Extended first = a.hi / b.hi;
  const Pair rest = a + -(b * Pair{first, 0});
  return two_sum(first, rest.hi / b.hi);
}

// π/2 to 128 bits.
constexpr Pair kHalfPi = {0xC90FDAA22168C234p-63L, 0xC4C6628B80DC1CD1p-127L};
constexpr Extended kQuarterPi = 0xC90FDAA22168C235p-64L;

// 2/π to 512 bits, in 64-bit limbs from the lowest.
constexpr std::uint64_t kTwoOverPi[] = {
    0xE88235F52EBB4484, 0xFE1DEB1CB129A73E, 0x06492EEA09D1921C, 0xB7246E3A424DD2E0,
    0xFE5163ABDEBBC561, 0xDB6295993C439041, 0xFC2757D1F534DDC0, 0xA2F9836E4E441529,
};
constexpr int kTableBits = 512;
constexpr int kFractionBits = 320;
// Reduced with these bits, an argument below 2^256 keeps more than 128 bits
// of its remainder; the calculators' arguments (a 32-bit real, or a sum of
// three, times a 32-bit factor) stay far below 2^128.
constexpr Extended kLargestReduced = 0x1p256L;

// A little-endian number of 64-bit limbs.
template <std::size_t N>
using Limbs = std::uint64_t[N];

// The 64 bits of `number` from bit `first` up; bits outside it are 0.
template <std::size_t N>
std::uint64_t bits_from(const Limbs<N>& number, int first) {
  const auto limb = [&](int index) -> std::uint64_t {
    return index >= 0 && index < static_cast<int>(N) ? number[index] : 0;
  };
  const int index = first >= 0 ? first / 64 : -((63 - first) / 64);
  const int offset = first - 64 * index;
  if (offset == 0) return limb(index);
  return (limb(index) >> offset) | (limb(index + 1) << (64 - offset));
}

struct Reduced {
  Pair remainder;     // within ±π/4
  unsigned quarters;  // the multiple of π/2 taken off, modulo 4
};

// |x| = remainder + quarters·π/2, for π/4 < |x| < 2^256: the fraction of
// |x|·2/π from the exact product of its significand with the table.
Reduced reduce(Extended x) {
  int exponent = 0;
  const Extended fraction = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  Limbs<9> product = {};
  unsigned __int128 carry = 0;
  for (int i = 0; i < 8; ++i) {
    carry += static_cast<unsigned __int128>(significand) * kTwoOverPi[i];
    product[i] = static_cast<std::uint64_t>(carry);
    carry >>= 64;
  }
  product[8] = static_cast<std::uint64_t>(carry);
  // Bit k of the product weighs 2^(k + exponent - 64 - 512).
  const int units = kTableBits + 64 - exponent;
  Limbs<5> part = {};
  for (int i = 0; i < 5; ++i) part[i] = bits_from(product, units - kFractionBits + 64 * i);
  unsigned quarters = static_cast<unsigned>(bits_from(product, units)) & 3;
  // A fraction of a half or more is taken from the next quarter, negative.
  const bool negative = (part[4] >> 63) != 0;
  if (negative) {
    ++quarters;
    unsigned __int128 borrow = 1;
    for (std::uint64_t& limb : part) {
      borrow += static_cast<std::uint64_t>(~limb);
      limb = static_cast<std::uint64_t>(borrow);
      borrow >>= 64;
    }
  }
  int top = kFractionBits - 1;
  while (top >= 0 && ((part[top / 64] >> (top % 64)) & 1) == 0) --top;
  if (top < 0) return {{0, 0}, quarters & 3};
  const Pair fraction_pair = {std::ldexp(static_cast<Extended>(bits_from(part, top - 63)), top - 63 - kFractionBits),
                              std::ldexp(static_cast<Extended>(bits_from(part, top - 127)), top - 127 - kFractionBits)};
  const Pair remainder = fraction_pair * kHalfPi;
  return {negative ? -remainder : remainder, quarters & 3};
}

// The Taylor series of the sine or cosine, |r| ≤ π/4, each term from the one
// before, summed until a term no longer shows in the pair.
Pair series(Pair r, Pair first_term, int first_divisor) {
  const Pair square = r * r;
  Pair term = first_term;
  Pair sum = first_term;
  for (int n = first_divisor;; n += 2) {
    term = -(term * square) / Pair{static_cast<Extended>(n) * (n + 1), 0};
    if (std::fabs(term.hi) <= 0x1p-130L * std::fabs(sum.hi)) return sum;
    sum = sum + term;
  }
}

Pair sine(Pair r) { return series(r, r, 2); }
Pair cosine(Pair r) { return series(r, {1, 0}, 1); }

Reduced reduced(Extended x) {
  if (std::fabs(x) <= kQuarterPi) return {{std::fabs(x), 0}, 0};
  return reduce(x);
}

Extended with_sign_of(Extended x, Pair magnitude) { return std::signbit(x) ? -magnitude.hi : magnitude.hi; }

constexpr Extended kNotANumber = std::numeric_limits<Extended>::quiet_NaN();

}  // namespace

Extended portable_sin(Extended x) {
  if (x == 0) return x;
  if (!(std::fabs(x) < kLargestReduced)) return kNotANumber;
  const Reduced r = reduced(x);
  const Pair value = r.quarters % 2 == 0 ? sine(r.remainder) : cosine(r.remainder);
  return with_sign_of(x, r.quarters >= 2 ? -value : value);
}

Extended portable_tan(Extended x) {
  if (x == 0) return x;
  if (!(std::fabs(x) < kLargestReduced)) return kNotANumber;
  const Reduced r = reduced(x);
  const Pair s = sine(r.remainder);
  const Pair c = cosine(r.remainder);
  return with_sign_of(x, r.quarters % 2 == 0 ? s / c : -(c / s));
}

}  // namespace windload
