// A layout planned for walking: each record laid out once, its texts and the
// blank runs before them in place, and the columns of its fields noted. A
// walk then writes each field's value at its columns, over what the last
// walk wrote there: a table plans its row once and walks the plan for every
// row.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "format/control_room.h"
#include "format/fixed_field.h"
#include "format/layout.h"

namespace windload {

class RecordPlan {
 public:
  explicit RecordPlan(Layout layout);

  // Walks the plan with `values` filling its fields in order, handing each
  // complete record to `emit` as its bytes and their count, with kControlRoom
  // bytes of room before them and room for one byte when it is empty. The
  // walk stops at a field that finds no value left; the record so far,
  // without the blanks before that field, is handed on then, even when it is
  // empty. True when the walk reached the end of a layout that ends without
  // advancing.
  template <typename Emit>
  bool walk(std::span<const float> values, Emit&& emit);

 private:
  // A record with blanks where its fields go, after the room for its
  // carriage control. A blank run is in place only where text or a field
  // follows it in the record.
  struct PlannedRecord {
    std::vector<char> room = std::vector<char>(kControlRoom + 1);
    std::size_t size = 0;
    std::vector<FieldRun> runs;
    std::vector<std::size_t> stops;  // for each field, the record's length when the walk stops at it

    char* bytes() { return room.data() + kControlRoom; }
  };

  void add(Layout layout, std::size_t& pending_blanks);
  void append(std::size_t& pending_blanks, std::size_t columns, std::string_view text);
  void add_field(std::size_t& pending_blanks, FixedEdit edit);

  std::vector<PlannedRecord> records_;
  bool no_advance_ = false;
};

// Only the fields change from walk to walk, and the first byte, which the
// channel writes its carriage control over: it is put back after each record.
// Always inline: a table walks its row's plan once a row.
template <typename Emit>
[[gnu::always_inline]] inline bool RecordPlan::walk(std::span<const float> values, Emit&& emit) {
  const float* value = values.data();
  std::size_t left = values.size();
  for (PlannedRecord& planned : records_) {
    char* const record = planned.bytes();
    const char first = record[0];
    const float* const record_values = value;
    for (const FieldRun& run : planned.runs) {
      const std::size_t count = std::min(run.count, left);
      run.write(record + run.column, value, value + count, run.stride, run.edit);
      value += count;
      left -= count;
      if (count != run.count) {
        emit(record, planned.stops[static_cast<std::size_t>(value - record_values)]);
        record[0] = first;
        return false;
      }
    }
    emit(record, planned.size);
    record[0] = first;
  }
  return no_advance_;
}

}  // namespace windload
