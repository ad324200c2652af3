// On Linux a job is rendered by windload-pdf; an lp: job is then printed by
// CUPS.
#include "printer/system_printers.h"

#include <optional>

#include "printer/lp_print_job.h"
#include "printer/pdf_print_job.h"
#include "printer/pdf_renderer.h"

namespace windload {

namespace {

class RendererPrinters : public SystemPrinters {
 public:
  std::unique_ptr<PrintJob> printer_job(const PrinterSetting& setting) override {
    return std::make_unique<LpPrintJob>(setting.target, renderer());
  }
  std::unique_ptr<PrintJob> pdf_job(const PrinterSetting& setting, std::string& run_jobs) override {
    return std::make_unique<PdfPrintJob>(setting.target, run_jobs, renderer());
  }

 private:
  // Found once, when the first job needs it.
  const PdfRenderer& renderer() {
    if (!renderer_) renderer_ = PdfRenderer::find();
    return *renderer_;
  }

  std::optional<PdfRenderer> renderer_;
};

}  // namespace

std::unique_ptr<SystemPrinters> system_printers() { return std::make_unique<RendererPrinters>(); }

}  // namespace windload
