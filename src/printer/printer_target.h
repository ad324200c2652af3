// The printer "PRN": a file, a device, a print command, a PDF document or a
// CUPS printer, as WINDLOAD_PRINTER says; unset, the system's default printer
// in an interactive run, else the printer file.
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
  // `interactive`: the standard input is a terminal, where an unset setting
  // stands for the system's default printer.
  PrinterTarget(PrinterSetting setting, bool interactive);

  void put(std::string_view bytes) override;
  void end_job() override;

 private:
  std::unique_ptr<PrintJob> start_job();
  void choose_for_unset_setting();

  PrinterSetting setting_;
  bool interactive_;
  std::unique_ptr<SystemPrinters> system_printers_;
  std::unique_ptr<PrintJob> job_;
  // A PDF document holds every job of the run.
  std::string pdf_jobs_;
};

}  // namespace windload
