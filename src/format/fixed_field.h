// The Fw.d fixed-point field of a 32-bit real.
#pragma once

#include <cstddef>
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

// Writes the fields of one edit descriptor for the values from `value` up to
// `end`, each `stride` bytes after the one before, from `out` on.
using RunWriter = void (*)(char* out, const float* value, const float* end, std::size_t stride, FixedEdit edit);

// The writer of `edit`'s fields: one made for it when it is an edit of the
// program's layouts, so that a layout walked again and again finds it once,
// when it is planned.
RunWriter run_writer_for(FixedEdit edit);

// Fields of one edit descriptor in a record, each the same distance after
// the one before.
struct FieldRun {
  std::size_t column;  // where the first field's text starts in the record
  std::size_t stride;  // from one field's start to the next one's
  std::size_t count;
  FixedEdit edit;
  RunWriter write;  // run_writer_for(edit)
};

// The same field as a string of its own.
std::string fixed_field(float value, int width, int decimals);

// The two ways write_fixed_field finds a field, apart, so that the checks can
// hold the first to the second over the whole reach of the first.
namespace fixed_field_paths {

// From the product x × 10^d in double precision, for d = `decimals` from 0
// to 7, a width from d + 2 to 20, and a positive value from 2^-(7 + d) up to,
// not including, 10^(7 - d). Returns out + width, or nullptr, with nothing
// written, for a field out of that reach.
char* by_product(char* out, float value, int width, int decimals);

// By exact integer arithmetic, for every field.
char* exactly(char* out, float value, int width, int decimals);

}  // namespace fixed_field_paths

}  // namespace windload
