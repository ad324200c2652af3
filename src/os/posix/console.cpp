#include "os/console.h"

#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>

#include "os/cp932_codec.h"
#include "os/posix/console.h"
#include "os/posix/descriptor.h"
#include "os/posix/errors.h"
#include "text/ascii.h"

namespace windload::os {

namespace {

// A terminal that has hung up returns no byte forever: that is a failed read,
// not an end of input the user could type past.
bool hung_up(int fd) {
  pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
  return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLHUP) != 0;
}

class StreamReader : public ByteInput {
 public:
  StreamReader(Stream input, bool terminal) : input_(input), terminal_(terminal) {}

  ReadResult read_some(char* bytes, std::size_t size) override {
    const ReadResult read = input_.read_some(bytes, size);
    if (read && *read == 0 && terminal_ && hung_up(posix::fd_of(input_))) return failed(posix::error_from_errno(EIO));
    return read;
  }

 private:
  Stream input_;
  bool terminal_;
};

bool takes_cp932(const std::string& codeset) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "CP932", "SHIFT_JIS", "SHIFT-JIS", "SJIS", "WINDOWS-31J", "MS_KANJI"};
  return std::find(kNames.begin(), kNames.end(), codeset) != kNames.end();
}

// The "C" locale's character set is taken as UTF-8: a terminal today almost
// always is one.
std::string terminal_codeset(std::string_view codeset) {
  const std::string name = upper_case(codeset);
  const bool plain_ascii = name.empty() || name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII";
  return plain_ascii ? std::string("UTF-8") : name;
}

// The character set of the locale that the environment names (LC_ALL,
// LC_CTYPE, LANG), without changing the program's own locale.
std::string locale_codeset() {
  const locale_t environment_locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (environment_locale == static_cast<locale_t>(nullptr)) return {};
  std::string codeset = nl_langinfo_l(CODESET, environment_locale);
  freelocale(environment_locale);
  return codeset;
}

class TerminalScreen : public Screen {
 public:
  TerminalScreen(Stream terminal, std::string_view codeset) : terminal_(terminal) {
    const std::string name = terminal_codeset(codeset);
    // A set the system cannot convert to gets the bytes as they are.
    converting_ = !takes_cp932(name) && codec_.open(name);
  }

  Result<> show(std::string_view cp932) override {
    if (!converting_) return terminal_.write_all(cp932);
    std::string text;
    codec_.convert_for_screen(cp932, "?", text);
    return terminal_.write_all(text);
  }

 private:
  Stream terminal_;
  Cp932Codec codec_;
  bool converting_ = false;
};

// A closed standard stream gets the null device, open the wrong way round.
void hold_closed_standard_streams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    }
  }
}

}  // namespace

StandardStreamKinds take_standard_streams() {
  hold_closed_standard_streams();
  return {.input_is_terminal = is_terminal(standard_input()), .output_is_terminal = is_terminal(standard_output())};
}

std::unique_ptr<ByteInput> standard_input_reader(bool terminal) {
  return posix::input_reader_for(standard_input(), terminal);
}

std::unique_ptr<Screen> terminal_screen() { return posix::terminal_screen_for(standard_output(), locale_codeset()); }

void write_standard_error(std::string_view text) { (void)standard_error().write_all(text); }

namespace posix {

std::unique_ptr<ByteInput> input_reader_for(Stream input, bool terminal) {
  return std::make_unique<StreamReader>(input, terminal);
}

std::unique_ptr<Screen> terminal_screen_for(Stream terminal, std::string_view codeset) {
  return std::make_unique<TerminalScreen>(terminal, codeset);
}

}  // namespace posix

}  // namespace windload::os
