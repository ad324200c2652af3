// The one file that handles signals. What the handler needs lives in the
// statics below, the only mutable globals of the program; the handler calls
// only async-signal-safe functions.
#include "os/posix/signals.h"

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iterator>

#include "os/interruptions.h"

namespace windload::os {

namespace {

constexpr int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

volatile std::sig_atomic_t watched_group = 0;
const char* volatile watched_file = nullptr;

// Set up by Interruptions and put back by it.
sigset_t handled_signals;
sigset_t child_defaults;
bool broken_pipe_ignored = false;
struct sigaction start_dispositions[std::size(kInterruptions) + 2];

extern "C" void cancel_and_end(int number) {
  const pid_t group = watched_group;
  if (group > 0) ::kill(-group, SIGTERM);
  if (const char* file = watched_file) ::unlink(file);
  ::signal(number, SIG_DFL);
  ::raise(number);  // delivered when the handler returns: the program ends by it
}

sigset_t interruption_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int number : kInterruptions) sigaddset(&set, number);
  return set;
}

// The handler runs with all four blocked, so that one cancel is not cut by
// another.
void set_disposition(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = interruption_set();
  ::sigaction(number, &action, nullptr);
}

void ignore(int number, struct sigaction*& start) {
  ::sigaction(number, nullptr, start++);
  set_disposition(number, SIG_IGN);
  sigaddset(&child_defaults, number);
}

// Swaps in a new watched file; the one it replaces is freed once the handler
// can no longer see it.
void replace_watched_file(const char* path) {
  const char* before = nullptr;
  {
    const posix::BlockedInterruptions blocked;
    before = watched_file;
    watched_file = path;
  }
  delete[] before;
}

}  // namespace

Interruptions::Interruptions(BrokenPipe broken_pipe) {
  sigemptyset(&handled_signals);
  sigemptyset(&child_defaults);
  struct sigaction* start = start_dispositions;
  broken_pipe_ignored = broken_pipe == BrokenPipe::Reported;
  if (broken_pipe_ignored) ignore(SIGPIPE, start);
  ignore(SIGXFSZ, start);
  for (const int number : kInterruptions) {
    ::sigaction(number, nullptr, start);
    if ((start++)->sa_handler == SIG_IGN) continue;
    set_disposition(number, cancel_and_end);
    sigaddset(&handled_signals, number);
    sigaddset(&child_defaults, number);
  }
}

Interruptions::~Interruptions() {
  const struct sigaction* start = start_dispositions;
  if (broken_pipe_ignored) ::sigaction(SIGPIPE, start++, nullptr);
  ::sigaction(SIGXFSZ, start++, nullptr);
  for (const int number : kInterruptions) ::sigaction(number, start++, nullptr);
}

namespace posix {

const sigset_t& child_default_signals() { return child_defaults; }

BlockedInterruptions::BlockedInterruptions() {
  const sigset_t set = interruption_set();
  ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

BlockedInterruptions::~BlockedInterruptions() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

PauseCommandInterruptions::PauseCommandInterruptions() {
  for (const int number : {SIGINT, SIGQUIT}) {
    if (sigismember(&handled_signals, number)) set_disposition(number, SIG_IGN);
  }
}

PauseCommandInterruptions::~PauseCommandInterruptions() {
  for (const int number : {SIGINT, SIGQUIT}) {
    if (sigismember(&handled_signals, number)) set_disposition(number, cancel_and_end);
  }
}

TerminalStopsIgnored::TerminalStopsIgnored() {
  ::sigaction(SIGTTOU, nullptr, &previous_output_);
  ::sigaction(SIGTTIN, nullptr, &previous_input_);
  set_disposition(SIGTTOU, SIG_IGN);
  set_disposition(SIGTTIN, SIG_IGN);
}

TerminalStopsIgnored::~TerminalStopsIgnored() {
  ::sigaction(SIGTTOU, &previous_output_, nullptr);
  ::sigaction(SIGTTIN, &previous_input_, nullptr);
}

void watch_group(pid_t group) { watched_group = group; }

void forget_group() { watched_group = 0; }

// The whole path, however long: the handler must remove this file and no
// other.
void watch_file(const std::string& path) {
  char* copy = new char[path.size() + 1];
  std::memcpy(copy, path.c_str(), path.size() + 1);
  replace_watched_file(copy);
}

void forget_file() { replace_watched_file(nullptr); }

}  // namespace posix

}  // namespace windload::os
