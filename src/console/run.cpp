#include "console/run.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "console/byte_sink.h"
#include "console/channel.h"
#include "console/devices.h"
#include "console/units.h"

namespace windload {

namespace {

constexpr std::string_view kStopMessage = "Stop - Program terminated.";

// Set once the fatal error report is written: exactly one report per run.
bool reported = false;
Statement last = Statement::Write;

std::string_view label(Statement statement) {
  switch (statement) {
    case Statement::Read: return ": READ(";
    case Statement::Write: return ": WRITE(";
    case Statement::Close: return ": CLOSE(";
  }
  return ": WRITE(";
}

std::string fatal_report(ErrorNumber number, Statement statement, std::string_view device) {
  std::string report = "\r\nrun-time error F";
  report += std::to_string(static_cast<int>(number));
  report += label(statement);
  report += device;
  report += ")\r\n";
  const std::string_view message = error_message(number);
  if (!message.empty()) {
    report += "- ";
    report += message;
    report += "\r\n";
  }
  return report;
}

}  // namespace

void fatal_error(ErrorNumber number, Statement statement, std::string_view device) {
  if (!reported) {
    reported = true;
    write_all(STDERR_FILENO, fatal_report(number, statement, device));
  }
  end_run(EXIT_FAILURE);
}

void refused_write(std::string_view device, int error) {
  if (reported) return;
  fatal_error(is_device_full(error) ? ErrorNumber::DeviceFull : ErrorNumber::WriteRefused,
              Statement::Write, device);
}

void note_statement(Statement statement) { last = statement; }

Statement last_statement() { return last; }

void stop_program() {
  Channel& screen = console_channel();
  screen.end_owed_line();
  screen.write_bytes(kStopMessage);
  screen.write_bytes(kLineEnd);
  end_run(EXIT_SUCCESS);
}

void end_run(int status) {
  close_connected_units();
  console_channel().end_owed_line();
  std::exit(status);
}

}  // namespace windload
