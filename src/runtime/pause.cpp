#include "runtime/pause.h"

#include <string>

#include "os/child.h"
#include "os/console.h"
#include "runtime/fatal_error.h"
#include "runtime/run_context.h"

namespace windload {

namespace {

constexpr std::string_view kPauseMessage =
    "Pause - Please enter a blank line (to continue) or a DOS command.";
constexpr std::string_view kCutShortNotice = "windload: pause: a command longer than 128 bytes is not run\r\n";

void drop_trailing_blanks(std::string& line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
}

}  // namespace

// The pause meets the end of input or a failed read only from a file or pipe
// or a failing terminal, and cannot go on: its report names the statement
// before it.
void pause_prompt(RunContext& run) {
  run.console_channel.write_message(kPauseMessage);
  Result<PauseLine, ErrorNumber> line = run.input.read_pause_line();
  if (!line) {
    throw FatalError{.number = line.error(), .statement = run.last_statement,
                     .device = run.console_channel.device(), .cause = {}};
  }
  // Run cut short, `rm -r` of a long path would remove another.
  if (line->cut_short) return os::write_message(kCutShortNotice);
  drop_trailing_blanks(line->text);
  if (line->text.size() >= 2) os::run_command_line(line->text);
}

}  // namespace windload
