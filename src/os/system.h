// What differs between the systems the program is built for.
#pragma once

#include <string_view>

namespace windload::os {

// The printer file when WINDLOAD_PRINTER is unset or empty and the run does
// not print on the system's default printer.
extern const std::string_view kDefaultPrinterFile;

// The lines of --help on the printer setting, as this system has it.
extern const std::string_view kPrinterHelp;

// The example of --help that drives the program with answers from a script,
// in the system's own shell.
extern const std::string_view kScriptExample;

}  // namespace windload::os
