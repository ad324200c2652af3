// The printer "PRN": a file, a device, a print command or a PDF document, as
// WINDLOAD_PRINTER says.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "printer/print_job.h"
#include "printer/printer_setting.h"
#include "printer/system_printers.h"
#include "runtime/print_device.h"

namespace windload {

class PrinterTarget : public PrintDevice {
 public:
  explicit PrinterTarget(PrinterSetting setting);

  void put(std::string_view bytes) override;
  void end_job() override;

 private:
  std::unique_ptr<PrintJob> start_job();

  PrinterSetting setting_;
  std::unique_ptr<SystemPrinters> system_printers_;
  std::unique_ptr<PrintJob> job_;
  // A PDF document holds every job of the run.
  std::string pdf_jobs_;
};

}  // namespace windload
