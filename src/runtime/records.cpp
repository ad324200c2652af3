#include "runtime/records.h"

#include <string>

#include "runtime/run_context.h"
#include "runtime/units.h"

namespace windload {

namespace {

// Room on a plain line after its leading blank.
constexpr std::size_t kPlainLineRoom = 79;

}  // namespace

void write_records(RunContext& run, Unit unit, Layout layout, std::span<const float> values) {
  RecordPlan plan(layout);
  write_records(run, unit, plan, values);
}

void write_records(RunContext& run, Unit unit, RecordPlan& plan, std::span<const float> values) {
  run.last_statement = Statement::Write;
  Channel& channel = channel_for(run, unit);
  if (plan.walk(values, [&](char* record, std::size_t size) { channel.write_record_in_place(record, size); })) {
    channel.leave_line_open();
  }
}

void write_plain_line(RunContext& run, Unit unit, std::initializer_list<std::string_view> texts) {
  run.last_statement = Statement::Write;
  Channel& channel = channel_for(run, unit);
  std::string record = " ";
  for (std::string_view text : texts) {
    for (std::size_t room = kPlainLineRoom + 1 - record.size(); text.size() >= room;
         room = kPlainLineRoom) {
      record.append(text.substr(0, room));
      text.remove_prefix(room);
      channel.write_record(record);
      record.assign(1, ' ');
    }
    record.append(text);
  }
  channel.write_record(record);
}

void clear_screen(RunContext& run) { write_plain_line(run, kConsole, {"\x1b", "[2J"}); }

}  // namespace windload
