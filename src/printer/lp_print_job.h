// A print job to a CUPS printer, "lp:" or "lp:DESTINATION": the job's bytes
// are kept, rendered by windload-pdf when the job ends, and only a whole
// document is handed to lp. So lp never sees half a job, and a job cut by an
// interruption before its end never reaches it.
#pragma once

#include <string>

#include "printer/pdf_renderer.h"
#include "printer/print_job.h"

namespace windload {

class LpPrintJob : public PrintJob {
 public:
  // Checks that windload-pdf runs and finds its font and that lp is on PATH;
  // a failure is refused before anything is printed. `destination` is empty
  // for the default one.
  LpPrintJob(std::string destination, const PdfRenderer& renderer);

  void put(std::string_view bytes) override;
  // A windload-pdf or an lp that fails did not take the job.
  void finish() override;

 private:
  // The cause line: the setting, then what failed.
  std::string cause(const std::string& what) const;
  std::string cause(const RendererFailure& failure) const;
  void submit(const std::string& document) const;

  std::string destination_;
  std::string job_;
  const PdfRenderer& renderer_;
};

}  // namespace windload
