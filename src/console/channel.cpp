#include "console/channel.h"

#include "console/run.h"

namespace windload {

namespace {

// A channel passes on at most this many bytes of a record at a time.
constexpr std::size_t kPieceBytes = 132;
// CR LF FF BS SP CR, the longest carriage control.
constexpr std::size_t kLongestControl = 6;

}  // namespace

std::string_view carriage_control(char first, LineState state) {
  const bool open = state == LineState::LineOpen;
  switch (first) {
    case '0': return open ? "\r\n\r\n" : "\r\n";
    case '1': return "\r\n\f\b \r";
    case '+': return "\r";
    default: return open ? "\r\n" : "";
  }
}

void Channel::write_record(std::string_view record) {
  if (record.empty()) record = " ";
  // The carriage control and the first piece go out in one write, put
  // together in place: a table writes ten thousand records.
  char piece[kLongestControl + kPieceBytes];
  std::size_t length = 0;
  const auto put = [&](std::string_view bytes) { length += bytes.copy(piece + length, bytes.size()); };
  if (state_ == LineState::LineContinued) {
    put(record.substr(0, kPieceBytes));
  } else {
    put(carriage_control(record.front(), state_));
    put(record.substr(1, kPieceBytes - 1));
  }
  write_bytes({piece, length});
  for (std::size_t at = kPieceBytes; at < record.size(); at += kPieceBytes) {
    write_bytes(record.substr(at, kPieceBytes));
  }
  state_ = LineState::LineOpen;
}

void Channel::write_bytes(std::string_view bytes) {
  if (const int error = sink_->put(bytes)) refused_write(device_, error);
}

void Channel::end_owed_line() {
  if (state_ != LineState::AtLineStart) write_bytes(kLineEnd);
}

}  // namespace windload
