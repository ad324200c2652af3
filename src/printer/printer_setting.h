// WINDLOAD_PRINTER: where printed results go.
#pragma once

#include <string>
#include <string_view>

namespace windload {

struct PrinterSetting {
  enum class Kind {
    // Unset or empty: the system's default printer in an interactive run,
    // else the printer file in the working directory (`target`), chosen when
    // the first job starts.
    Unset,
    File,     // a file or device, appended to
    Command,  // "|COMMAND": each job piped to the system's shell
    Pdf,      // a path ending in ".pdf", in any case: a PDF document of the run's jobs
    Lp,       // "lp:" or "lp:DESTINATION": each job as a PDF to a CUPS printer
  };
  Kind kind;
  std::string target;  // the path, the command, or the destination
  std::string text;    // the setting as it was given
};

PrinterSetting printer_setting(std::string_view value);

}  // namespace windload
