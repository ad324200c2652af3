// windload-pdf, the line-printer renderer, as the print jobs run it: its font
// checked when a job starts, a job's bytes rendered when it ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "os/child.h"
#include "os/stream.h"
#include "runtime/fatal_error.h"

namespace windload {

// Why windload-pdf did not do what it was asked.
struct RendererFailure {
  // One line: windload-pdf's own message when it gave one ("cairo: out of
  // memory"), else what became of it ("windload-pdf exited with status 1",
  // "windload-pdf cannot be run: No such file or directory").
  std::string cause;
  // Only windload-pdf's own message leaves the program unnamed.
  bool names_the_program;
  // F6422 when it could not be run for want of space, else F6421.
  ErrorNumber number;

  // The job refused at `statement`, with the cause line `line`.
  Refusal refusal(Statement statement, std::string line) const;
};

class PdfRenderer {
 public:
  // The windload-pdf beside the program's own executable, else the one on
  // PATH.
  static PdfRenderer find();

  // Whether windload-pdf runs and finds its font.
  std::optional<RendererFailure> check_font() const;

  // Renders `stream` into `output`, a file the document goes to.
  std::optional<RendererFailure> render_into(const os::Stream& output, std::string_view stream) const;
  // Renders `stream` into `document`, in memory.
  std::optional<RendererFailure> render(std::string& document, std::string_view stream) const;

 private:
  PdfRenderer(std::string program, bool search_path) : program_(std::move(program)), search_path_(search_path) {}

  os::Command command(std::string_view argument) const;
  template <typename TakeDocument>
  std::optional<RendererFailure> render_with(std::string_view stream, const os::Stream& output,
                                             TakeDocument take_document) const;

  std::string program_;
  bool search_path_;
};

}  // namespace windload
