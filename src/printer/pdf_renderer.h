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
  os::Outcome start_error;  // it could not be run at all
  std::string message;      // its own line on the standard error, without its name
  os::ChildEnd end;

  // As a PDF target's cause line gives it: windload-pdf's message alone.
  std::string cause() const;
  // With the program named before its message.
  std::string cause_naming_the_program() const;
  // A job's start refused with the cause line `line`: the system's error of a
  // windload-pdf that could not be run, else the renderer's own failure.
  Refusal refused_start(std::string line) const;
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

  std::string program_;
  bool search_path_;
};

}  // namespace windload
