// What a run shares: the input, the devices and their channels, the printer
// connection, the last statement and whether the report has been written.
// Made once for the run and passed down; nothing of it is global.
#pragma once

#include <optional>

#include "os/console.h"
#include "os/stream.h"
#include "runtime/byte_sink.h"
#include "runtime/channel.h"
#include "runtime/fatal_error.h"
#include "runtime/input_reader.h"
#include "runtime/print_device.h"
#include "runtime/unit.h"

namespace windload {

struct RunContext {
  RunContext(os::ByteInput& input, ByteSink& console, PrintDevice& printer, os::StandardStreamKinds kinds)
      : input(input, kinds.input_is_terminal),
        console_channel("CON", console),
        print_device(printer),
        printer_channel("PRN", printer),
        one_terminal(kinds.input_is_terminal && kinds.output_is_terminal) {}
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  InputReader input;
  Channel console_channel;
  PrintDevice& print_device;
  Channel printer_channel;
  // The standard input and output are both terminals: reads and writes share
  // the console's line state.
  bool one_terminal;
  // The unit connected to the printer, the one connection the program makes.
  std::optional<Unit> printer_unit;
  // The last write or close, whose label the pause's report gives.
  Statement last_statement = Statement::Write;
  bool reported = false;
};

}  // namespace windload
