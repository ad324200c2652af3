#include "os/console.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "os/cp932_codec.h"
#include "os/windows/console.h"
#include "os/windows/errors.h"
#include "os/windows/handle.h"
#include "os/windows/wide_text.h"

namespace windload::os {

namespace {

// A console mode set for the run, and the one it replaced put back after it.
class ConsoleMode {
 public:
  ConsoleMode(HANDLE console, DWORD wanted) : console_(console) {
    if (!GetConsoleMode(console_, &before_)) return;
    set_ = SetConsoleMode(console_, before_ | wanted);
  }
  ~ConsoleMode() {
    if (set_) SetConsoleMode(console_, before_);
  }
  ConsoleMode(const ConsoleMode&) = delete;
  ConsoleMode& operator=(const ConsoleMode&) = delete;

 private:
  HANDLE console_;
  DWORD before_ = 0;
  bool set_ = false;
};

// A file or pipe: its bytes as they are.
class StreamReader : public ByteInput {
 public:
  explicit StreamReader(Stream input) : input_(input) {}
  ReadResult read_some(char* bytes, std::size_t size) override { return input_.read_some(bytes, size); }

 private:
  Stream input_;
};

// The console's line mode: its own editing (the arrow keys, F3 as on DOS)
// and echo, and Ctrl-C as an event rather than a character.
constexpr DWORD kLineMode = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;

class ConsoleInput : public windows::ConsoleLines {
 public:
  explicit ConsoleInput(HANDLE console) : console_(console), mode_(console, kLineMode) {}

  // ReadConsoleW counts UTF-16 units, not bytes: it is called until the
  // line's LF has come. Ctrl-C ends a read with nothing, "aborted", while
  // the handler ends the run: the read is made again. Nothing read
  // otherwise is the end of the input.
  Result<std::wstring> next_line() override {
    std::wstring line;
    wchar_t units[512];
    for (;;) {
      DWORD count = 0;
      SetLastError(ERROR_SUCCESS);
      if (!ReadConsoleW(console_, units, static_cast<DWORD>(std::size(units)), &count, nullptr)) {
        return failed(windows::last_error());
      }
      if (count == 0 && GetLastError() == ERROR_OPERATION_ABORTED) continue;
      line.append(units, count);
      if (count == 0 || line.back() == L'\n') return line;
    }
  }

 private:
  HANDLE console_;
  ConsoleMode mode_;
};

class ConsoleReader : public ByteInput {
 public:
  explicit ConsoleReader(std::unique_ptr<windows::ConsoleLines> lines) : lines_(std::move(lines)) {}

  ReadResult read_some(char* bytes, std::size_t size) override {
    if (position_ == line_.size()) {
      line_.clear();
      position_ = 0;
      const Result<std::wstring> wide = lines_->next_line();
      if (!wide) return failed(wide.error());
      line_ = windows::cp932(*wide);
    }
    const std::size_t count = std::min(size, line_.size() - position_);
    std::memcpy(bytes, line_.data() + position_, count);
    position_ += count;
    return count;
  }

 private:
  std::unique_ptr<windows::ConsoleLines> lines_;
  std::string line_;
  std::size_t position_ = 0;
};

// WriteConsoleW takes a bounded number of units at a time.
constexpr std::size_t kConsoleUnits = 8192;

Result<> write_console(HANDLE console, std::wstring_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min(text.size(), kConsoleUnits));
    if (!WriteConsoleW(console, text.data(), size, &written, nullptr)) return failed(windows::last_error());
    text.remove_prefix(written);
  }
  return done;
}

// UTF-16 written with WriteConsoleW shows right whatever the console's code
// page; the escape sequences of the screen clear work through the console's
// virtual terminal processing.
class ConsoleScreen : public Screen {
 public:
  explicit ConsoleScreen(HANDLE console)
      : console_(console), mode_(console, ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) {}

  Result<> show(std::string_view cp932) override { return write_console(console_, windows::screen_text(cp932)); }

 private:
  HANDLE console_;
  ConsoleMode mode_;
};

// A closed standard stream gets the null device, open the wrong way round:
// its reads or writes fail as on a closed one, and a child is given it.
void hold_closed_standard_streams() {
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = GetStdHandle(which);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) continue;
    const HANDLE null = CreateFileW(L"NUL", which == STD_INPUT_HANDLE ? GENERIC_WRITE : GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (null != INVALID_HANDLE_VALUE) SetStdHandle(which, null);
  }
}

}  // namespace

StandardStreamKinds take_standard_streams() {
  hold_closed_standard_streams();
  return {.input_is_terminal = is_terminal(standard_input()), .output_is_terminal = is_terminal(standard_output())};
}

std::unique_ptr<ByteInput> standard_input_reader(bool terminal) {
  if (!terminal) return std::make_unique<StreamReader>(standard_input());
  return windows::console_reader_for(std::make_unique<ConsoleInput>(windows::handle_of(standard_input())));
}

std::unique_ptr<Screen> terminal_screen() { return std::make_unique<ConsoleScreen>(windows::handle_of(standard_output())); }

// The names in a message are UTF-8: console text on a console, code page 932
// on a file or pipe, "?" for what it lacks.
void write_message(std::string_view text) {
  const Stream error = standard_error();
  const std::wstring wide = windows::wide(text);
  if (is_terminal(error)) {
    (void)write_console(windows::handle_of(error), wide);
  } else {
    (void)error.write_all(windows::cp932(wide));
  }
}

namespace windows {

std::unique_ptr<ByteInput> console_reader_for(std::unique_ptr<ConsoleLines> lines) {
  return std::make_unique<ConsoleReader>(std::move(lines));
}

std::wstring screen_text(std::string_view cp932) {
  Cp932Codec codec;
  (void)codec.open("UTF-16LE");  // one of the character sets the codec always has
  std::string units;
  codec.convert_for_screen(cp932, std::string_view("?\0", 2), units);
  std::wstring text(units.size() / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), units.data(), units.size());
  return text;
}

}  // namespace windows

}  // namespace windload::os
