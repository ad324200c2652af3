// How the run ends: the stop, the fatal error report, and the end of the run.
#pragma once

#include <string_view>

#include "console/error_number.h"

namespace windload {

// The statement a fatal error report names.
enum class Statement { Read, Write, Close };

// Writes the fatal error report on the standard error stream, then ends the
// run with exit status 1.
[[noreturn]] void fatal_error(ErrorNumber number, Statement statement, std::string_view device);

// A write that `device` refused with `error` (an errno): F6422 for a full
// device, F6421 otherwise. Returns only when the run is already ending after
// a fatal error report, whose failures are not reported again.
void refused_write(std::string_view device, int error);

// The last write or close of the program, whose label the pause's report gives.
void note_statement(Statement statement);
Statement last_statement();

// The stop message, then the end of the run with exit status 0.
[[noreturn]] void stop_program();

// Every connected unit is closed, the console's line ended, and the process
// ends with `status`.
[[noreturn]] void end_run(int status);

}  // namespace windload
