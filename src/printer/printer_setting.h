// WINDLOAD_PRINTER: where printed results go.
#pragma once

#include <string>
#include <string_view>

namespace windload {

struct PrinterSetting {
  enum class Kind {
    File,     // a file or device, appended to
    Command,  // "|COMMAND": each job piped to the system's shell
    Pdf,      // a path ending in ".pdf", in any case: a PDF document of the run's jobs
  };
  Kind kind;
  std::string target;  // the path, or the command
};

// Unset or empty: the system's default printer file in the working directory.
PrinterSetting printer_setting(std::string_view value);

}  // namespace windload
