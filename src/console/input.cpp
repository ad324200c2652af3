#include "console/input.h"

#include <array>
#include <cerrno>
#include <unistd.h>

#include "console/devices.h"
#include "console/int_conversion.h"
#include "console/real_conversion.h"
#include "console/records.h"
#include "console/run.h"

namespace windload {

namespace {

constexpr std::size_t kBufferBytes = 132;
constexpr char kCtrlZ = 0x1a;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The input buffer: the bytes of the last read from the standard input and the
// read position. A terminal delivers one typed line per read; a file or pipe
// up to 132 bytes at a time, which may hold several lines, or end inside one.
class InputBuffer {
 public:
  bool exhausted() const { return position_ == length_; }
  char peek() const { return bytes_[position_]; }
  void advance() { ++position_; }
  void drop_unread() { position_ = length_; }

  // One read into the exhausted buffer. Counts the reads in a row that
  // brought no input, so that a dead input can be told from a passing one.
  ErrorNumber fill() {
    position_ = length_ = 0;
    const ErrorNumber error = read_once();
    failures_in_a_row_ = error == ErrorNumber::EndOfInput || error == ErrorNumber::ReadFailed
                             ? failures_in_a_row_ + 1
                             : 0;
    return error;
  }

  // The second read in a row without input ends the run: from a file or pipe
  // an end of input cannot pass, and a failing input fails again. On a
  // terminal the user can always type again after an end of input.
  bool dead(ErrorNumber error) const {
    if (failures_in_a_row_ < 2) return false;
    return error == ErrorNumber::ReadFailed || !input_is_terminal();
  }

  // Drops the rest of the current line after a successful read: from a
  // terminal the whole buffer, from a file or pipe up to and including the
  // next LF, into the following reads where a full read ended inside the line.
  void drop_line() {
    if (input_is_terminal()) {
      drop_unread();
      return;
    }
    for (;;) {
      if (exhausted() && fill() != ErrorNumber::None) return;
      const char c = peek();
      advance();
      if (c == '\n') return;
    }
  }

 private:
  ErrorNumber read_once() {
    ssize_t n;
    do {
      n = ::read(STDIN_FILENO, bytes_.data(), kBufferBytes);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return ErrorNumber::ReadFailed;
    std::size_t kept = static_cast<std::size_t>(n);
    // A line typed with Ctrl-Z as its last character, the line end after it.
    if (kept > 2 && bytes_[kept - 3] == kCtrlZ) return ErrorNumber::EndOfInput;
    while (kept > 0 && (bytes_[kept - 1] == kCtrlZ || bytes_[kept - 1] == '\0')) --kept;
    if (kept == 0) return ErrorNumber::EndOfInput;
    if (input_is_terminal() && kept == kBufferBytes && bytes_[kept - 1] != '\n') {
      drop_rest_of_terminal_line();
      return ErrorNumber::LineTooLong;
    }
    if (kept < kBufferBytes && bytes_[kept - 1] != '\n') bytes_[kept++] = '\n';
    length_ = kept;
    return ErrorNumber::None;
  }

  // A line too long for the buffer is rejected whole: what the terminal still
  // holds of it is read and dropped, so that the next read waits for a new line.
  void drop_rest_of_terminal_line() {
    std::array<char, kBufferBytes> rest;
    ssize_t n;
    do {
      n = ::read(STDIN_FILENO, rest.data(), rest.size());
    } while ((n < 0 && errno == EINTR) || (n > 0 && rest[static_cast<std::size_t>(n) - 1] != '\n'));
  }

  std::array<char, kBufferBytes + 1> bytes_{};  // room for the LF added
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  int failures_in_a_row_ = 0;
};

InputBuffer buffer;

// Step 1 of a read on a terminal console: the line the prompt left open is
// ended or taken over, and the read waits for a new line.
void start_read() {
  if (!console_is_one_terminal()) return;
  Channel& screen = console_channel();
  if (screen.state() == LineState::LineOpen) screen.write_bytes(kLineEnd);
  screen.set_state(LineState::LineOpen);
  buffer.drop_unread();
}

// The field: up to `width` bytes from the read position. CR or LF ends it
// early and is not taken; a comma ends it and is taken. Blanks and tabs count
// toward the width but are left out.
std::string take_field(int width) {
  std::string field;
  for (int taken = 0; taken < width; ++taken) {
    if (buffer.exhausted() && (input_is_terminal() || buffer.fill() != ErrorNumber::None)) break;
    const char c = buffer.peek();
    if (c == '\r' || c == '\n') break;
    buffer.advance();
    if (c == ',') break;
    if (!is_blank(c)) field += c;
  }
  return field;
}

void end_successful_read() {
  buffer.drop_line();
  if (console_is_one_terminal()) console_channel().set_state(LineState::AtLineStart);
}

// On a terminal console the rest of a rejected line is dropped; with input and
// output apart, the next read begins right after the rejected field.
void end_rejected_read() {
  if (console_is_one_terminal()) buffer.drop_unread();
}

template <typename T, typename Convert>
std::optional<T> read_field(int width, bool recover, Convert convert) {
  start_read();
  ErrorNumber error = buffer.exhausted() ? buffer.fill() : ErrorNumber::None;
  if (error == ErrorNumber::None) {
    const Conversion<T> converted = convert(take_field(width));
    if (converted.ok()) {
      end_successful_read();
      return converted.value;
    }
    error = converted.error;
  } else if (buffer.dead(error)) {
    fatal_error(error, Statement::Read, console_channel().device());
  }
  if (!recover) fatal_error(error, Statement::Read, console_channel().device());
  end_rejected_read();
  return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> read_int_field(int width) {
  return read_field<std::int32_t>(width, true, convert_int_field);
}

std::optional<float> read_real_field(int width, bool recover) {
  return read_field<float>(width, recover, convert_real_field);
}

void show_input_error() { write_plain_line(console, {kInputErrorMessage}); }

Conversion<std::string> read_buffered_line(std::size_t limit) {
  Conversion<std::string> line;
  if (buffer.exhausted()) {
    line.error = buffer.fill();
    if (!line.ok()) return line;
  }
  for (;;) {
    if (buffer.exhausted() && buffer.fill() != ErrorNumber::None) break;
    const char c = buffer.peek();
    if (c == '\r' || c == '\n') break;
    buffer.advance();
    if (line.value.size() == limit) break;
    line.value += c;
  }
  buffer.drop_line();
  return line;
}

}  // namespace windload
