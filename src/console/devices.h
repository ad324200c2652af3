// The two devices of the run: the console on the standard streams, and the
// printer. Set up once when the run starts.
#pragma once

#include "console/channel.h"
#include "console/printer_target.h"

namespace windload {

// Looks at the standard streams and the locale, and reads WINDLOAD_PRINTER.
void open_devices();

// The console channel: the standard output, rendered for a terminal when it
// is one; its device name is "CON".
Channel& console_channel();

// The printer channel, "PRN", and the print job behind it.
Channel& printer_channel();
PrinterTarget& printer_target();

// The standard input is a terminal: it delivers one typed line per read.
bool input_is_terminal();

// The standard input and output are both terminals: reads and writes share the
// console channel's line state.
bool console_is_one_terminal();

}  // namespace windload
