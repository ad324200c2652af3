// How the run goes and ends: the stop, and the one place where a fatal error
// is reported.
#pragma once

#include "runtime/print_device.h"
#include "runtime/run_context.h"

namespace windload {

using Dialogue = void (*)(RunContext&);

// The stop message; the run then ends with exit status 0.
void stop_program(RunContext& run);

// Runs `dialogue` and ends the run: every connected unit is closed, then the
// console's last line is ended. The first fatal error, in the dialogue or in
// that closing, is reported on the standard error stream, once; after it
// failures are ignored and the closing goes on. Returns the exit status: 0
// after the stop, 1 after a report.
int run_to_its_end(RunContext& run, Dialogue dialogue);

// The whole run on the process's standard streams, with `printer` behind
// "PRN".
int run_on_standard_streams(PrintDevice& printer, Dialogue dialogue);

}  // namespace windload
