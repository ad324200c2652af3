// Output statements turn layouts and plain lines into records on a unit.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "format/layout.h"
#include "format/record_plan.h"
#include "runtime/run_context.h"
#include "runtime/unit.h"
#include "runtime/units.h"

namespace windload {

// One output statement: the layout walked with `values` filling its fields in
// order, each record passed to the unit's channel as soon as it is complete.
void write_records(RunContext& run, Unit unit, Layout layout, std::span<const float> values = {});

// The same with a layout planned once, for a statement made again and again.
// Inline: a table makes one a row.
inline void write_records(RunContext& run, Unit unit, RecordPlan& plan, std::span<const float> values) {
  run.last_statement = Statement::Write;
  Channel& channel = channel_for(run, unit);
  if (plan.walk(values, [&](char* record, std::size_t size) { channel.write_record_in_place(record, size); })) {
    channel.leave_line_open();
  }
}

// Writes one plain line: a blank, then the texts one after another.
void write_plain_line(RunContext& run, Unit unit, std::initializer_list<std::string_view> texts = {});

// The console's screen clear: the plain line ESC "[2J".
void clear_screen(RunContext& run);

}  // namespace windload
