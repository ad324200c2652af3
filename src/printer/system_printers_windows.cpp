// On Windows the program is its own line printer on the system's spooler.
#include "printer/system_printers.h"

#include "printer/spooler_print_job.h"

namespace windload {

namespace {

class SpoolerPrinters : public SystemPrinters {
 public:
  std::unique_ptr<PrintJob> printer_job(const PrinterSetting& setting) override {
    return SpoolerPrintJob::to_printer(setting);
  }
  std::unique_ptr<PrintJob> pdf_job(const PrinterSetting& setting, std::string& run_jobs) override {
    return SpoolerPrintJob::to_pdf(setting, run_jobs);
  }
};

}  // namespace

std::unique_ptr<SystemPrinters> system_printers() { return std::make_unique<SpoolerPrinters>(); }

}  // namespace windload
