#include "runtime/input_reader.h"

namespace windload {

namespace {

constexpr char kCtrlZ = 0x1a;
constexpr std::size_t kPauseLineLimit = 128;

ErrorNumber nothing_read(const os::ReadResult& read) {
  return read.error ? ErrorNumber::ReadFailed : ErrorNumber::EndOfInput;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_line(char c) { return c == '\r' || c == '\n'; }

}  // namespace

ErrorNumber InputReader::next_line() { return exhausted() ? fill() : ErrorNumber::None; }

bool InputReader::input_is_dead(ErrorNumber error) const {
  if (empty_reads_in_a_row_ < 2) return false;
  return error == ErrorNumber::ReadFailed || !terminal_;
}

std::string InputReader::take_field(int width) {
  std::string field;
  for (int taken = 0; taken < width; ++taken) {
    if (exhausted() && (terminal_ || !fill_within_line())) break;
    const char c = bytes_[position_];
    if (c == '\r' || c == '\n') break;
    ++position_;
    if (c == ',') break;
    if (!is_blank(c)) field += c;
  }
  return field;
}

void InputReader::drop_line() {
  if (terminal_) {
    drop_unread();
    return;
  }
  for (;;) {
    if (exhausted() && !fill_within_line()) return;
    if (bytes_[position_++] == '\n') return;
  }
}

PauseLine InputReader::read_pause_line() {
  if (terminal_) return read_terminal_pause_line();
  PauseLine line;
  line.error = next_line();
  if (line.error != ErrorNumber::None) return line;
  for (;;) {
    if (exhausted() && !fill_within_line()) break;
    const char c = bytes_[position_];
    if (ends_line(c)) break;
    ++position_;
    if (line.text.size() < kPauseLineLimit) {
      line.text += c;
    } else if (!is_blank(c)) {
      line.cut_short = true;
    }
  }
  drop_line();
  return line;
}

ErrorNumber InputReader::fill() {
  const ErrorNumber error = read_once();
  count(error);
  return error;
}

bool InputReader::fill_within_line() { return read_once() == ErrorNumber::None; }

void InputReader::count(ErrorNumber error) {
  const bool empty = error == ErrorNumber::EndOfInput || error == ErrorNumber::ReadFailed;
  empty_reads_in_a_row_ = empty ? empty_reads_in_a_row_ + 1 : 0;
}

ErrorNumber InputReader::read_once() {
  position_ = length_ = 0;
  if (failure_pending_) {
    failure_pending_ = false;
    return ErrorNumber::ReadFailed;
  }
  const os::ReadResult read = terminal_ ? input_.read_some(bytes_.data(), kBufferBytes) : collect();
  if (read.count == 0) return nothing_read(read);
  std::size_t kept = read.count;
  // A line typed with Ctrl-Z as its last character, the line end after it.
  if (kept > 2 && bytes_[kept - 3] == kCtrlZ) return ErrorNumber::EndOfInput;
  while (kept > 0 && (bytes_[kept - 1] == kCtrlZ || bytes_[kept - 1] == '\0')) --kept;
  if (kept == 0) return ErrorNumber::EndOfInput;
  if (terminal_ && kept == kBufferBytes && bytes_[kept - 1] != '\n') {
    drop_rest_of_terminal_line();
    return ErrorNumber::LineTooLong;
  }
  if (kept < kBufferBytes && bytes_[kept - 1] != '\n') bytes_[kept++] = '\n';
  length_ = kept;
  return ErrorNumber::None;
}

// What a file answers must not depend on how its writer cut it up: a pipe
// whose writer pauses inside a line gives the line in pieces.
os::ReadResult InputReader::collect() {
  std::size_t collected = 0;
  os::ReadResult read;
  do {
    read = input_.read_some(bytes_.data() + collected, kBufferBytes - collected);
    collected += read.count;
  } while (read.count > 0 && collected < kBufferBytes && bytes_[collected - 1] != '\n');
  if (collected == 0) return read;
  failure_pending_ = read.error.has_value();
  return {.count = collected, .error = {}};
}

// What the terminal still holds of a line too long for a read is read and
// dropped, so that the next read waits for a new line. True when that rest
// held more than blanks before its line end.
bool InputReader::drop_rest_of_terminal_line() {
  bool more = false;
  bool ended = false;
  std::array<char, kBufferBytes> rest;
  os::ReadResult read;
  do {
    read = input_.read_some(rest.data(), rest.size());
    for (std::size_t i = 0; i < read.count && !ended; ++i) {
      ended = ends_line(rest[i]);
      more = more || (!ended && !is_blank(rest[i]));
    }
  } while (read.count > 0 && rest[read.count - 1] != '\n');
  return more;
}

// The terminal's line end (LF, and a CR before it) is dropped; Ctrl-Z is not
// special here. A read of the whole 128 bytes without a line end leaves the
// line going on: its rest is read and dropped with its LF, so that it does
// not become the next answer.
PauseLine InputReader::read_terminal_pause_line() {
  char bytes[kPauseLineLimit];
  const os::ReadResult read = input_.read_some(bytes, sizeof bytes);
  PauseLine line;
  if (read.count == 0) {
    line.error = nothing_read(read);
    count(line.error);
    if (line.error == ErrorNumber::EndOfInput) line.error = ErrorNumber::None;
    return line;
  }
  count(ErrorNumber::None);
  line.text.assign(bytes, read.count);
  if (line.text.back() == '\n') {
    line.text.pop_back();
  } else if (line.text.size() == kPauseLineLimit) {
    line.cut_short = drop_rest_of_terminal_line();
  }
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  return line;
}

}  // namespace windload
