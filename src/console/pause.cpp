#include "console/pause.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

#include "console/child_process.h"
#include "console/devices.h"
#include "console/input.h"
#include "console/run.h"

namespace windload {

namespace {

constexpr std::string_view kPauseMessage =
    "Pause - Please enter a blank line (to continue) or a DOS command.";
constexpr std::size_t kLineLimit = 128;

// The pause meets the end of input or a failed read only from a file or pipe
// or a failing terminal, and cannot go on: its report names the statement
// before it.
[[noreturn]] void input_lost(ErrorNumber error) {
  fatal_error(error, last_statement(), console_channel().device());
}

// One read of the typed line; its line end (LF, and a CR before it) is dropped.
std::string read_terminal_line() {
  char bytes[kLineLimit];
  ssize_t n;
  do {
    n = ::read(STDIN_FILENO, bytes, sizeof bytes);
  } while (n < 0 && errno == EINTR);
  if (n < 0) input_lost(ErrorNumber::ReadFailed);
  std::string line(bytes, static_cast<std::size_t>(n));
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string read_pause_line() {
  if (input_is_terminal()) return read_terminal_line();
  Conversion<std::string> line = read_buffered_line(kLineLimit);
  if (!line.ok()) input_lost(line.error);
  return line.value;
}

void drop_trailing_blanks(std::string& line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
}

// Runs `program` and waits for it; false when it could not be started.
bool run_and_wait(const char* program, bool search_path, const char* const argv[]) {
  pid_t child = -1;
  if (spawn_child(child, program, search_path, nullptr, argv) != 0) return false;
  wait_child(child);
  return true;
}

}  // namespace

void run_command_line(const std::string& line) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec && *comspec) {
    const char* const argv[] = {comspec, "/c", line.c_str(), nullptr};
    if (run_and_wait(comspec, false, argv)) return;
  }
  const char* const dos_argv[] = {"command.com", "/c", line.c_str(), nullptr};
  if (run_and_wait("command.com", true, dos_argv)) return;
  const char* const sh_argv[] = {"sh", "-c", line.c_str(), nullptr};
  run_and_wait("/bin/sh", false, sh_argv);
}

void pause_prompt() {
  Channel& screen = console_channel();
  screen.end_owed_line();
  screen.write_bytes(kPauseMessage);
  screen.write_bytes(kLineEnd);
  std::string line = read_pause_line();
  drop_trailing_blanks(line);
  if (line.size() >= 2) run_command_line(line);
}

}  // namespace windload
