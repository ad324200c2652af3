#include "os/program.h"
#include "printer/default_printer.h"
#include "printer/lp_print_job.h"
#include "printer/pdf_renderer.h"

namespace windload {

namespace {

Failed<std::string> no_printer(std::string reason) { return failed(std::move(reason)); }

}  // namespace

// CUPS's default destination, printed to as "lp:DEST" is: what that job
// needs when it starts is checked here first, in the order the reasons are
// given, so that a run that cannot print there falls back instead of being
// refused.
Result<PrinterSetting, std::string> default_printer() {
  const PdfRenderer renderer = PdfRenderer::find();
  if (!renderer.is_installed()) return no_printer("windload-pdf is not installed");
  const std::optional<std::string> destination = renderer.default_destination();
  if (!destination) return no_printer("no printer is set up");
  if (const std::optional<RendererFailure> failure = renderer.check_font()) {
    return no_printer(failure->naming_the_program());
  }
  if (!os::found_on_path(kSpooler)) return no_printer("lp is not found on PATH");
  return printer_setting("lp:" + *destination);
}

}  // namespace windload
