#include "printer/default_printer.h"

namespace windload {

// This build prints to no Windows printer but through a path or a command.
Result<PrinterSetting, std::string> default_printer() {
  return failed(std::string("this build cannot print to lp:"));
}

}  // namespace windload
