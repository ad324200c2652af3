// Unit numbers and the devices they reach. Unit 6 reaches the printer while
// "PRN" is connected to it, and the console otherwise, as units 0 and kConsole
// always do.
#pragma once

#include <string_view>

#include "format/layout.h"
#include "runtime/channel.h"
#include "runtime/run_context.h"
#include "runtime/unit.h"

namespace windload {

// Connects `unit` to the device `name` ("PRN" or "CON", taken without leading
// and trailing blanks and without regard to case). A unit already connected to
// that device keeps its connection and its line state.
void open_device(RunContext& run, Unit unit, std::string_view name);

// Ends the unit's line (CR LF when it is open) and disconnects a connected
// unit, which then reaches the console again; for the printer that ends the
// print job.
void close_unit(RunContext& run, Unit unit);

// The channel that records on `unit` reach. Inline: a table asks for it once
// a record.
inline Channel& channel_for(RunContext& run, Unit unit) {
  return run.printer_unit == unit ? run.printer_channel : run.console_channel;
}

// The end of the run closes every connected unit. The print job is ended even
// when the line end before it is refused; the first refusal is raised then.
void close_connected_units(RunContext& run);

// The form-feed record: the carriage control "1" alone, a new page.
inline constexpr LayoutItem kFormFeedRecord[] = {Text("1")};

}  // namespace windload
