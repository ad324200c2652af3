#include "program_launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <sanitizer/common_interface_defs.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>

#include "child_coverage.h"
#include "fuzz_check.h"
#include "menus/program_driver.h"

extern "C" {
// The program's reads and writes reach read() and write() through here
// (-Wl,--wrap=read,--wrap=write).
ssize_t __real_read(int fd, void* buffer, std::size_t count);
ssize_t __wrap_read(int fd, void* buffer, std::size_t count);
ssize_t __real_write(int fd, const void* buffer, std::size_t count);
ssize_t __wrap_write(int fd, const void* buffer, std::size_t count);
}

namespace whole_program {

namespace {

// What the fuzzer, the launcher and the children share: the run asked for,
// and how it went.
struct SharedState {
  RunMode mode;
  int time_limit_ms;
  std::size_t size;
  std::uint8_t input[kLargestInput];
  std::atomic<std::uint64_t> input_reads;
  // The event a child on a terminal signals before a read that will wait for
  // a line; -1 when the input is no terminal.
  int waiting_for_line;
  // The last the console saw was a read that brought bytes: on one terminal
  // the echo of the answer has ended the line.
  bool answer_read_last;
  // A write failed: a device refused it, which the run must report.
  bool write_refused;
  int status;
  bool in_time;
  bool hung_up;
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
    s.state->waiting_for_line = -1;
    s.out = memfd_create("stdout", MFD_CLOEXEC);
    s.err = memfd_create("stderr", MFD_CLOEXEC);
    s.printer = memfd_create("printer", MFD_CLOEXEC);
    FUZZ_CHECK(s.out >= 0 && s.err >= 0 && s.printer >= 0, "no memory files");
    // A child that dies while a pipe is full must not take the parent along.
    std::signal(SIGPIPE, SIG_IGN);
    return s;
  }();
  return memory;
}

int checked(int fd, const char* what) {
  FUZZ_CHECK(fd >= 0, "%s: %s", what, std::strerror(errno));
  return fd;
}

void write_whole(int fd, const void* bytes, std::size_t size, const char* what) {
  FUZZ_CHECK(write(fd, bytes, size) == static_cast<ssize_t>(size), "%s not written: %s", what, std::strerror(errno));
}

void reset_memory_file(int fd) {
  FUZZ_CHECK(ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0, "memory file not reset");
}

std::string memory_file_text(int fd) {
  std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
  FUZZ_CHECK(pread(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()), "memory file not read");
  return text;
}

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

// The standard input and output of a child, and the terminal, whose master
// side the launcher keeps; the launcher keeps a slave side open too, so that
// the screen can be read to its end after the child has ended. Every
// descriptor is the run's own, closed on exec.
struct Streams {
  int input = -1;
  int output = -1;
  int master = -1;
  int slave = -1;
};

int duplicate(int fd) { return checked(fcntl(fd, F_DUPFD_CLOEXEC, 0), "dup"); }

// Canonical mode, so that each read takes one line and the line-editing bytes
// (erase, kill, Ctrl-D for the end of input, literal next) act as they do. No
// echo and no output processing: the screen holds the program's bytes as it
// wrote them. No signals from input bytes and no flow control: no byte of the
// input ends or stops the program.
void open_terminal(Streams& streams) {
  streams.master = checked(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC), "posix_openpt");
  char name[64];
  FUZZ_CHECK(grantpt(streams.master) == 0 && unlockpt(streams.master) == 0 &&
                 ptsname_r(streams.master, name, sizeof name) == 0,
             "no terminal");
  streams.slave = checked(open(name, O_RDWR | O_NOCTTY | O_CLOEXEC), "the terminal's slave side");
  termios settings{};
  FUZZ_CHECK(tcgetattr(streams.slave, &settings) == 0, "terminal settings not read");
  settings.c_lflag &= ~(ECHO | ECHOE | ECHOK | ECHONL | ISIG);
  settings.c_oflag &= ~OPOST;
  settings.c_iflag &= ~(IXON | IXOFF);
  FUZZ_CHECK(tcsetattr(streams.slave, TCSANOW, &settings) == 0, "terminal settings not set");
  FUZZ_CHECK(fcntl(streams.master, F_SETFL, O_NONBLOCK) == 0, "terminal not made non-blocking");
}

int console_output(OutputKind kind, const Streams& streams, int out) {
  switch (kind) {
    case OutputKind::File: return duplicate(out);
    case OutputKind::Terminal: return duplicate(streams.slave);
    case OutputKind::Full: return checked(open("/dev/full", O_WRONLY | O_CLOEXEC), "/dev/full");
    case OutputKind::ClosedPipe: break;
  }
  int ends[2];
  FUZZ_CHECK(pipe2(ends, O_CLOEXEC) == 0, "no pipe");
  close(ends[0]);
  return ends[1];
}

// The input is written whole before the child starts: it fits a pipe, and a
// terminal, which takes in every line before the child reads.
Streams open_streams(const SharedState& state, int out) {
  const RunMode& mode = state.mode;
  Streams streams;
  if (mode.input == InputKind::Terminal || mode.output == OutputKind::Terminal) open_terminal(streams);
  if (mode.input == InputKind::Terminal) {
    write_whole(streams.master, state.input, state.size, "terminal input");
    streams.input = duplicate(streams.slave);
  } else {
    int ends[2];
    FUZZ_CHECK(pipe2(ends, O_CLOEXEC) == 0, "no pipe");
    write_whole(ends[1], state.input, state.size, "piped input");
    close(ends[1]);
    streams.input = ends[0];
  }
  streams.output = console_output(mode.output, streams, out);
  return streams;
}

void die_with_sanitizer_status() { _exit(kSanitizerStatus); }

// The child: the program with the run's streams and settings.
[[noreturn]] void run_child(const Streams& streams, const RunMode& mode) {
  child_coverage::share_with_parent();
  __sanitizer_set_death_callback(die_with_sanitizer_status);
  for (const int signal_number :
       {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE, SIGINT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXFSZ, SIGPIPE}) {
    std::signal(signal_number, SIG_DFL);
  }
  const Shared& s = shared();
  dup2(streams.input, STDIN_FILENO);
  dup2(streams.output, STDOUT_FILENO);
  dup2(s.err, STDERR_FILENO);
  dup2(s.printer, kPrinterFd);
  // The launcher hangs the terminal up by closing the last master side.
  if (streams.master >= 0) close(streams.master);
  setenv("WINDLOAD_PRINTER", std::string(printer_setting(mode.printer)).c_str(), 1);
  setenv("COMSPEC", "/bin/true", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  // Kept from the machine's printers, whatever the run prints: CUPS asked at a
  // socket where nothing listens, no default destination of the environment's,
  // and no lpoptions of the machine's or the user's.
  setenv("CUPS_SERVER", "/nonexistent/no-cupsd.sock", 1);
  setenv("CUPS_SERVERROOT", "/nonexistent", 1);
  setenv("HOME", "/nonexistent", 1);
  unsetenv("LPDEST");
  unsetenv("PRINTER");
  if (mode.file_size_limit != kNoLimit) {
    const rlimit limit{.rlim_cur = mode.file_size_limit, .rlim_max = mode.file_size_limit};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  std::exit(windload::run_program());
}

// What the terminal has shown since the last call, onto the console's memory
// file.
void take_screen(int master, int out) {
  char bytes[16384];
  ssize_t n;
  while ((n = read(master, bytes, sizeof bytes)) > 0) write_whole(out, bytes, static_cast<std::size_t>(n), "screen");
}

// Watches the child until it ends, at most the run's time limit: takes the
// terminal's screen as it is written, and hangs the terminal up when the
// child waits for a line. A signal (libFuzzer's alarm, every ten minutes) only
// interrupts the wait. False when the child had to be killed.
bool watch(pid_t child, Streams& streams, SharedState& state, int out) {
  enum { kEnded, kScreen, kWaiting };
  const int ended = checked(static_cast<int>(syscall(SYS_pidfd_open, child, 0)), "pidfd_open");
  pollfd watched[] = {{.fd = ended, .events = POLLIN, .revents = 0},
                      {.fd = streams.master, .events = POLLIN, .revents = 0},
                      {.fd = state.waiting_for_line, .events = POLLIN, .revents = 0}};
  const long deadline_ms = monotonic_ms() + state.time_limit_ms;
  bool in_time = true;
  for (;;) {
    const long left_ms = deadline_ms - monotonic_ms();
    if (left_ms <= 0) {
      in_time = false;
      break;
    }
    if (poll(watched, 3, static_cast<int>(left_ms)) < 0) continue;
    if (watched[kScreen].revents != 0) take_screen(streams.master, out);
    if (watched[kWaiting].revents != 0) {
      take_screen(streams.master, out);
      close(streams.master);
      streams.master = watched[kScreen].fd = watched[kWaiting].fd = -1;
      state.hung_up = true;
    }
    if (watched[kEnded].revents != 0) {
      if (streams.master >= 0) take_screen(streams.master, out);
      break;
    }
  }
  close(ended);
  if (!in_time) kill(child, SIGKILL);
  while (waitpid(child, &state.status, 0) < 0 && errno == EINTR) {
  }
  return in_time;
}

// In the launcher: one run of the shared input in a child.
void launch_run(SharedState& state) {
  const Shared& s = shared();
  Streams streams = open_streams(state, s.out);
  state.hung_up = false;
  state.waiting_for_line =
      state.mode.input == InputKind::Terminal ? checked(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK), "eventfd") : -1;
  const pid_t child = fork();
  FUZZ_CHECK(child >= 0, "no child process");
  if (child == 0) run_child(streams, state.mode);
  close(streams.input);
  close(streams.output);
  state.in_time = watch(child, streams, state, s.out);
  for (const int fd : {streams.master, streams.slave, state.waiting_for_line}) {
    if (fd >= 0) close(fd);
  }
  state.waiting_for_line = -1;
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

// Whether a line can be read from `fd` without waiting. On a terminal, poll()
// first takes in what has been written to it.
bool line_ready(int fd) {
  pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
  return poll(&watched, 1, 0) == 1;
}

}  // namespace

void start_launcher() {
  Shared& s = shared();
  int requests[2], answers[2];
  FUZZ_CHECK(pipe2(requests, O_CLOEXEC) == 0 && pipe2(answers, O_CLOEXEC) == 0, "no pipes to the launcher");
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

RunResult run_program_on(const RunMode& mode, std::string_view input, int time_limit_ms) {
  FUZZ_CHECK(input.size() <= kLargestInput, "an input of %zu bytes", input.size());
  Shared& s = shared();
  for (const int fd : {s.out, s.err, s.printer}) reset_memory_file(fd);
  SharedState& state = *s.state;
  state.mode = mode;
  state.time_limit_ms = time_limit_ms;
  state.size = input.size();
  std::copy(input.begin(), input.end(), state.input);
  state.input_reads = 0;
  state.answer_read_last = false;
  state.write_refused = false;
  char answer = 'r';
  FUZZ_CHECK(send_byte(s.requests, answer) && receive_byte(s.answers, answer), "the launcher has ended");
  child_coverage::take_from_child();
  return {.in_time = state.in_time,
          .status = state.status,
          .hung_up = state.hung_up,
          .input_reads = state.input_reads,
          .answer_read_last = state.answer_read_last,
          .write_refused = state.write_refused,
          .console = memory_file_text(s.out),
          .errors = memory_file_text(s.err),
          .printer = memory_file_text(s.printer)};
}

}  // namespace whole_program

// A read of the standard input is counted; on a terminal, one that will wait
// for a line tells the launcher first. A write that fails is noted.
extern "C" ssize_t __wrap_read(int fd, void* buffer, std::size_t count) {
  if (fd != STDIN_FILENO) return __real_read(fd, buffer, count);
  auto& state = *whole_program::shared().state;
  state.input_reads.fetch_add(1);
  if (state.waiting_for_line >= 0 && !whole_program::line_ready(fd)) eventfd_write(state.waiting_for_line, 1);
  const ssize_t n = __real_read(fd, buffer, count);
  if (n > 0) state.answer_read_last = true;
  return n;
}

extern "C" ssize_t __wrap_write(int fd, const void* buffer, std::size_t count) {
  auto& state = *whole_program::shared().state;
  if (fd == STDOUT_FILENO && count > 0) state.answer_read_last = false;
  const ssize_t n = __real_write(fd, buffer, count);
  if (n < 0 && errno != EINTR) state.write_refused = true;
  return n;
}
