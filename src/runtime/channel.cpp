#include "runtime/channel.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace windload {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A channel passes on at most this many bytes of a record at a time.
constexpr std::size_t kPieceBytes = 132;

// The bytes a record's first byte puts out before its text, held at the end
// of one word: written in place before the record's text, they end where the
// text begins.
struct CarriageControl {
  char word[kControlRoom];
  std::size_t size;
};

constexpr CarriageControl control_of(std::string_view bytes) {
  CarriageControl control{{}, bytes.size()};
  bytes.copy(control.word + kControlRoom - bytes.size(), bytes.size());
  return control;
}

constexpr CarriageControl kNothing = control_of("");
constexpr CarriageControl kReturn = control_of("\r");
constexpr CarriageControl kNewLine = control_of("\r\n");
constexpr CarriageControl kEmptyLineFirst = control_of("\r\n\r\n");
constexpr CarriageControl kNewPage = control_of("\r\n\f\b \r");

const CarriageControl& carriage_control(char first, LineState state) {
  const bool open = state == LineState::LineOpen;
  switch (first) {
    case '0': return open ? kEmptyLineFirst : kNewLine;
    case '1': return kNewPage;
    case '+': return kReturn;
    default: return open ? kNewLine : kNothing;
  }
}

}  // namespace

void Channel::write_record(std::string_view record) {
  if (record.empty()) record = " ";
  char room[kControlRoom + kPieceBytes];
  const std::size_t first = std::min(record.size(), kPieceBytes);
  record.copy(room + kControlRoom, first);
  write_pieces(room + kControlRoom, first, record.substr(first));
}

void Channel::write_record_in_place(char* record, std::size_t size) {
  if (size == 0) {
    record[0] = ' ';
    size = 1;
  }
  const std::size_t first = std::min(size, kPieceBytes);
  write_pieces(record, first, {record + first, size - first});
}

// The carriage control and the first piece of a record go out in one write;
// the rest of a record longer than a piece follows in pieces.
void Channel::write_pieces(char* first, std::size_t size, std::string_view rest) {
  if (state_ == LineState::LineContinued) {
    put({first, size});
  } else {
    const CarriageControl& control = carriage_control(first[0], state_);
    std::memcpy(first + 1 - kControlRoom, control.word, kControlRoom);
    put({first + 1 - control.size, control.size + size - 1});
  }
  for (std::size_t at = 0; at < rest.size(); at += kPieceBytes) put(rest.substr(at, kPieceBytes));
  state_ = LineState::LineOpen;
}

void Channel::leave_line_open() { state_ = LineState::LineContinued; }

void Channel::begin_read() {
  end_open_line();
  state_ = LineState::LineOpen;
}

void Channel::end_read() { state_ = LineState::AtLineStart; }

void Channel::close_line() {
  end_open_line();
  state_ = LineState::AtLineStart;
}

void Channel::write_message(std::string_view text) {
  end_owed_line();
  put(text);
  put(kLineEnd);
}

void Channel::end_owed_line() {
  if (state_ != LineState::AtLineStart) put(kLineEnd);
}

// Only a line that a record left open owes its end here: after a prompt the
// answer is typed on the prompt's line.
void Channel::end_open_line() {
  if (state_ == LineState::LineOpen) put(kLineEnd);
}

}  // namespace windload
