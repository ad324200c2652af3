// A print job that the program draws on a printer of the system's spooler
// itself, as the line printer's sheets: the job's bytes are kept and drawn
// when the job ends, so that a job cut by an interruption before its end
// never reaches the printer.
#pragma once

#include <memory>
#include <string>

#include "os/spooler.h"
#include "printer/print_job.h"
#include "printer/printer_setting.h"

namespace windload {

class SpoolerPrintJob : public PrintJob {
 public:
  // "lp:" or "lp:NAME": the printer, its sheet and the font are checked, and
  // a failure is refused before anything is printed.
  static std::unique_ptr<PrintJob> to_printer(const PrinterSetting& setting);
  // NAME.pdf through the PDF printer, into a new file beside it; `run_jobs`
  // holds the jobs of the run so far and takes this one's bytes.
  static std::unique_ptr<PrintJob> to_pdf(const PrinterSetting& setting, std::string& run_jobs);

  void put(std::string_view bytes) override;
  // The spooler not taking the job, or the PDF not made, is a refused close.
  void finish() override;

 private:
  // `run_jobs` null: the job's bytes are its own.
  SpoolerPrintJob(std::string setting, os::SpoolerJob job, std::string* run_jobs)
      : setting_(std::move(setting)), job_(std::move(job)), bytes_(run_jobs ? run_jobs : &own_bytes_) {}
  SpoolerPrintJob(const SpoolerPrintJob&) = delete;
  SpoolerPrintJob& operator=(const SpoolerPrintJob&) = delete;
  static os::SpoolerJob started(const std::string& setting, os::Result<os::SpoolerJob> job);

  std::string setting_;  // as the cause lines name it
  os::SpoolerJob job_;
  std::string own_bytes_;
  std::string* bytes_;
};

}  // namespace windload
