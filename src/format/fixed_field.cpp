#include "format/fixed_field.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace windload {

namespace {

constexpr int kKeptDigits = 7;  // at most seven significant digits are shown

// Fills `from` up to `to` with `byte`, two bytes at a time: a loop of single
// bytes would be compiled into a call of memset, dearer than the loop for
// the one or two blanks of most fields.
void fill(char* from, char* to, char byte) {
  const char two[2] = {byte, byte};
  for (; to - from >= 2; from += 2) std::memcpy(from, two, 2);
  if (from != to) *from = byte;
}

char* write_asterisks(char* out, int width) {
  fill(out, out + width, '*');
  return out + width;
}

// ---- The field from the product x × 10^d in double precision.

constexpr int kMaxProductDecimals = 7;
constexpr int kMaxProductWidth = 20;
// The widest field's blanks: a field of a width known when the program is
// compiled is blanked with a few stores.
constexpr char kBlankField[kMaxProductWidth + 1] = "                    ";
constexpr char kAsteriskField[kMaxProductWidth + 1] = "********************";

template <int kCount>
constexpr std::array<std::uint64_t, kCount> powers_of(std::uint64_t base) {
  std::array<std::uint64_t, kCount> powers{};
  powers[0] = 1;
  for (int k = 1; k < kCount; ++k) powers[k] = powers[k - 1] * base;
  return powers;
}
constexpr auto kPowersOf10 = powers_of<kMaxProductWidth>(10);

// For each count of decimals d, the product's reach, from 2^-(7+d) up to,
// not including, 10^(7-d), and the scale 10^d; every one exact.
using ByDecimals = std::array<float, kMaxProductDecimals + 1>;
constexpr auto kLeastByProduct = [] {
  ByDecimals least{};
  for (int d = 0; d <= kMaxProductDecimals; ++d) least[d] = 1.0f / static_cast<float>(1u << (7 + d));
  return least;
}();
constexpr auto kBeyondByProduct = [] {
  ByDecimals beyond{};
  for (int d = 0; d <= kMaxProductDecimals; ++d) beyond[d] = static_cast<float>(kPowersOf10[7 - d]);
  return beyond;
}();
constexpr auto kScales = [] {
  std::array<double, kMaxProductDecimals + 1> scales{};
  for (int d = 0; d <= kMaxProductDecimals; ++d) scales[d] = static_cast<double>(kPowersOf10[d]);
  return scales;
}();

// "00" "01" ... "99": the digits are written two at a time.
using DigitPair = std::array<char, 2>;
constexpr auto kDigitPairs = [] {
  std::array<DigitPair, 100> pairs{};
  for (int n = 0; n < 100; ++n) pairs[n] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  return pairs;
}();

// Writes the two digits of `pair` (below 100) so that they end just before
// `end`, and returns where they begin.
char* write_pair(char* end, std::uint32_t pair) {
  std::memcpy(end - 2, kDigitPairs[pair].data(), 2);
  return end - 2;
}

// ".0" ".1" ... ".9": the point and the last decimal of an odd count of
// decimals in one piece.
constexpr auto kPointAndDigits = [] {
  std::array<DigitPair, 10> pairs{};
  for (int n = 0; n < 10; ++n) pairs[n] = {'.', static_cast<char>('0' + n)};
  return pairs;
}();

// The whole part of a field, as its text right-aligned in four columns:
// "   7", "  42", "9999", and blanks for 0, since a value below 1 has no "0"
// before its point.
constexpr std::uint32_t kTabledWholes = 10'000;
constexpr std::size_t kTabledColumns = 4;
using WholeText = std::array<char, kTabledColumns>;
constexpr auto kWholeTexts = [] {
  std::array<WholeText, kTabledWholes> texts{};
  for (std::uint32_t n = 0; n < kTabledWholes; ++n) {
    WholeText text = {' ', ' ', ' ', ' '};
    for (std::uint32_t rest = n, column = 4; rest != 0; rest /= 10) text[--column] = static_cast<char>('0' + rest % 10);
    texts[n] = text;
  }
  return texts;
}();

// The digits of a whole part of 10000 or more, ending just before `end`.
void write_long_whole(char* end, std::uint32_t whole) {
  for (; whole >= 100; whole /= 100) end = write_pair(end, whole % 100);
  if (whole >= 10) {
    write_pair(end, whole);
  } else {
    end[-1] = static_cast<char>('0' + whole);
  }
}

// Fills the columns from `from` up to `end` with `whole` right-aligned, which
// has room there (it is below 10^columns), after blanks; all blanks for 0.
// Inline, so that for a field of a known width the two copies are of known
// sizes: a few stores, no loop.
inline void write_whole(char* from, char* end, std::uint32_t whole) {
  const auto columns = static_cast<std::size_t>(end - from);
  // Of the four columns of a tabled text, those beyond `columns` are blanks.
  const std::size_t shown = std::min(columns, kTabledColumns);
  std::memcpy(from, kBlankField, columns - shown);
  // A whole part of four columns or fewer is below 10^4: tabled.
  if (columns <= kTabledColumns || whole < kTabledWholes) {
    std::memcpy(end - shown, kWholeTexts[whole].data() + kTabledColumns - shown, shown);
  } else {
    write_long_whole(end, whole);
  }
}

// Whether `least` ≤ x < `beyond`, for finite bounds, `least` +0 or positive
// and `beyond` positive: the bits of positive reals are in their order, and
// those of negative reals, zeros below `least` and NaNs lie outside, so one
// comparison of integers decides.
inline bool within(float x, float least, float beyond) {
  const auto bits = std::bit_cast<std::uint32_t>(x);
  const auto least_bits = std::bit_cast<std::uint32_t>(least);
  return bits - least_bits < std::bit_cast<std::uint32_t>(beyond) - least_bits;
}

// The field of `units` of the last decimal, which fit in the field (they are
// below 10^(width - 1)): from the right the decimals, two digits at a time,
// the point, and the whole part after its blanks, up to 9999 in one piece
// from its text.
inline char* write_units(char* out, std::uint32_t units, int width, int decimals) {
  char* at = out + width;
  const auto scale = static_cast<std::uint32_t>(kPowersOf10[decimals]);
  const std::uint32_t whole = units / scale;
  std::uint32_t fraction = units - whole * scale;
  for (int pending = decimals; pending >= 2; pending -= 2) {
    at = write_pair(at, fraction % 100);
    fraction /= 100;
  }
  if (decimals % 2 == 1) {
    at -= 2;
    std::memcpy(at, kPointAndDigits[fraction].data(), 2);
  } else {
    *--at = '.';
  }
  write_whole(out, at, whole);
  if (whole == 0 && decimals == 0) at[-1] = '0';  // "0." for zero with no decimals
  return out + width;
}

// The units of the last decimal of x, ⌊x × 10^d + ½⌋ (exact where the
// product reaches, below).
inline std::uint32_t units_of(float x, int decimals) {
  return static_cast<std::uint32_t>(static_cast<double>(x) * kScales[decimals] + 0.5);
}

// The field of x from 2^-(7+d) up to, not including, 10^(7-d): y = x × 10^d
// is below 10^7 there, so every digit down to the last decimal is kept, and
// the units of the last decimal are y rounded half up, ⌊y + ½⌋. Both are
// exact in double precision: x = m × 2^e (m of 24 bits) makes y = m × 5^d ×
// 2^(e+d), whose m × 5^d has at most 41 bits, and f = -(e+d) ≤ 30 of them
// are fraction bits, so that y + ½ needs at most 42.
//
// The first rounding, to sixteen significant digits, changes nothing here: of
// those digits at least 16 - 7 = 9 lie after the point of y, so it moves y by
// at most half of 10^-9, and never past a half (a half stays a half): a
// fraction of y below a half falls short of it by a whole unit of its last
// bit, 2^-f ≥ 2^-30 > 10^-9 / 2. Where it carries y up to 10^n, so does the
// rounding half up.
//
// A field out of that reach is left to `elsewhere`, which the checks make
// write nothing.
template <typename Elsewhere>
inline char* write_by_product(char* out, float x, int width, int decimals, Elsewhere elsewhere) {
  // Negative values, zeros, denormals and non-finite values (a NaN compares
  // false) fall outside, and so do fields too narrow for the point and the
  // decimals or wider than any of the program.
  if (decimals < 0 || decimals > kMaxProductDecimals || width < decimals + 2 || width > kMaxProductWidth ||
      !within(x, kLeastByProduct[decimals], kBeyondByProduct[decimals])) {
    return elsewhere(out, x, width, decimals);
  }
  const std::uint32_t units = units_of(x, decimals);
  // Each digit of `units` takes a column and the point one more; the
  // decimals, and a "0" before the point when there are none, find room.
  // A value too wide for the field shows asterisks whatever its rounding to
  // seven digits: that rounding never takes a digit off the whole part.
  if (units >= kPowersOf10[width - 1]) {
    std::memcpy(out, kAsteriskField, static_cast<std::size_t>(width));
    return out + width;
  }

  return write_units(out, units, width, decimals);
}

// ---- The field by exact integer arithmetic.

using Wide = unsigned __int128;

constexpr int kWideDigits = 39;  // 2^128 has 39 decimal digits
constexpr auto kWidePowersOf10 = [] {
  std::array<Wide, kWideDigits> powers{};
  powers[0] = 1;
  for (int k = 1; k < kWideDigits; ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

std::uint64_t power_of_10(int k) { return static_cast<std::uint64_t>(kWidePowersOf10[k]); }

// The number of decimal digits of n ≥ 1 that has `bits` significant bits:
// from the bit width (log10 2 ≈ 1233 / 4096), which gives one too few at most.
template <typename Unsigned>
int digit_count(Unsigned n, int bits) {
  const int count = ((bits - 1) * 1233 >> 12) + 1;
  return count < kWideDigits && n >= kWidePowersOf10[count] ? count + 1 : count;
}

int digit_count(std::uint64_t n) { return digit_count(n, std::bit_width(n)); }

int digit_count(Wide n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return high == 0 ? digit_count(static_cast<std::uint64_t>(n)) : digit_count(n, 64 + std::bit_width(high));
}

// |x| = 0.d1d2d3... × 10^point, the `count` digits d1d2... held as the
// integer `head`: sixteen digits at first, of which at most seven are kept.
struct Digits {
  std::uint64_t head = 0;
  int count = 0;
  int point = 0;
};

constexpr int kFirstDigits = 16;  // the first rounding, to nearest (a tie to even)

// m × 5^k stays below 2^128 for every 24-bit m up to this k.
constexpr int kMaxExactFractionBits = 44;
constexpr auto kWidePowersOf5 = [] {
  std::array<Wide, kMaxExactFractionBits + 1> powers{};
  powers[0] = 1;
  for (int k = 1; k <= kMaxExactFractionBits; ++k) powers[k] = powers[k - 1] * 5;
  return powers;
}();

// The digits of a value that is the exact integer n / 10^shift: n rounded to
// sixteen digits, a tie to even, with integer arithmetic alone.
Digits rounded_digits(Wide n, int shift) {
  const int count = digit_count(n);
  Digits d{.count = kFirstDigits, .point = count - shift};
  if (count <= kFirstDigits) {
    d.head = static_cast<std::uint64_t>(n) * power_of_10(kFirstDigits - count);
    return d;
  }
  const Wide unit = kWidePowersOf10[count - kFirstDigits];
  const Wide rest = n % unit;
  d.head = static_cast<std::uint64_t>(n / unit);
  if (rest > unit / 2 || (rest == unit / 2 && d.head % 2 == 1)) ++d.head;
  if (d.head == power_of_10(kFirstDigits)) {
    d.head /= 10;
    ++d.point;
  }
  return d;
}

// Values below about 2^-20, too fine for the integer form: printf rounds their
// exact decimal expansion to nearest, a tie to even, like the integer form.
Digits printed_digits(float x) {
  // A 32-bit real converts to double exactly.
  char text[32];
  std::snprintf(text, sizeof text, "%.*e", kFirstDigits - 1, std::fabs(static_cast<double>(x)));
  text[1] = text[0];  // the digits without the point: text + 1
  return {.head = std::strtoull(text + 1, nullptr, 10),
          .count = kFirstDigits,
          .point = std::atoi(text + kFirstDigits + 2) + 1};
}

// |x| = m × 2^e exactly; with e < 0 that is m × 5^-e / 10^-e.
Digits first_digits(float x) {
  if (x == 0.0f) return {.head = 0, .count = kFirstDigits, .point = 0};
  const auto bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t biased_exponent = (bits >> 23) & 0xFF;
  std::uint32_t m = bits & 0x7FFFFF;
  int e = -149;
  if (biased_exponent != 0) {
    m |= 0x800000;
    e = static_cast<int>(biased_exponent) - 150;
  }
  if (e < 0) {
    const int dropped = std::min(std::countr_zero(m), -e);
    m >>= dropped;
    e += dropped;
  }
  if (e >= 0) return rounded_digits(static_cast<Wide>(m) << e, 0);
  if (-e <= kMaxExactFractionBits) return rounded_digits(static_cast<Wide>(m) * kWidePowersOf5[-e], -e);
  return printed_digits(x);
}

// Rounds the sixteen digits to `keep` (at most seven), a dropped first digit
// of 5 or more adding 1 at the last kept digit. A carry out of the first
// digit, or a round-up with no digit kept, makes "1" and moves the point one
// place.
void round_to(Digits& d, int keep) {
  const std::uint64_t cut = power_of_10(d.count - keep);
  const bool round_up = d.head % cut >= cut / 2;  // the first dropped digit is 5 or more
  d.head /= cut;
  d.count = keep;
  if (round_up && ++d.head == power_of_10(keep)) {  // carried through nines
    ++d.count;
    ++d.point;
  }
}

// The digits to keep: at most seven, rounded first to sixteen digits (a tie
// to even), then to the digits shown (a half up).
Digits kept_digits(float x, int decimals) {
  Digits d = first_digits(x);
  if (d.point < -decimals) return {.head = 0, .count = 0, .point = -decimals};
  round_to(d, std::min(d.point + decimals, kKeptDigits));
  return d;
}

// The digits to show from the right: the digit at index `next` - 1, then the
// one before it, and so on; "0" past the last kept digit and before d1.
// Every kept digit is shown (the kept digits never reach past the last
// decimal), so the last one comes first and each is taken off `head` in turn.
class DigitsFromTheRight {
 public:
  DigitsFromTheRight(const Digits& d, int next) : head_(d.head), count_(d.count), next_(next) {}

  char next() {
    if (--next_ >= count_ || next_ < 0) return '0';
    const auto digit = static_cast<char>('0' + head_ % 10);
    head_ /= 10;
    return digit;
  }

 private:
  std::uint64_t head_;
  int count_;
  int next_;
};

char* write_exactly(char* out, float value, int width, int decimals) {
  if (!std::isfinite(value)) return write_asterisks(out, width);

  const Digits d = kept_digits(value, decimals);
  const bool negative = std::signbit(value) && d.head != 0;

  // The text is measured first and then written in place, right-aligned.
  const bool zero_before_point = d.point == 0 && d.point + decimals == 0;
  const int length = (negative ? 1 : 0) + std::max(d.point, 0) + (zero_before_point ? 1 : 0) + 1 + decimals;
  if (length > width) return write_asterisks(out, width);
  char* at = out + width;
  DigitsFromTheRight digits(d, d.point + decimals);
  for (int place = 0; place < decimals; ++place) *--at = digits.next();
  *--at = '.';
  if (zero_before_point) *--at = '0';
  for (int index = 0; index < d.point; ++index) *--at = digits.next();
  if (negative) *--at = '-';
  fill(out, at, ' ');
  return out + width;
}

}  // namespace

namespace fixed_field_paths {

char* by_product(char* out, float value, int width, int decimals) {
  return write_by_product(out, value, width, decimals, [](char*, float, int, int) -> char* { return nullptr; });
}

char* exactly(char* out, float value, int width, int decimals) {
  return write_exactly(out, value, width, decimals);
}

}  // namespace fixed_field_paths

namespace {

constexpr float next_above(float x) { return std::bit_cast<float>(std::bit_cast<std::uint32_t>(x) + 1); }
constexpr float next_below(float x) { return std::bit_cast<float>(std::bit_cast<std::uint32_t>(x) - 1); }

// The least positive value whose units overflow a field of `width` with
// `decimals` (asterisks), found from its estimate a real at a time.
constexpr float first_too_wide(int width, int decimals) {
  const double overflow = static_cast<double>(kPowersOf10[width - 1]);
  const auto overflows = [&](float x) { return static_cast<double>(x) * kScales[decimals] + 0.5 >= overflow; };
  float x = static_cast<float>((overflow - 0.5) / kScales[decimals]);
  while (overflows(next_below(x))) x = next_below(x);
  while (!overflows(x)) x = next_above(x);
  return x;
}

// Whether x is `least` or above, for a positive finite `least`: the positive
// reals and, above them, the positive infinity and NaNs, whose fields are
// asterisks as a value too wide is.
inline bool at_or_above(float x, float least) {
  const auto least_bits = std::bit_cast<std::uint32_t>(least);
  return std::bit_cast<std::uint32_t>(x) - least_bits < 0x8000'0000u - least_bits;
}

template <int kWidth, int kDecimals>
void write_run_as(char* out, const float* value, const float* end, std::size_t stride, FixedEdit edit);

// A field of a known edit that the loop below leaves to this: a negative or
// very small value, or one beyond the product's reach that fits the field,
// by the product's whole route or by exact arithmetic; then the rest of the
// run. Apart, and reached by the loop's last call, so that the loop makes no
// call that it returns from and keeps its state in the registers that a call
// may take.
template <int kWidth, int kDecimals>
[[gnu::noinline]] void write_elsewhere_as(char* out, const float* value, const float* end, std::size_t stride,
                                          FixedEdit edit) {
  write_by_product(out, *value, kWidth, kDecimals, write_exactly);
  write_run_as<kWidth, kDecimals>(out + stride, value + 1, end, stride, edit);
}

// The fast range of the fields of an edit known when the program is
// compiled: between the product's least and the first value too wide for the
// field, which settles both checks of the product with one comparison, the
// units go straight to their digits; from that first value too wide on,
// asterisks, since rounding to seven digits never takes a digit off the
// whole part. Where a value below the product's least is nought by its
// product alone (x × 10^d + ½ stays below 1), the fast range starts at +0
// instead: such a value and +0 have the field of nought, which their units
// give.
template <int kWidth, int kDecimals>
struct FastRange {
  static_assert(kDecimals <= kMaxProductDecimals && kWidth >= kDecimals + 2 && kWidth <= kMaxProductWidth);
  static constexpr bool kNoughtBelowLeast = kLeastByProduct[kDecimals] * kScales[kDecimals] + 0.5 < 1.0;
  static constexpr float kLeast = kNoughtBelowLeast ? 0.0f : kLeastByProduct[kDecimals];
  static constexpr float kTooWide = first_too_wide(kWidth, kDecimals);
  static constexpr float kBeyond = std::min(kBeyondByProduct[kDecimals], kTooWide);
};

// Fields of a width and decimals of one of the program's layouts, for the
// values from `value` up to `end`, one at a time. Apart, so that the loop of
// four at a time, which leaves a run to this with its last call, saves none
// of the registers that this one takes.
template <int kWidth, int kDecimals>
[[gnu::noinline]] void write_one_at_a_time_as(char* out, const float* value, const float* end, std::size_t stride,
                                              FixedEdit edit) {
  using Range = FastRange<kWidth, kDecimals>;
  for (; value != end; ++value, out += stride) {
    if (within(*value, Range::kLeast, Range::kBeyond)) [[likely]] {
      write_units(out, units_of(*value, kDecimals), kWidth, kDecimals);
    } else if (at_or_above(*value, Range::kTooWide)) {
      std::memcpy(out, kAsteriskField, kWidth);
    } else {
      return write_elsewhere_as<kWidth, kDecimals>(out, value, end, stride, edit);
    }
  }
}

#if defined(__SSE2__)

// The fields with one decimal whose whole part takes the four tabled columns
// (F6.1) are written four at a time.
template <int kWidth, int kDecimals>
constexpr bool kFourAtOnce = kDecimals == 1 && kWidth == static_cast<int>(kTabledColumns) + 2;

// The least value written four at a time: from 4 on, a real's last bit is
// worth 2^-21 or more.
constexpr float kLeastFourAtOnce = 4.0f;

// Whether the four values of `x` lie from 4 up to `beyond`, as within()
// finds it: an unsigned comparison is the signed one of the numbers with
// their sign bits flipped.
inline bool in_four_at_once_reach(__m128 x, float beyond) {
  const auto least_bits = std::bit_cast<std::int32_t>(kLeastFourAtOnce);
  const std::int32_t reach = std::bit_cast<std::int32_t>(beyond) - least_bits;
  const __m128i sign = _mm_set1_epi32(INT32_MIN);
  const __m128i offset = _mm_xor_si128(_mm_sub_epi32(_mm_castps_si128(x), _mm_set1_epi32(least_bits)), sign);
  const __m128i inside = _mm_cmpgt_epi32(_mm_xor_si128(_mm_set1_epi32(reach), sign), offset);
  return _mm_movemask_ps(_mm_castsi128_ps(inside)) == 0xF;
}

// The texts of four fields of one decimal, for the four values of `x` from 4
// up to 10^4: the four whole parts, then the four texts ".d" of the last
// decimal, as words.
//
// In single precision throughout: x = n + f, n = ⌊x⌋ and the fraction f
// exact, f = k × 2^-21 with k below 2^21 since x ≥ 4. Then 10 × f = 5k ×
// 2^-20 and 10 × f + ½ = (5k + 2^19) × 2^-20, with 5k + 2^19 below 2^24:
// both exact too. So the units ⌊10 × x + ½⌋ that units_of finds are 10 × n
// + u, u = ⌊10 × f + ½⌋ from 0 to 10: the whole part is n, or n + 1 when u
// is 10, and the last decimal u, or 0 when u is 10.
inline __m128i tenths_texts(__m128 x) {
  const __m128i whole_parts = _mm_cvttps_epi32(x);
  const __m128 fractions = _mm_sub_ps(x, _mm_cvtepi32_ps(whole_parts));
  const __m128i tenths = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(fractions, _mm_set1_ps(10.0f)), _mm_set1_ps(0.5f)));
  const __m128i carries = _mm_cmpeq_epi32(_mm_set1_epi32(10), tenths);  // all ones where u is 10
  const __m128i wholes = _mm_sub_epi32(whole_parts, carries);
  // ".d" as a little-endian word: ".0" with u added to its high byte, and 10
  // taken off again where u is 10.
  const auto point_and_zero = std::bit_cast<std::uint16_t>(kPointAndDigits[0]);
  const __m128i texts = _mm_sub_epi32(_mm_add_epi32(_mm_slli_epi32(tenths, 8), _mm_set1_epi32(point_and_zero)),
                                      _mm_and_si128(carries, _mm_set1_epi32(10 << 8)));
  return _mm_packs_epi32(wholes, texts);
}

// The field of the lane `kLane` of `texts` (tenths_texts) at `out`, and
// those of the lanes after it, `stride` bytes apart.
template <int kLane>
inline void write_tenths_fields(char* out, std::size_t stride, __m128i texts) {
  std::memcpy(out, kWholeTexts[_mm_extract_epi16(texts, kLane)].data(), kTabledColumns);
  const auto point_and_digit = static_cast<std::uint16_t>(_mm_extract_epi16(texts, kLane + 4));
  std::memcpy(out + kTabledColumns, &point_and_digit, 2);
  if constexpr (kLane < 3) write_tenths_fields<kLane + 1>(out + stride, stride, texts);
}

// A run of F6.1 four fields at a time, the last one to three from the lanes
// of the run's last four values. From four that are not all from 4 up to the
// fast range's end on, and for a run of fewer than four, one at a time.
template <int kWidth, int kDecimals>
void write_four_at_a_time_as(char* out, const float* value, const float* end, std::size_t stride, FixedEdit) {
  using Range = FastRange<kWidth, kDecimals>;
  static_assert(Range::kBeyond < 1e4f);
  constexpr FixedEdit kEdit{kWidth, kDecimals};
  const auto count = static_cast<std::size_t>(end - value);
  if (count < 4) return write_one_at_a_time_as<kWidth, kDecimals>(out, value, end, stride, kEdit);
  const float* const fours_end = value + (count & ~std::size_t{3});
  do {
    const __m128 x = _mm_loadu_ps(value);
    if (!in_four_at_once_reach(x, Range::kBeyond)) {
      return write_one_at_a_time_as<kWidth, kDecimals>(out, value, end, stride, kEdit);
    }
    write_tenths_fields<0>(out, stride, tenths_texts(x));
    value += 4;
    out += 4 * stride;
  } while (value != fours_end);
  const std::ptrdiff_t rest = end - value;
  if (rest == 0) return;
  const __m128 x = _mm_loadu_ps(end - 4);
  if (!in_four_at_once_reach(x, Range::kBeyond)) {
    return write_one_at_a_time_as<kWidth, kDecimals>(out, value, end, stride, kEdit);
  }
  const __m128i texts = tenths_texts(x);
  if (rest == 1) return write_tenths_fields<3>(out, stride, texts);
  if (rest == 2) return write_tenths_fields<2>(out, stride, texts);
  write_tenths_fields<1>(out, stride, texts);
}

#endif

// Fields of a width and decimals of one of the program's layouts, known when
// the program is compiled, for the values from `value` up to `end`.
template <int kWidth, int kDecimals>
void write_run_as(char* out, const float* value, const float* end, std::size_t stride, FixedEdit edit) {
#if defined(__SSE2__)
  if constexpr (kFourAtOnce<kWidth, kDecimals>)
    return write_four_at_a_time_as<kWidth, kDecimals>(out, value, end, stride, edit);
#endif
  return write_one_at_a_time_as<kWidth, kDecimals>(out, value, end, stride, edit);
}

// Fields of any width and decimals.
void write_any_run(char* out, const float* value, const float* end, std::size_t stride, FixedEdit edit) {
  for (; value != end; ++value, out += stride) write_by_product(out, *value, edit.width, edit.decimals, write_exactly);
}

}  // namespace

RunWriter run_writer_for(FixedEdit edit) {
  switch (edit.width * 100 + edit.decimals) {
    case 601: return write_run_as<6, 1>;
    case 602: return write_run_as<6, 2>;
    case 600: return write_run_as<6, 0>;
    case 704: return write_run_as<7, 4>;
    case 804: return write_run_as<8, 4>;
    case 904: return write_run_as<9, 4>;
    case 1107: return write_run_as<11, 7>;
    default: return write_any_run;
  }
}

char* write_fixed_field(char* out, float value, int width, int decimals) {
  const FixedEdit edit{width, decimals};
  run_writer_for(edit)(out, &value, &value + 1, static_cast<std::size_t>(width), edit);
  return out + width;
}

std::string fixed_field(float value, int width, int decimals) {
  std::string field(static_cast<std::size_t>(width), ' ');
  write_fixed_field(field.data(), value, width, decimals);
  return field;
}

}  // namespace windload
