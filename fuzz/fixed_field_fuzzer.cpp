// The fixed-point field on any 32-bit real, in every format the layouts use
// and F6.0. Each field is written in place as exactly w bytes, none beside
// them: w asterisks, or blanks, a minus only before a non-zero value, digits,
// one point and d digits after it; and it is the text of the exact
// formulation in fixed_field_reference.h.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fixed_field_reference.h"
#include "format/fixed_field.h"
#include "fuzz_check.h"

namespace {

// w asterisks, or: blanks, an optional "-", digits, ".", `decimals` digits,
// with a digit somewhere, and a minus only where one is not zero.
bool has_field_shape(const std::string& field, int decimals) {
  if (field.find_first_not_of('*') == std::string::npos) return true;
  std::size_t at = field.find_first_not_of(' ');
  if (at == std::string::npos) return false;
  const bool negative = field[at] == '-';
  if (negative) ++at;
  const std::size_t point = field.find('.', at);
  if (point == std::string::npos || field.size() - point - 1 != static_cast<std::size_t>(decimals)) return false;
  const std::string digits = field.substr(at, point - at) + field.substr(point + 1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  return !negative || digits.find_first_not_of('0') != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size != sizeof(std::uint32_t)) return -1;
  std::uint32_t bits;
  std::memcpy(&bits, data, sizeof bits);
  const float value = std::bit_cast<float>(bits);
  for (const auto& format : fixed_field_reference::kFormats) {
    // The field between two guard bytes.
    std::string buffer(static_cast<std::size_t>(format.width) + 2, '#');
    const char* end = windload::write_fixed_field(buffer.data() + 1, value, format.width, format.decimals);
    FUZZ_CHECK(end == buffer.data() + 1 + format.width && buffer.front() == '#' && buffer.back() == '#',
               "0x%08x F%d.%d: \"%s\"", bits, format.width, format.decimals, buffer.c_str());
    const std::string got = buffer.substr(1, static_cast<std::size_t>(format.width));
    const std::string want = fixed_field_reference::field(value, format.width, format.decimals);
    FUZZ_CHECK(has_field_shape(got, format.decimals), "0x%08x F%d.%d: \"%s\"", bits, format.width,
               format.decimals, got.c_str());
    FUZZ_CHECK(got == want, "0x%08x (%.9g) F%d.%d: \"%s\", exact \"%s\"", bits, value, format.width,
               format.decimals, got.c_str(), want.c_str());
  }
  return 0;
}
