// The printers that each system prints on its own way: "lp:" and a PDF
// document. On Linux windload-pdf renders a job and CUPS prints it; on
// Windows the program draws its sheets on the system's spooler itself.
#pragma once

#include <memory>
#include <string>

#include "printer/print_job.h"
#include "printer/printer_setting.h"

namespace windload {

class SystemPrinters {
 public:
  virtual ~SystemPrinters() = default;

  // A job for "lp:" or "lp:DESTINATION".
  virtual std::unique_ptr<PrintJob> printer_job(const PrinterSetting& setting) = 0;
  // A job of the PDF document that holds `run_jobs`, every job of the run
  // so far, this one's bytes added as they come.
  virtual std::unique_ptr<PrintJob> pdf_job(const PrinterSetting& setting, std::string& run_jobs) = 0;
};

// This system's.
std::unique_ptr<SystemPrinters> system_printers();

}  // namespace windload
