/*
 * Keeps a job's bytes and has the system's spooler draw them in finish(). Both factories open the
 * spooler job first and build the object only once that has succeeded, so a refusal leaves no job
 * behind.
 */
#include "printer/spooler_print_job.h"

#include "runtime/fatal_error.h"
#include "text/ascii.h"

namespace windload {

namespace {

std::string cause_line(const std::string& setting, const os::SystemError& error) {
  return printable(setting) + ": " + printable(error.text);
}

}  // namespace

os::SpoolerJob SpoolerPrintJob::started(const std::string& setting, os::Result<os::SpoolerJob> job) {
  if (!job) throw refused_write(job.error(), cause_line(setting, job.error()));
  return std::move(*job);
}

std::unique_ptr<PrintJob> SpoolerPrintJob::to_printer(const PrinterSetting& setting) {
  os::SpoolerJob job = started(setting.text, os::SpoolerJob::for_printer(setting.target));
  // Plain new, because std::make_unique cannot reach the private constructor.
  return std::unique_ptr<PrintJob>(new SpoolerPrintJob(setting.text, std::move(job), nullptr));
}

std::unique_ptr<PrintJob> SpoolerPrintJob::to_pdf(const PrinterSetting& setting, std::string& run_jobs) {
  os::SpoolerJob job = started(setting.text, os::SpoolerJob::for_pdf(setting.target));
  return std::unique_ptr<PrintJob>(new SpoolerPrintJob(setting.text, std::move(job), &run_jobs));
}

// bytes_ is either the job's own string or the run's, so for a PDF finish() prints the earlier
// jobs again along with this one.
void SpoolerPrintJob::put(std::string_view bytes) { bytes_->append(bytes); }

void SpoolerPrintJob::finish() {
  if (const os::Result<> printed = job_.print(*bytes_); !printed) {
    throw refused_close(printed.error(), cause_line(setting_, printed.error()));
  }
}

}  // namespace windload
