#include "runtime/channel.h"

#include <algorithm>
#include <cstddef>

namespace windload {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

// An empty record, one longer than a piece, or one that continues a line.
void Channel::write_record_apart(char* record, std::size_t size) {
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
  put(state_ == LineState::LineContinued ? std::string_view(first, size)
                                          : with_carriage_control(first, size, state_ == LineState::LineOpen));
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
