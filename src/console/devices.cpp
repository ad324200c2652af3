#include "console/devices.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <langinfo.h>
#include <memory>
#include <unistd.h>

#include "console/terminal_render.h"

namespace windload {

namespace {

// The standard output of a file or pipe: the byte stream unchanged.
class RawOutput : public ByteSink {
 public:
  int put(std::string_view bytes) override { return write_all(STDOUT_FILENO, bytes); }
};

struct Devices {
  bool input_is_terminal = false;
  bool output_is_terminal = false;
  std::unique_ptr<ByteSink> screen;
  std::unique_ptr<PrinterTarget> printer;
  std::unique_ptr<Channel> console;
  std::unique_ptr<Channel> printer_line;
};

Devices& devices() {
  static Devices the_devices;
  return the_devices;
}

// A standard stream that is closed keeps its number, with a descriptor open
// the wrong way round: its reads or writes fail as on a closed one (EBADF),
// and no file the program opens later, such as the printer, takes its place.
void hold_closed_standard_streams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    }
  }
}

std::unique_ptr<ByteSink> screen_sink(bool output_is_terminal) {
  if (!output_is_terminal) return std::make_unique<RawOutput>();
  std::setlocale(LC_ALL, "");
  return std::make_unique<TerminalRender>(STDOUT_FILENO, nl_langinfo(CODESET));
}

}  // namespace

void open_devices() {
  // A device that is gone, or a file at its size limit, is a refused write,
  // reported as such, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  hold_closed_standard_streams();
  Devices& d = devices();
  d.input_is_terminal = ::isatty(STDIN_FILENO) == 1;
  d.output_is_terminal = ::isatty(STDOUT_FILENO) == 1;
  d.screen = screen_sink(d.output_is_terminal);
  const char* setting = std::getenv("WINDLOAD_PRINTER");
  d.printer = std::make_unique<PrinterTarget>(setting ? setting : "");
  d.console = std::make_unique<Channel>("CON", *d.screen);
  d.printer_line = std::make_unique<Channel>("PRN", *d.printer);
}

Channel& console_channel() { return *devices().console; }
Channel& printer_channel() { return *devices().printer_line; }
PrinterTarget& printer_target() { return *devices().printer; }
bool input_is_terminal() { return devices().input_is_terminal; }
bool console_is_one_terminal() {
  return devices().input_is_terminal && devices().output_is_terminal;
}

}  // namespace windload
