#include "runtime/input_reader.h"

namespace windload {

namespace {

constexpr char kCtrlZ = 0x1a;
constexpr std::size_t kPauseLineLimit = 128;

// A read that brought no byte: the end of the input, or a failure.
Failed<ErrorNumber> nothing_read(const os::ReadResult& read) {
  return failed(read ? ErrorNumber::EndOfInput : ErrorNumber::ReadFailed);
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_line(char c) { return c == '\r' || c == '\n'; }

}  // namespace

LineRead InputReader::next_line() { return exhausted() ? fill() : done; }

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

Result<PauseLine, ErrorNumber> InputReader::read_pause_line() {
  if (terminal_) return read_terminal_pause_line();
  if (const LineRead read = next_line(); !read) return failed(read.error());
  PauseLine line;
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

LineRead InputReader::fill() {
  const LineRead read = read_once();
  count(read);
  return read;
}

bool InputReader::fill_within_line() { return read_once().ok(); }

void InputReader::count(const LineRead& read) {
  const bool empty = !read && (read.error() == ErrorNumber::EndOfInput || read.error() == ErrorNumber::ReadFailed);
  empty_reads_in_a_row_ = empty ? empty_reads_in_a_row_ + 1 : 0;
}

LineRead InputReader::read_once() {
  position_ = length_ = 0;
  if (failure_pending_) {
    failure_pending_ = false;
    return failed(ErrorNumber::ReadFailed);
  }
  const os::ReadResult read = terminal_ ? input_.read_some(bytes_.data(), kBufferBytes) : collect();
  if (!read || *read == 0) return nothing_read(read);
  std::size_t kept = *read;
  // A line typed with Ctrl-Z as its last character, the line end after it.
  if (kept > 2 && bytes_[kept - 3] == kCtrlZ) return failed(ErrorNumber::EndOfInput);
  while (kept > 0 && (bytes_[kept - 1] == kCtrlZ || bytes_[kept - 1] == '\0')) --kept;
  if (kept == 0) return failed(ErrorNumber::EndOfInput);
  if (terminal_ && kept == kBufferBytes && bytes_[kept - 1] != '\n') {
    drop_rest_of_terminal_line();
    return failed(ErrorNumber::LineTooLong);
  }
  if (kept < kBufferBytes && bytes_[kept - 1] != '\n') bytes_[kept++] = '\n';
  length_ = kept;
  return done;
}

// What a file answers must not depend on how its writer cut it up: a pipe
// whose writer pauses inside a line gives the line in pieces.
os::ReadResult InputReader::collect() {
  std::size_t collected = 0;
  for (;;) {
    const os::ReadResult read = input_.read_some(bytes_.data() + collected, kBufferBytes - collected);
    if (!read || *read == 0) {
      if (collected == 0) return read;
      failure_pending_ = !read;
      return collected;
    }
    collected += *read;
    if (collected == kBufferBytes || bytes_[collected - 1] == '\n') return collected;
  }
}

// What the terminal still holds of a line too long for a read is read and
// dropped, so that the next read waits for a new line. True when that rest
// held more than blanks before its line end.
bool InputReader::drop_rest_of_terminal_line() {
  bool more = false;
  bool ended = false;
  std::array<char, kBufferBytes> rest;
  for (;;) {
    const os::ReadResult read = input_.read_some(rest.data(), rest.size());
    const std::size_t count = read ? *read : 0;
    for (std::size_t i = 0; i < count && !ended; ++i) {
      ended = ends_line(rest[i]);
      more = more || (!ended && !is_blank(rest[i]));
    }
    if (count == 0 || rest[count - 1] == '\n') return more;
  }
}

// The terminal's line end (LF, and a CR before it) is dropped; Ctrl-Z is not
// special here. A read of the whole 128 bytes without a line end leaves the
// line going on: its rest is read and dropped with its LF, so that it does
// not become the next answer.
Result<PauseLine, ErrorNumber> InputReader::read_terminal_pause_line() {
  char bytes[kPauseLineLimit];
  const os::ReadResult read = input_.read_some(bytes, sizeof bytes);
  if (!read || *read == 0) {
    const LineRead nothing = nothing_read(read);
    count(nothing);
    // The user can always type again: an end of input is an empty line.
    if (nothing.error() == ErrorNumber::EndOfInput) return PauseLine{};
    return failed(nothing.error());
  }
  count(done);
  PauseLine line;
  line.text.assign(bytes, *read);
  if (line.text.back() == '\n') {
    line.text.pop_back();
  } else if (line.text.size() == kPauseLineLimit) {
    line.cut_short = drop_rest_of_terminal_line();
  }
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  return line;
}

}  // namespace windload
