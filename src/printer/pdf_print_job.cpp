#include "printer/pdf_print_job.h"

#include "os/file.h"
#include "os/program.h"
#include "runtime/fatal_error.h"
#include "text/ascii.h"

namespace windload {

namespace {

constexpr std::string_view kRendererName = "windload-pdf";
constexpr std::string_view kRendererPrefix = "windload-pdf: ";
const std::string kCannotRun = "windload-pdf cannot be run: ";

// A child's standard error, read to its end: windload-pdf says there in one
// line why it failed.
class ErrorCapture {
 public:
  ErrorCapture() { opened_ = !os::make_pipe(pipe_); }

  const os::Stream* child_end() const { return opened_ ? &pipe_.write_end.stream() : nullptr; }

  // What the child wrote, once the program's copy of the child's end is
  // closed.
  std::string read_all() {
    if (!opened_) return {};
    pipe_.write_end = os::File();
    std::string text;
    pipe_.read_end.stream().read_all(text);
    return text;
  }

 private:
  os::Pipe pipe_;
  bool opened_ = false;
};

// windload-pdf's message without its own name: the cause of the refusal.
std::string renderer_message(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (line.starts_with(kRendererPrefix)) line.erase(0, kRendererPrefix.size());
  return printable(line);
}

}  // namespace

PdfRenderer find_pdf_renderer() {
  const std::string directory = os::program_directory();
  if (!directory.empty()) {
    const std::string beside = os::path_in(directory, kRendererName);
    if (os::is_executable(beside)) return {beside, false};
  }
  return {std::string(kRendererName), true};
}

PdfPrintJob::PdfPrintJob(std::string path, std::string& run_jobs, const PdfRenderer& renderer)
    : path_(std::move(path)), run_jobs_(run_jobs), renderer_(renderer) {
  os::File null;
  os::open_null_device(null);
  ErrorCapture errors;
  os::Child checker;
  const os::Stream* const nowhere = null.is_open() ? &null.stream() : nullptr;
  if (const os::Outcome error = checker.start(renderer_command("--check-font"),
                                              {.input = nowhere, .output = nowhere, .error = errors.child_end()},
                                              os::ChildRole::Helper)) {
    throw refused_write(*error, kCannotRun + error->text);
  }
  const std::string message = errors.read_all();
  const os::ChildEnd end = checker.wait();
  if (!end.succeeded) throw refused(Statement::Write, describe_failure(end, message));
  if (const os::Outcome error = new_file_.create(path_, os::NewFile::Mode::New)) {
    throw refused(Statement::Write, printable(path_) + ": " + error->text);
  }
}

void PdfPrintJob::put(std::string_view bytes) { run_jobs_.append(bytes); }

void PdfPrintJob::finish() {
  os::Pipe job_input;
  if (const os::Outcome error = os::make_pipe(job_input)) {
    new_file_.discard();
    throw refused(Statement::Close, kCannotRun + error->text);
  }
  ErrorCapture errors;
  os::Child renderer;
  if (const os::Outcome error =
          renderer.start(renderer_command({}),
                         {.input = &job_input.read_end.stream(), .output = &new_file_.stream(), .error = errors.child_end()},
                         os::ChildRole::PrintJob)) {
    new_file_.discard();
    throw refused(Statement::Close, kCannotRun + error->text);
  }
  job_input.read_end = os::File();
  // A renderer that stops reading has failed; its status tells.
  job_input.write_end.stream().write_all(run_jobs_);
  job_input.write_end = os::File();
  const std::string message = errors.read_all();
  const os::ChildEnd end = renderer.wait();
  if (!end.succeeded) {
    new_file_.discard();
    throw refused(Statement::Close, describe_failure(end, message));
  }
  if (const os::Outcome error = new_file_.commit()) {
    throw refused(Statement::Close, printable(path_) + ": " + error->text);
  }
}

// windload-pdf with one argument, or none.
os::Command PdfPrintJob::renderer_command(std::string argument) const {
  os::Command command{renderer_.program, renderer_.search_path, {renderer_.program}};
  if (!argument.empty()) command.arguments.push_back(std::move(argument));
  return command;
}

std::string PdfPrintJob::describe_failure(const os::ChildEnd& end, const std::string& message) const {
  const std::string cause = renderer_message(message);
  return cause.empty() ? "windload-pdf " + end.description : cause;
}

}  // namespace windload
