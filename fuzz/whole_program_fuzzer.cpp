// The whole program on any standard input. Each input is one run: a child
// process forked per input reads it from a pipe, with its standard output,
// standard error and printer on memory files and a command interpreter that
// does nothing (COMSPEC=/bin/true), as a script would drive it. The children
// are forked by a launcher process, itself forked before libFuzzer has grown:
// a fork costs what the forking process has mapped. Every run:
// - ends by itself, with exit status 0 or 1, within a time that grows with
//   the input (a table takes a while; a hang never ends);
// - reads its standard input at most once per 132 bytes given, plus three
//   reads that find the end of input: the second end of input in a row ends it;
// - with status 0 writes nothing on the standard error and ends the console
//   with the stop message and the line end of the end of the run; with status 1
//   writes exactly one fatal error report there, with an error number that a
//   pipe can give (6501, or the slope angles' 6102 6103 6104), and ends the
//   console's line;
// - leaves printer output, if any, ending with its line end.
//
// The child's coverage reaches libFuzzer through child_coverage.h.
#include <fcntl.h>
#include <poll.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "child_coverage.h"
#include "console/error_number.h"
#include "fuzz_check.h"
#include "menus/program_driver.h"

extern "C" {
// The program's reads reach read() through here (-Wl,--wrap=read).
ssize_t __real_read(int fd, void* buffer, std::size_t count);
ssize_t __wrap_read(int fd, void* buffer, std::size_t count);
}

namespace {

constexpr std::size_t kLargestInput = 4096;
constexpr int kPrinterFd = 100;
constexpr int kSanitizerStatus = 86;  // a finding of a sanitizer in the child
constexpr int kReturnedStatus = 87;   // run_program returned, which it never may

// What the fuzzer, the launcher and the children share: the input of a run,
// and how it went.
struct SharedState {
  std::atomic<std::uint64_t> standard_input_reads;
  std::size_t size;
  std::uint8_t input[kLargestInput];
  int status;
  bool in_time;
};

// Set up once, before the launcher is forked.
struct Shared {
  SharedState* state = nullptr;
  int out = -1, err = -1, printer = -1;  // memory files
  int requests = -1, answers = -1;       // the fuzzer's ends of the pipes to the launcher
};

// Descriptors 0 to 2 stay taken, so that no pipe or memory file of ours is
// given one of them and then replaced in a child by its standard stream.
void hold_standard_descriptors() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) == -1) open("/dev/null", O_RDWR);
  }
}

Shared& shared() {
  static Shared memory = [] {
    Shared s;
    hold_standard_descriptors();
    child_coverage::prepare();
    void* state = mmap(nullptr, sizeof(SharedState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    FUZZ_CHECK(state != MAP_FAILED, "no shared memory");
    s.state = new (state) SharedState{};
    s.out = memfd_create("stdout", 0);
    s.err = memfd_create("stderr", 0);
    s.printer = memfd_create("printer", 0);
    FUZZ_CHECK(s.out >= 0 && s.err >= 0 && s.printer >= 0, "no memory files");
    // A child that dies while the pipe is full must not take the parent along.
    std::signal(SIGPIPE, SIG_IGN);
    return s;
  }();
  return memory;
}

void reset_memory_file(int fd) {
  FUZZ_CHECK(ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0, "memory file not reset");
}

std::string memory_file_text(int fd) {
  std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
  FUZZ_CHECK(pread(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()), "memory file not read");
  return text;
}

void die_with_sanitizer_status() { _exit(kSanitizerStatus); }

long monotonic_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1'000'000;
}

// One byte through a pipe between the fuzzer and the launcher; false when the
// other side has ended. Signals only interrupt it.
bool send_byte(int fd, char byte) {
  ssize_t n;
  while ((n = write(fd, &byte, 1)) < 0 && errno == EINTR) {
  }
  return n == 1;
}

bool receive_byte(int fd, char& byte) {
  ssize_t n;
  while ((n = read(fd, &byte, 1)) < 0 && errno == EINTR) {
  }
  return n == 1;
}

// The child's exit, once the program's own exit handlers and static objects
// are done: libFuzzer's exit handler, registered before, would take the
// program's exit for a fault of the fuzz target.
void end_child_with_status(int status, void*) { _exit(status); }

// The child: the program as a script starts it, with the input on a pipe.
[[noreturn]] void run_child(int input_read, int input_write) {
  child_coverage::share_with_parent();
  __sanitizer_set_death_callback(die_with_sanitizer_status);
  for (const int signal_number : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE, SIGINT, SIGTERM, SIGALRM, SIGUSR1,
                                  SIGUSR2, SIGXFSZ, SIGPIPE}) {
    std::signal(signal_number, SIG_DFL);
  }
  Shared& s = shared();
  dup2(input_read, STDIN_FILENO);
  dup2(s.out, STDOUT_FILENO);
  dup2(s.err, STDERR_FILENO);
  dup2(s.printer, kPrinterFd);
  close(input_read);
  close(input_write);
  setenv("WINDLOAD_PRINTER", ("/proc/self/fd/" + std::to_string(kPrinterFd)).c_str(), 1);
  setenv("COMSPEC", "/bin/true", 1);
  on_exit(end_child_with_status, nullptr);
  windload::run_program();
  _exit(kReturnedStatus);
}

// Waits for the child at most `limit_ms`; false when it had to be killed.
// A signal (libFuzzer's alarm, every ten minutes) only interrupts the wait.
bool wait_for(pid_t child, int limit_ms, int& status) {
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  FUZZ_CHECK(handle >= 0, "no pidfd for the child");
  pollfd ended{.fd = handle, .events = POLLIN, .revents = 0};
  const long deadline_ms = monotonic_ms() + limit_ms;
  int ready;
  do {
    ready = poll(&ended, 1, static_cast<int>(std::max(0L, deadline_ms - monotonic_ms())));
  } while (ready < 0 && errno == EINTR);
  const bool in_time = ready == 1;
  close(handle);
  if (!in_time) kill(child, SIGKILL);
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return in_time;
}

std::size_t reads_allowed(std::size_t size) { return (size + 131) / 132 + 3; }

// A run may take 10 s, and 100 ms more for each input byte: eight bytes
// ("1\n1\n9999\n\n") ask for a table of 9999 rows.
int time_limit_ms(std::size_t size) { return 10'000 + 100 * static_cast<int>(size); }

// In the launcher: one run of the shared input in a child.
void launch_run(SharedState& state) {
  // The whole input fits the pipe, so the launcher never waits to write it.
  int input[2];
  FUZZ_CHECK(pipe(input) == 0 && write(input[1], state.input, state.size) == static_cast<ssize_t>(state.size),
             "pipe not written");
  const pid_t child = fork();
  FUZZ_CHECK(child >= 0, "no child process");
  if (child == 0) run_child(input[0], input[1]);
  close(input[0]);
  close(input[1]);
  state.in_time = wait_for(child, time_limit_ms(state.size), state.status);
}

// The launcher runs an input for each byte on `requests` and answers each run
// with a byte; it ends with the fuzzer.
[[noreturn]] void launcher(int requests, int answers) {
  for (const int signal_number : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE, SIGINT, SIGTERM}) {
    std::signal(signal_number, SIG_DFL);
  }
  char request;
  while (receive_byte(requests, request)) {
    launch_run(*shared().state);
    if (!send_byte(answers, request)) break;
  }
  _exit(0);
}

void start_launcher() {
  Shared& s = shared();
  int requests[2], answers[2];
  FUZZ_CHECK(pipe(requests) == 0 && pipe(answers) == 0, "no pipes to the launcher");
  const pid_t child = fork();
  FUZZ_CHECK(child >= 0, "no launcher");
  if (child == 0) {
    close(requests[1]);
    close(answers[0]);
    launcher(requests[0], answers[1]);
  }
  close(requests[0]);
  close(answers[1]);
  s.requests = requests[1];
  s.answers = answers[0];
}

// "\r\nrun-time error FNNNN: LABEL(CON)\r\n- MESSAGE\r\n" with an error and
// label that a run on a pipe can end with.
bool is_one_pipe_report(std::string_view report) {
  constexpr std::string_view kStart = "\r\nrun-time error F";
  if (report.substr(0, kStart.size()) != kStart) return false;
  report.remove_prefix(kStart.size());
  const int number = std::atoi(std::string(report.substr(0, 4)).c_str());
  report.remove_prefix(std::min<std::size_t>(4, report.size()));
  const auto error = static_cast<windload::ErrorNumber>(number);
  std::string_view label;
  for (const std::string_view candidate : {": READ(CON)", ": WRITE(CON)", ": CLOSE(CON)"}) {
    if (report.substr(0, candidate.size()) == candidate) label = candidate;
  }
  const bool slope_angle = number == 6102 || number == 6103 || number == 6104;
  // The end of input at the pause names the statement before it.
  const bool expected = (slope_angle && label == ": READ(CON)") || (number == 6501 && !label.empty());
  if (!expected) return false;
  report.remove_prefix(label.size());
  return report == "\r\n- " + std::string(windload::error_message(error)) + "\r\n";
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

extern "C" ssize_t __wrap_read(int fd, void* buffer, std::size_t count) {
  if (fd == STDIN_FILENO) shared().state->standard_input_reads.fetch_add(1);
  return __real_read(fd, buffer, count);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  start_launcher();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kLargestInput) return -1;
  Shared& s = shared();
  for (const int fd : {s.out, s.err, s.printer}) reset_memory_file(fd);
  s.state->standard_input_reads = 0;
  s.state->size = size;
  std::copy(data, data + size, s.state->input);
  char answer = 'r';
  FUZZ_CHECK(send_byte(s.requests, answer) && receive_byte(s.answers, answer), "the launcher has ended");
  child_coverage::take_from_child();
  const int status = s.state->status;
  const bool in_time = s.state->in_time;

  const std::string out = memory_file_text(s.out), err = memory_file_text(s.err);
  const std::string printer = memory_file_text(s.printer);
  const std::uint64_t reads = s.state->standard_input_reads;
  const std::string console_end = printable(out.substr(out.size() - std::min<std::size_t>(out.size(), 60)));
  const std::string report = printable(err.substr(0, 2000));
  FUZZ_CHECK(in_time, "the run did not end within %d ms; console ends \"%s\"", time_limit_ms(size),
             console_end.c_str());
  FUZZ_CHECK(WIFEXITED(status), "the run ended by signal %d; standard error \"%s\"", WTERMSIG(status),
             report.c_str());
  const int exit_status = WEXITSTATUS(status);
  FUZZ_CHECK(exit_status == 0 || exit_status == 1, "exit status %d; standard error \"%s\"", exit_status,
             report.c_str());
  FUZZ_CHECK(reads <= reads_allowed(size), "%llu reads of a %zu-byte input", static_cast<unsigned long long>(reads),
             size);
  if (exit_status == 0) {
    FUZZ_CHECK(err.empty(), "status 0 with standard error \"%s\"", report.c_str());
    FUZZ_CHECK(ends_with(out, "\r\nStop - Program terminated.\r\n\r\n"), "status 0, console ends \"%s\"",
               console_end.c_str());
  } else {
    FUZZ_CHECK(is_one_pipe_report(err), "status 1 with standard error \"%s\"", report.c_str());
    FUZZ_CHECK(ends_with(out, "\r\n"), "status 1, console ends \"%s\"", console_end.c_str());
  }
  FUZZ_CHECK(printer.empty() || ends_with(printer, "\r\n"), "printer output ends \"%s\"",
             printable(printer.substr(printer.size() - std::min<std::size_t>(printer.size(), 60))).c_str());
  return 0;
}
