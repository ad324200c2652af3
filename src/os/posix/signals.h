// What the rest of the POSIX side needs of the one file that handles
// signals.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace windload::os::posix {

// The signals a child starts with at their default action: those the
// program ignores or handles, but for those ignored when it started.
const sigset_t& child_default_signals();

// The four interruptions blocked while the guard lives: from just before a
// print job's child is started until its group is watched, and around every
// change of what the handler cancels.
class BlockedInterruptions {
 public:
  BlockedInterruptions();
  ~BlockedInterruptions();
  BlockedInterruptions(const BlockedInterruptions&) = delete;
  BlockedInterruptions& operator=(const BlockedInterruptions&) = delete;

 private:
  sigset_t previous_;
};

// While the pause waits for its command, SIGINT and SIGQUIT are ignored, as
// system(3) does: Ctrl-C ends the command, and the dialogue goes on.
class PauseCommandInterruptions {
 public:
  PauseCommandInterruptions();
  ~PauseCommandInterruptions();
  PauseCommandInterruptions(const PauseCommandInterruptions&) = delete;
  PauseCommandInterruptions& operator=(const PauseCommandInterruptions&) = delete;
};

// SIGTTOU and SIGTTIN ignored around the start of a print job's child, which
// inherits them so: it may write to the terminal, and a read from it fails at
// once instead of stopping the job, and the program with it.
class TerminalStopsIgnored {
 public:
  TerminalStopsIgnored();
  ~TerminalStopsIgnored();
  TerminalStopsIgnored(const TerminalStopsIgnored&) = delete;
  TerminalStopsIgnored& operator=(const TerminalStopsIgnored&) = delete;

 private:
  struct sigaction previous_output_;
  struct sigaction previous_input_;
};

// What an interruption cancels: the process group of a print job's child,
// stored with the interruptions blocked, and the new file not yet committed.
void watch_group(pid_t group);
void forget_group();
void watch_file(const std::string& path);
void forget_file();

}  // namespace windload::os::posix
