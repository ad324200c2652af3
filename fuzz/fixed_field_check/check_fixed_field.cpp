// Checks windload's fixed-point field against the exact formulation of
// fixed_field_reference.h for F6.0 F6.1 F6.2 F7.4 F8.4 F9.4 F11.7, and the
// field from the product in double precision against the program's exact
// arithmetic wherever the product takes a pattern, for 0 to 7 decimals, in
// the widest field it takes, in one just wide enough and in one a column too
// narrow; and F6.1's run writer, which takes four fields at a time, on runs
// of consecutive patterns, each pattern at every place of a run it can take:
//   check_fixed_field [--threads N]                  every 32-bit pattern
//   check_fixed_field --sample COUNT [--threads N]   the special and boundary
//       values and COUNT random patterns (a fixed seed)
// Exit status 0 when every field matches, 1 on a mismatch, 2 on a bad command
// line or when the reference itself fails its known cases.
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fixed_field_reference.h"
#include "format/fixed_field.h"

namespace {

using fixed_field_reference::kFormats;

// Seconds on the monotonic clock (<chrono> cannot be built with the program's
// code page 932 literals: it holds a "µs" that code page lacks).
double seconds_now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Options {
  bool sample = false;
  std::uint64_t random_count = 0;
  unsigned threads = 8;
};

// The fields the program documents: the reference must give them before its
// word counts for anything.
struct KnownField {
  float value;
  int width;
  int decimals;
  std::string_view text;
};
constexpr KnownField kKnownFields[] = {
    {12.0f, 6, 2, " 12.00"},       {60.0f, 6, 1, "  60.0"},       {723.4f, 6, 1, " 723.4"},
    {0.55f, 7, 4, "  .5500"},      {-0.1f, 7, 4, " -.1000"},      {0.0f, 6, 2, "   .00"},
    {-0.0f, 6, 2, "   .00"},       {0.3f, 6, 0, "    0."},        {2.5f, 6, 0, "    3."},
    {0.125f, 6, 2, "   .13"},      {0.999f, 6, 2, "  1.00"},      {99.99f, 6, 1, " 100.0"},
    {-99.99f, 6, 1, "-100.0"},     {-0.004f, 6, 2, "   .00"},     {-0.0001f, 6, 2, "   .00"},
    {1000.0f, 6, 2, "******"},     {-999.99f, 6, 1, "******"},    {1.15470052f, 11, 7, "  1.1547010"},
    {2.0f, 11, 7, "  2.0000000"},  {57.2986488f, 11, 7, " 57.2986500"},
    {1.41421354f, 11, 7, "  1.4142140"}, {0.0f, 9, 4, "    .0000"}, {-0.75f, 7, 4, " -.7500"},
    {8.2e7f, 11, 7, "***********"}, {1920.0f, 6, 1, "1920.0"},    {-0.3f, 6, 0, "    0."},
    {0.6f, 6, 0, "    1."},        {9999999.5f, 11, 1, " 10000000.0"},
};

bool reference_knows_its_cases() {
  bool ok = true;
  for (const KnownField& known : kKnownFields) {
    const std::string text = fixed_field_reference::field(known.value, known.width, known.decimals);
    if (text != known.text) {
      std::fprintf(stderr, "reference: F%d.%d of %.9g is \"%s\", expected \"%.*s\"\n", known.width,
                   known.decimals, known.value, text.c_str(), static_cast<int>(known.text.size()),
                   known.text.data());
      ok = false;
    }
  }
  return ok;
}

// Mismatches found by every thread; the first few are shown.
class Findings {
 public:
  void add(std::string_view what, std::uint32_t bits, int width, int decimals, const std::string& got,
           const std::string& want) {
    const std::lock_guard lock(mutex_);
    if (++count_ <= kShown) {
      std::printf("MISMATCH %.*s bits 0x%08" PRIx32 " (%.9g) F%d.%d: \"%s\", expected \"%s\"\n",
                  static_cast<int>(what.size()), what.data(), bits, std::bit_cast<float>(bits), width, decimals,
                  got.c_str(), want.c_str());
    }
  }
  std::uint64_t count() const { return count_; }

 private:
  static constexpr std::uint64_t kShown = 20;
  std::mutex mutex_;
  std::uint64_t count_ = 0;
};

constexpr int kMaxProductDecimals = 7;
constexpr int kMaxProductWidth = 20;

// The field by one of the two paths, or "" where the product declines it.
template <typename Path>
std::string field_by(Path path, float value, int width, int decimals) {
  std::string field(static_cast<std::size_t>(width), '#');
  return path(field.data(), value, width, decimals) != nullptr ? field : std::string();
}

// The product against the exact arithmetic for `decimals`: in the widest
// field, where every text fits, and where the text just fits and a column
// short of it. Returns the fields compared.
std::uint64_t check_product(float value, int decimals, Findings& findings) {
  namespace paths = windload::fixed_field_paths;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const std::string widest = field_by(paths::by_product, value, kMaxProductWidth, decimals);
  if (widest.empty()) return 0;
  const std::string exact = field_by(paths::exactly, value, kMaxProductWidth, decimals);
  if (widest != exact) findings.add("product/exact", bits, kMaxProductWidth, decimals, widest, exact);
  const int length = static_cast<int>(exact.size() - exact.find_first_not_of(' '));
  std::uint64_t compared = 1;
  for (const int width : {length, length - 1}) {
    const std::string got = field_by(paths::by_product, value, width, decimals);
    if (got.empty()) continue;  // narrower than the product takes
    const std::string want =
        width == length ? exact.substr(exact.size() - static_cast<std::size_t>(length)) : std::string(width, '*');
    if (got != want) findings.add("product/exact", bits, width, decimals, got, want);
    ++compared;
  }
  return compared;
}

// The reference's field of a pattern in each format.
using Wants = std::array<std::string, kFormats.size()>;

// Runs of `length` patterns, one starting at every `step`-th.
struct Runs {
  int length;
  int step;
};

// F6.1's writer takes four fields at a time, and the last one, two or three
// of a run from the lanes of the run's last four values. Its runs of seven
// start at every pattern, which so takes each lane of a four and of the last
// four; runs of five, six and eleven take each pattern once, the last of them
// in a second four. The other formats' writers take one field at a time, as
// the check of each pattern alone writes them.
constexpr std::size_t kFourAtATimeFormat = 1;
static_assert(kFormats[kFourAtATimeFormat].width == 6 && kFormats[kFourAtATimeFormat].decimals == 1);
constexpr Runs kFourAtATimeRuns[] = {{7, 1}, {5, 5}, {6, 6}, {11, 11}};
constexpr int kLongestRun = 11;

// Writes the values of `bits` as one run of F6.1, each field followed by a
// guard byte, through the run writer the program plans for it, and holds
// each field to its want. Returns the fields compared.
std::uint64_t check_run(std::span<const std::uint32_t> bits, std::span<const Wants> wants, Findings& findings) {
  const auto& format = kFormats[kFourAtATimeFormat];
  const windload::FixedEdit edit{format.width, format.decimals};
  const auto width = static_cast<std::size_t>(format.width);
  const std::size_t stride = width + 1;
  float values[kLongestRun];
  for (std::size_t at = 0; at < bits.size(); ++at) values[at] = std::bit_cast<float>(bits[at]);
  char record[kLongestRun * (kMaxProductWidth + 1)];
  std::memset(record, '#', bits.size() * stride);
  windload::run_writer_for(edit)(record, values, values + bits.size(), stride, edit);
  for (std::size_t at = 0; at < bits.size(); ++at) {
    const std::string_view got(record + at * stride, stride);
    const std::string& want = wants[at][kFourAtATimeFormat];
    if (got.substr(0, width) != want || got.back() != '#') {
      const std::string what =
          "run of " + std::to_string(bits.size()) + ", field " + std::to_string(at + 1) + "/reference";
      findings.add(what, bits[at], format.width, format.decimals, std::string(got), want + '#');
    }
  }
  return bits.size();
}

// The fields compared of a stretch of patterns.
struct Compared {
  std::uint64_t product_fields = 0;
  std::uint64_t run_fields = 0;
};

// Checks the first `owned` patterns of `bits` one by one, and the runs that
// start at them; the patterns after those are where such runs go on.
Compared check_stretch(std::span<const std::uint32_t> bits, std::size_t owned, Findings& findings) {
  std::vector<Wants> wants(bits.size());
  for (std::size_t at = 0; at < bits.size(); ++at) {
    const fixed_field_reference::FirstDigits digits = fixed_field_reference::first_digits(bits[at]);
    for (std::size_t f = 0; f < kFormats.size(); ++f) {
      wants[at][f] = fixed_field_reference::field(digits, kFormats[f].width, kFormats[f].decimals);
    }
  }
  Compared compared;
  for (std::size_t at = 0; at < owned; ++at) {
    const float value = std::bit_cast<float>(bits[at]);
    for (std::size_t f = 0; f < kFormats.size(); ++f) {
      const std::string got = windload::fixed_field(value, kFormats[f].width, kFormats[f].decimals);
      if (got != wants[at][f])
        findings.add("program/reference", bits[at], kFormats[f].width, kFormats[f].decimals, got, wants[at][f]);
    }
    for (int decimals = 0; decimals <= kMaxProductDecimals; ++decimals) {
      compared.product_fields += check_product(value, decimals, findings);
    }
    for (const Runs& runs : kFourAtATimeRuns) {
      const auto length = static_cast<std::size_t>(runs.length);
      if (at % static_cast<std::size_t>(runs.step) != 0 || at + length > bits.size()) continue;
      compared.run_fields += check_run(bits.subspan(at, length), std::span(wants).subspan(at, length), findings);
    }
  }
  return compared;
}

// The patterns checked by one check_stretch: the runs that start at the last
// of them reach kLongestRun - 1 patterns further.
constexpr std::size_t kStretch = 1024;

// Runs `check(chunk)` for chunks 0..chunks-1 on `threads` threads.
template <typename Check>
void on_threads(unsigned threads, std::uint64_t chunks, Check check) {
  std::atomic<std::uint64_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (std::uint64_t chunk; (chunk = next.fetch_add(1)) < chunks;) check(chunk);
    });
  }
  for (std::thread& worker : workers) worker.join();
}

// The patterns checked, and the fields from the product compared.
struct Checked {
  std::uint64_t patterns = 0;
  std::uint64_t product_fields = 0;
  std::uint64_t run_fields = 0;
};

Checked check_every_pattern(unsigned threads, Findings& findings) {
  constexpr std::uint64_t kChunkBits = 20;
  constexpr std::uint64_t kChunks = std::uint64_t{1} << (32 - kChunkBits);
  const double start = seconds_now();
  std::atomic<std::uint64_t> done{0};
  std::atomic<std::uint64_t> product_fields{0};
  std::atomic<std::uint64_t> run_fields{0};
  on_threads(threads, kChunks, [&](std::uint64_t chunk) {
    const std::uint64_t first = chunk << kChunkBits;
    Compared compared;
    std::vector<std::uint32_t> bits;
    for (std::uint64_t stretch = first; stretch < first + (std::uint64_t{1} << kChunkBits); stretch += kStretch) {
      const std::uint64_t end = std::min(stretch + kStretch + kLongestRun - 1, std::uint64_t{1} << 32);
      bits.clear();
      for (std::uint64_t pattern = stretch; pattern < end; ++pattern)
        bits.push_back(static_cast<std::uint32_t>(pattern));
      const Compared part = check_stretch(bits, kStretch, findings);
      compared.product_fields += part.product_fields;
      compared.run_fields += part.run_fields;
    }
    product_fields += compared.product_fields;
    run_fields += compared.run_fields;
    const std::uint64_t finished = done.fetch_add(1) + 1;
    if (finished % (kChunks / 16) == 0) {
      std::fprintf(stderr, "%3" PRIu64 "%% of the patterns after %.0f s\n", finished * 100 / kChunks,
                   seconds_now() - start);
    }
  });
  return {.patterns = std::uint64_t{1} << 32, .product_fields = product_fields, .run_fields = run_fields};
}

// The float patterns next to `value`, `reach` units in the last place either way.
void add_neighbours(std::vector<std::uint32_t>& out, float value, int reach) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (int step = -reach; step <= reach; ++step) {
    const std::int64_t next = std::int64_t{bits & 0x7fffffff} + step;
    if (next < 0 || next > 0x7f800000) continue;
    out.push_back(static_cast<std::uint32_t>(next));
    out.push_back(static_cast<std::uint32_t>(next) | 0x80000000u);
  }
}

// Values where a rounding changes its mind: decimals ending in 5 (a half at
// the seven-digit cut or at the last decimal), runs of nines (carries), and the
// edges where a field fills up, at every power of ten a 32-bit real reaches.
std::vector<std::uint32_t> boundary_patterns() {
  std::vector<std::string> mantissas = {
      "1",        "5",        "15",        "25",        "45",       "55",       "95",
      "995",      "9995",     "99995",     "999995",    "9999995",  "99999995", "999999950",
      "12345675", "44444445", "50000005",  "99999949",  "10000005", "1234567",  "9999999",
      "10000000", "5000000",  "4999999",   "49999995",  "4999999949", "50000001", "123456789",
  };
  std::mt19937_64 random(20240915);
  for (int k = 0; k < 200; ++k) {
    mantissas.push_back(std::to_string(1000000 + random() % 9000000) + "5");
    mantissas.push_back(std::to_string(10000000 + random() % 90000000) + "5");
  }
  std::vector<std::uint32_t> out;
  for (const std::string& mantissa : mantissas) {
    for (int power = -50; power <= 39; ++power) {
      const std::string decimal = mantissa + "e" + std::to_string(power);
      const float value = std::strtof(decimal.c_str(), nullptr);
      if (std::isfinite(value)) add_neighbours(out, value, 8);
    }
  }
  // Zeros, denormals, the normal range's ends, the infinities and NaNs.
  for (const std::uint32_t bits : {0x00000000u, 0x00000001u, 0x00000002u, 0x007fffffu, 0x00800000u,
                                   0x00800001u, 0x7f7ffffeu, 0x7f7fffffu, 0x7f800000u, 0x7f800001u,
                                   0x7fbfffffu, 0x7fc00000u, 0x7fc00001u, 0x7fffffffu}) {
    out.push_back(bits);
    out.push_back(bits | 0x80000000u);
  }
  for (std::uint32_t integer = 0; integer < 100000; ++integer) {
    add_neighbours(out, static_cast<float>(integer), 0);
  }
  for (std::uint32_t exponent = 0; exponent < 256; ++exponent) add_neighbours(out, std::bit_cast<float>(exponent << 23), 1);
  return out;
}

Checked check_sample(const Options& options, Findings& findings) {
  std::vector<std::uint32_t> patterns = boundary_patterns();
  std::mt19937 random(932);
  for (std::uint64_t k = 0; k < options.random_count; ++k) patterns.push_back(static_cast<std::uint32_t>(random()));
  // In order, once each: the runs then hold neighbouring values, which F6.1's
  // writer takes four at a time where they lie in its reach.
  std::sort(patterns.begin(), patterns.end());
  patterns.erase(std::unique(patterns.begin(), patterns.end()), patterns.end());
  constexpr std::uint64_t kChunk = 65536;
  const std::uint64_t chunks = (patterns.size() + kChunk - 1) / kChunk;
  std::atomic<std::uint64_t> product_fields{0};
  std::atomic<std::uint64_t> run_fields{0};
  on_threads(options.threads, chunks, [&](std::uint64_t chunk) {
    const std::uint64_t end = std::min<std::uint64_t>(patterns.size(), (chunk + 1) * kChunk);
    for (std::uint64_t at = chunk * kChunk; at < end; at += kStretch) {
      const std::size_t owned = std::min<std::uint64_t>(kStretch, end - at);
      const std::size_t reach = std::min<std::uint64_t>(owned + kLongestRun - 1, patterns.size() - at);
      const Compared part = check_stretch(std::span(patterns).subspan(at, reach), owned, findings);
      product_fields += part.product_fields;
      run_fields += part.run_fields;
    }
  });
  return {.patterns = patterns.size(), .product_fields = product_fields, .run_fields = run_fields};
}

bool parse_options(int argc, char** argv, Options& options) {
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = argv[at];
    if (at + 1 == argc) return false;
    const std::uint64_t number = std::strtoull(argv[++at], nullptr, 10);
    if (argument == "--sample") {
      options.sample = true;
      options.random_count = number;
    } else if (argument == "--threads" && number > 0) {
      options.threads = static_cast<unsigned>(number);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse_options(argc, argv, options)) {
    std::fprintf(stderr, "usage: check_fixed_field [--sample COUNT] [--threads N]\n");
    return 2;
  }
  if (!reference_knows_its_cases()) return 2;

  const double start = seconds_now();
  Findings findings;
  const Checked checked =
      options.sample ? check_sample(options, findings) : check_every_pattern(options.threads, findings);
  const double elapsed = seconds_now() - start;

  std::printf("fixed-point field: %" PRIu64 " patterns%s x %zu formats against the reference, with %" PRIu64
              " fields of F6.1's runs, and %" PRIu64
              " fields from the product against the exact arithmetic, on %u threads in %.1f s: %" PRIu64
              " mismatches\n",
              checked.patterns, options.sample ? " (sample)" : " (all)", kFormats.size(), checked.run_fields,
              checked.product_fields, options.threads, elapsed, findings.count());
  return findings.count() == 0 ? 0 : 1;
}
