#include "runtime/records.h"

#include "format/control_room.h"
#include "runtime/run_context.h"
#include "runtime/units.h"

namespace windload {

namespace {

// Room on a plain line after its leading blank.
constexpr std::size_t kPlainLineRoom = 79;

// A plain line with no texts, as a table writes one after each group of rows:
// the record " " alone.
[[gnu::noinline]] void write_empty_line(RunContext& run, Unit unit) {
  run.last_statement = Statement::Write;
  char room[kControlRoom + 1];
  room[kControlRoom] = ' ';
  channel_for(run, unit).write_record_in_place(room + kControlRoom, 1);
}

}  // namespace

void write_records(RunContext& run, Unit unit, Layout layout, std::span<const float> values) {
  RecordPlan plan(layout);
  write_records(run, unit, plan, values);
}

void write_plain_line(RunContext& run, Unit unit, std::initializer_list<std::string_view> texts) {
  if (texts.size() == 0) return write_empty_line(run, unit);
  run.last_statement = Statement::Write;
  Channel& channel = channel_for(run, unit);
  // The record is built after room for its carriage control, which the
  // channel writes over its first byte: a table's empty lines go out without
  // a copy.
  char room[kControlRoom + 1 + kPlainLineRoom];
  char* const record = room + kControlRoom;
  const std::size_t full = 1 + kPlainLineRoom;
  record[0] = ' ';
  std::size_t size = 1;
  for (std::string_view text : texts) {
    for (std::size_t left = full - size; text.size() >= left; left = kPlainLineRoom) {
      text.copy(record + size, left);
      text.remove_prefix(left);
      channel.write_record_in_place(record, full);
      record[0] = ' ';
      size = 1;
    }
    size += text.copy(record + size, text.size());
  }
  channel.write_record_in_place(record, size);
}

void clear_screen(RunContext& run) { write_plain_line(run, kConsole, {"\x1b", "[2J"}); }

}  // namespace windload
