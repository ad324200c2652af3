// The system's default printer, where an interactive run prints while
// WINDLOAD_PRINTER is unset or empty. Each system finds its own, in
// default_printer_SYSTEM.cpp.
#pragma once

#include <string>

#include "printer/printer_setting.h"
#include "result/result.h"

namespace windload {

// The setting that reaches the default printer ("lp:office"), when there is
// one and the program can print there; else why not, for the notice of the
// fall back to the printer file ("no printer is set up").
Result<PrinterSetting, std::string> default_printer();

}  // namespace windload
