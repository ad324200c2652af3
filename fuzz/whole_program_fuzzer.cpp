// The whole program on any input: the first byte chooses how the run is set
// up (run_mode.h), the rest is its standard input, given through a pipe or a
// terminal. Every run:
// - ends by itself, with exit status 0 or 1, within a time that grows with
//   the input (a table takes a while; a hang never ends);
// - reads its standard input at most once per 132 bytes from a pipe, or once
//   per line and per 128 bytes from a terminal, plus the few reads that find
//   the end of input or the hung-up terminal;
// - with status 0 writes nothing on the standard error and ends the console
//   with the stop message: after the line end a prompt owes and with the line
//   end of the end of the run, or on one terminal right after the answer;
//   a write that a device refused never lets it end with status 0;
// - with status 1 writes exactly one fatal error report there, with an error
//   that the run's streams and printer can give; a report for the printer
//   after its cause line; and ends the console's line where the console
//   still takes writes (on one terminal the echo of an answer read last ends
//   it);
// - leaves the printer's output, if any, ending with its line end, unless the
//   file size limit cut it.
#include <sys/wait.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fatal_report.h"
#include "fuzz_check.h"
#include "program_launcher.h"
#include "run_mode.h"

namespace {

using whole_program::FatalReport;
using whole_program::InputKind;
using whole_program::OutputKind;
using whole_program::PrinterKind;
using whole_program::RunMode;
using whole_program::RunResult;

constexpr std::string_view kStop = "Stop - Program terminated.\r\n";
// A pause that refuses to run a command cut short says so on a line of its
// own, before any report.
constexpr std::string_view kPauseNotice = "windload: pause: a command longer than 128 bytes is not run\r\n";

std::string without_pause_notices(std::string errors) {
  for (std::size_t at; (at = errors.find(kPauseNotice)) != std::string::npos;) errors.erase(at, kPauseNotice.size());
  return errors;
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string printable_end(std::string_view text) {
  return printable(text.substr(text.size() - std::min<std::size_t>(text.size(), 60)));
}

// A run may take 10 s, and 100 ms more for each input byte: eight bytes
// ("1\n1\n9999\n\n") ask for a table of 9999 rows.
int time_limit_ms(std::size_t size) { return 10'000 + 100 * static_cast<int>(size); }

// From a pipe: one read per 132 bytes, and one more where a read collecting
// a last line without its LF meets the end of input, then at most two reads
// that meet the end of input inside the line the last full read ended in
// (they do not count), and the two in a row that end the run. From a terminal: one read per
// line (LF, CR or Ctrl-D ends one) and per 128 bytes of it, then the two failed
// reads in a row after the hang-up.
std::size_t reads_allowed(InputKind input, std::string_view bytes) {
  if (input == InputKind::Pipe) return (bytes.size() + 131) / 132 + 5;
  const auto lines = static_cast<std::size_t>(
      std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r' || c == '\x04'; }));
  return lines + bytes.size() / 128 + 3;
}

bool limited(const RunMode& mode, std::size_t file_size) { return file_size == mode.file_size_limit; }

// A console read that ends the run; at the pause (the end of input from a
// pipe, a failed read on a terminal) the report names the statement before it.
bool expected_console_input_error(const FatalReport& report, const RunMode& mode, const RunResult& run) {
  const int end_of_input = mode.input == InputKind::Pipe ? 6501 : 6500;
  // On a terminal the input ends only when it is hung up.
  const bool input_ended = report.number == end_of_input && (mode.input == InputKind::Pipe || run.hung_up);
  if (report.statement != "READ") return input_ended;
  // The slope's angles, read without recovery: a real field's errors, Ctrl-D
  // and a line too long on a terminal.
  const bool angle = report.number == 6102 || report.number == 6103 || report.number == 6104 ||
                     (mode.input == InputKind::Terminal && (report.number == 6501 || report.number == 6407));
  return input_ended || angle;
}

bool expected_console_write_refusal(const FatalReport& report, const RunMode& mode, const RunResult& run) {
  if (report.statement != "WRITE") return false;
  switch (mode.output) {
    case OutputKind::File: return report.number == 6422 && limited(mode, run.console.size());
    case OutputKind::Terminal: return report.number == 6421 && run.hung_up;
    case OutputKind::Full: return report.number == 6422;
    case OutputKind::ClosedPipe: return report.number == 6421;
  }
  return false;
}

bool expected_printer_refusal(const FatalReport& report, const RunMode& mode, const RunResult& run) {
  const bool cut = limited(mode, run.printer.size());
  const std::string command =
      "print command \"" + std::string(whole_program::printer_setting(mode.printer).substr(1)) + "\"";
  const bool write = report.statement == "WRITE";
  switch (mode.printer) {
    case PrinterKind::File:
      return cut && write && report.number == 6422 && report.cause == "/proc/self/fd/100: File too large";
    case PrinterKind::Full:
      return write && report.number == 6422 && report.cause == "/dev/full: No space left on device";
    case PrinterKind::Command:
      // The limit ends the copying command by SIGXFSZ (25).
      return cut && report.number == 6421 &&
             ((write && report.cause == command + " stopped reading its job") ||
              (report.statement == "CLOSE" && report.cause == command + " was killed by signal 25"));
    case PrinterKind::CommandNotReading:
      return write && report.number == 6421 && report.cause == command + " stopped reading its job";
  }
  return false;
}

bool expected_report(const FatalReport& report, const RunMode& mode, const RunResult& run) {
  if (report.device == "PRN") return expected_printer_refusal(report, mode, run);
  return expected_console_input_error(report, mode, run) || expected_console_write_refusal(report, mode, run);
}

// The console's bytes reach the memory file or the screen to the end of the run.
bool console_kept(const RunMode& mode, const RunResult& run) {
  if (mode.output == OutputKind::File) return !limited(mode, run.console.size());
  return mode.output == OutputKind::Terminal && !run.hung_up;
}

// The line is ended by a line end, or on one terminal by the echo of an
// answer read after the last write.
bool console_line_ended(const RunMode& mode, const RunResult& run) {
  return ends_with(run.console, "\r\n") || (whole_program::one_terminal(mode) && run.answer_read_last);
}

void check_stop(const RunMode& mode, const RunResult& run) {
  FUZZ_CHECK(without_pause_notices(run.errors).empty(), "status 0 with standard error \"%s\"",
             printable(run.errors.substr(0, 2000)).c_str());
  FUZZ_CHECK(!run.write_refused, "status 0 after a refused write");
  const std::string console_end = printable_end(run.console);
  if (whole_program::one_terminal(mode)) {
    // The echo of the answer ended the prompt's line: no line end of the
    // program's comes before the stop message.
    FUZZ_CHECK(ends_with(run.console, kStop) && !ends_with(run.console, "\n" + std::string(kStop)),
               "status 0, one terminal's screen ends \"%s\"", console_end.c_str());
  } else {
    FUZZ_CHECK(ends_with(run.console, "\r\n" + std::string(kStop) + "\r\n"), "status 0, console ends \"%s\"",
               console_end.c_str());
  }
}

void check_fatal_end(const RunMode& mode, const RunResult& run) {
  const std::string errors = printable(run.errors.substr(0, 2000));
  const std::optional<FatalReport> report = whole_program::one_fatal_report(without_pause_notices(run.errors));
  FUZZ_CHECK(report, "status 1 with standard error \"%s\"", errors.c_str());
  FUZZ_CHECK(expected_report(*report, mode, run),
             "a report that the run cannot give: \"%s\"; console %zu bytes, printer %zu bytes, %s", errors.c_str(),
             run.console.size(), run.printer.size(), run.hung_up ? "hung up" : "not hung up");
  const bool console_refused = report->device == "CON" && (report->number == 6421 || report->number == 6422);
  if (console_kept(mode, run) && !console_refused) {
    FUZZ_CHECK(console_line_ended(mode, run), "status 1, console ends \"%s\"", printable_end(run.console).c_str());
  }
}

// The printer's memory file, written by the program or by the copying print
// command.
void check_printer(const RunMode& mode, const RunResult& run) {
  if (limited(mode, run.printer.size())) return;
  FUZZ_CHECK(run.printer.empty() || ends_with(run.printer, "\r\n"), "printer output ends \"%s\"",
             printable_end(run.printer).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  whole_program::start_launcher();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > whole_program::kLargestInput + 1) return -1;
  const RunMode mode = whole_program::run_mode(size > 0 ? data[0] : 0);
  const std::string_view input(reinterpret_cast<const char*>(data) + std::min<std::size_t>(size, 1),
                               size - std::min<std::size_t>(size, 1));
  const RunResult run = whole_program::run_program_on(mode, input, time_limit_ms(input.size()));

  FUZZ_CHECK(run.in_time, "the run did not end within %d ms; console ends \"%s\"", time_limit_ms(input.size()),
             printable_end(run.console).c_str());
  FUZZ_CHECK(WIFEXITED(run.status), "the run ended by signal %d; standard error \"%s\"", WTERMSIG(run.status),
             printable(run.errors.substr(0, 2000)).c_str());
  const int exit_status = WEXITSTATUS(run.status);
  FUZZ_CHECK(exit_status == 0 || exit_status == 1, "exit status %d; standard error \"%s\"", exit_status,
             printable(run.errors.substr(0, 2000)).c_str());
  FUZZ_CHECK(run.input_reads <= reads_allowed(mode.input, input), "%llu reads of a %zu-byte input",
             static_cast<unsigned long long>(run.input_reads), input.size());
  if (exit_status == 0) {
    check_stop(mode, run);
  } else {
    check_fatal_end(mode, run);
  }
  check_printer(mode, run);
  return 0;
}
