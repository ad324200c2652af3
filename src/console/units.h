// Unit numbers and the devices they reach: unit 6 reaches the printer while
// "PRN" is connected to it, and the console otherwise, like unit 0 and console.
#pragma once

#include <string_view>

#include "console/channel.h"
#include "console/layout.h"
#include "console/unit.h"

namespace windload {

// Connects `unit` to the device `name` ("PRN" or "CON", taken without leading
// and trailing blanks and without regard to case). A unit already connected to
// that device keeps its connection and its line state.
void open_device(Unit unit, std::string_view name);

// Ends the unit's line (CR LF when it is open) and disconnects a connected
// unit, which then reaches the console again.
void close_unit(Unit unit);

// The channel that records on `unit` reach.
Channel& channel_for(Unit unit);

// The end of the run closes every connected unit first.
void close_connected_units();

// The form-feed record: the carriage control "1" alone, a new page.
inline constexpr LayoutItem kFormFeedRecord[] = {Text("1")};

}  // namespace windload
