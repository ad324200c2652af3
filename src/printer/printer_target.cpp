#include "printer/printer_target.h"

#include "printer/command_print_job.h"
#include "printer/file_print_job.h"

namespace windload {

PrinterTarget::PrinterTarget(PrinterSetting setting) : setting_(std::move(setting)) {
  if (setting_.kind == PrinterSetting::Kind::Pdf) renderer_ = find_pdf_renderer();
}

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
    case PrinterSetting::Kind::Pdf: return std::make_unique<PdfPrintJob>(setting_.target, pdf_jobs_, renderer_);
    case PrinterSetting::Kind::File: break;
  }
  return std::make_unique<FilePrintJob>(setting_.target);
}

}  // namespace windload
