#include "os/spooler.h"
#include "printer/default_printer.h"

namespace windload {

// Windows' default printer, printed to as "lp:NAME" is, when it prints
// without a dialogue and the font passes its check there.
Result<PrinterSetting, std::string> default_printer() {
  const os::Result<std::string> name = os::SpoolerJob::usable_default_printer();
  if (!name) return failed(name.error().text);
  return printer_setting("lp:" + *name);
}

}  // namespace windload
