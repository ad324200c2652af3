// A print job into a PDF document, NAME.pdf: the run's jobs are kept, and at
// the end of each job windload-pdf renders all of them into a new file
// beside NAME.pdf, which then replaces it. So NAME.pdf is always a whole,
// valid document: a run cut in the middle of a job leaves the jobs before it.
#pragma once

#include <string>

#include "os/new_file.h"
#include "printer/pdf_renderer.h"
#include "printer/print_job.h"

namespace windload {

class PdfPrintJob : public PrintJob {
 public:
  // Checks that windload-pdf runs and finds its font, and creates the new
  // file (".NAME.pdf.XXXXXX", mode 0666 less the umask); a failure is refused
  // before anything is printed. `run_jobs` holds the jobs of the run so far
  // and takes this one's bytes.
  PdfPrintJob(std::string path, std::string& run_jobs, const PdfRenderer& renderer);

  void put(std::string_view bytes) override;
  // windload-pdf renders the run's jobs into the new file, which then
  // replaces NAME.pdf. The new file never outlives its job.
  void finish() override;

 private:
  std::string path_;
  os::NewFile new_file_;
  std::string& run_jobs_;
  const PdfRenderer& renderer_;
};

}  // namespace windload
