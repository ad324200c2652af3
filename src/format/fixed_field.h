// The Fw.d fixed-point field of a 32-bit real.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace windload {

// Writes exactly `width` bytes at `out`, which has room for them, and returns
// out + width: the value to at most seven significant digits, halves rounded
// away from zero, no "0" before the point of a value below 1, no minus on a
// value that rounds to zero, and `width` asterisks when it does not fit or is
// not finite. `width` and `decimals` are 0 or more.
char* write_fixed_field(char* out, float value, int width, int decimals);

// A field's edit descriptor, Fw.d.
struct FixedEdit {
  int width;
  int decimals;
};

// Writes the fields of `values` as write_fixed_field does, the first at `out`
// and each next one `stride` bytes after the one before, and nothing between
// them. Chosen once for an edit descriptor: a layout walked again and again
// writes each run of alike fields through one call.
using FieldRunWriter = void (*)(char* out, std::span<const float> values, std::size_t stride, FixedEdit edit);
FieldRunWriter field_run_writer(FixedEdit edit);

// The same field as a string of its own.
std::string fixed_field(float value, int width, int decimals);

// The two ways write_fixed_field finds a field, apart, so that the checks can
// hold the first to the second over the whole reach of the first.
namespace fixed_field_paths {

// From a 64-bit product of the value's bits, for d = `decimals` from 0 to 7,
// a width from d + 2 to 20, and a positive value from 2^-(7 + d) up to, not
// including, 10^(7 - d). Returns out + width, or nullptr, with nothing
// written, for a field out of that reach.
char* by_product(char* out, float value, int width, int decimals);

// By exact integer arithmetic, for every field.
char* exactly(char* out, float value, int width, int decimals);

}  // namespace fixed_field_paths

}  // namespace windload
