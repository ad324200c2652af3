// The program driver shows the banner, then asks the print question and runs
// the main menu and the closing menu on every pass.
#pragma once

namespace windload {

// Runs the whole program on the process's standard streams and environment.
// Returns the exit status: 0 after the stop, 1 after a fatal error report.
int run_program();

}  // namespace windload
