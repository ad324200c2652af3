// The Windows side's own line printer: a job's printer byte stream drawn as
// the line printer's sheets on a printer of the system's print spooler. Only
// the build for Windows has it; on Linux windload-pdf and CUPS print.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "os/system_error.h"

namespace windload::os {

// One job for a printer of the spooler: made when the job starts, which
// checks the printer, its sheet and the font; printed when the job ends.
// A failure's text is the cause line after the setting: "no such printer".
class SpoolerJob {
 public:
  // The printer `name` as the system lists it; empty for the default one. A
  // printer whose port asks for a file name is refused: no dialogue is ever
  // shown.
  static Result<SpoolerJob> for_printer(const std::string& name);
  // The PDF document `path` through the printer "Microsoft Print to PDF",
  // into a new file beside it that replaces it once the spooler has written
  // it whole.
  static Result<SpoolerJob> for_pdf(const std::string& path);
  // The default printer's name when it can print a job: Windows has one, it
  // prints without a dialogue (its port is not FILE:, PORTPROMPT: or
  // SHRFAX:, its driver not a note-taking application's) and the font passes
  // its check there. Else why not: "no printer is set up", or the font's
  // cause.
  static Result<std::string> usable_default_printer();

  SpoolerJob(SpoolerJob&&) noexcept;
  SpoolerJob& operator=(SpoolerJob&&) noexcept;
  ~SpoolerJob();

  // Draws `stream` as one document of the spooler. An interruption while it
  // is drawn or handed on deletes the spooler's job.
  Result<> print(std::string_view stream);

  // The printer and its device context, as the Windows side holds them.
  struct Printer;

 private:
  explicit SpoolerJob(std::unique_ptr<Printer> printer);
  std::unique_ptr<Printer> printer_;
};

}  // namespace windload::os
