#include "printer/printer_target.h"

#include "printer/command_print_job.h"
#include "printer/file_print_job.h"

namespace windload {

PrinterTarget::PrinterTarget(PrinterSetting setting)
    : setting_(std::move(setting)), system_printers_(system_printers()) {}

void PrinterTarget::put(std::string_view bytes) {
  if (!job_) job_ = start_job();
  job_->put(bytes);
}

void PrinterTarget::end_job() {
  const std::unique_ptr<PrintJob> job = std::move(job_);
  if (job) job->finish();
}

std::unique_ptr<PrintJob> PrinterTarget::start_job() {
  switch (setting_.kind) {
    case PrinterSetting::Kind::Command: return std::make_unique<CommandPrintJob>(setting_.target);
    case PrinterSetting::Kind::Pdf: return system_printers_->pdf_job(setting_, pdf_jobs_);
    case PrinterSetting::Kind::Lp: return system_printers_->printer_job(setting_);
    case PrinterSetting::Kind::File: break;
  }
  return std::make_unique<FilePrintJob>(setting_.target);
}

}  // namespace windload
