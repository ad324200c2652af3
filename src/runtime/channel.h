// A line-oriented device: records with carriage control, and the line state
// that decides which line-end bytes the next record owes. The channel is the
// only owner of its line state; reads, prompts and closes change it through
// the operations below.
#pragma once

#include <cstddef>
#include <string_view>

#include "format/control_room.h"
#include "runtime/byte_sink.h"
#include "runtime/carriage_control.h"
#include "runtime/fatal_error.h"

namespace windload {

enum class LineState {
  AtLineStart,    // no line end is owed
  LineOpen,       // a record was written and its line end is still owed
  LineContinued,  // the last statement ended without advancing
};

class Channel {
 public:
  // `device` is the name the fatal error report gives: "CON" or "PRN". A
  // refusal of the sink raises the fatal error for the device.
  Channel(std::string_view device, ByteSink& sink) : device_(device), sink_(&sink) {}

  std::string_view device() const { return device_; }
  LineState state() const { return state_; }

  // One record, its first byte the carriage control (all its bytes as text
  // on a LineContinued channel); LineOpen afterwards. An empty record is
  // written as " ". A refused write leaves the state as it was. The record is
  // built at `record` with kControlRoom bytes of room before it, and room for
  // one byte when it is empty: the carriage control is written into that
  // room, so that it and the record go out in one write without a copy.
  // Inline for a record of one piece, since a table writes one a row.
  void write_record_in_place(char* record, std::size_t size) {
    if (size == 0 || size > kPieceBytes || state_ == LineState::LineContinued) {
      write_record_apart(record, size);
      return;
    }
    put(with_carriage_control(record, size, state_ == LineState::LineOpen));
    state_ = LineState::LineOpen;
  }

  // A statement that ends without advancing, such as a prompt, leaves its
  // last line for what follows.
  void leave_line_open();

  // A console read on one terminal: the line a record left open is ended,
  // one a prompt left is taken over by the typed answer.
  void begin_read();
  // A successful console read on one terminal: the echo of the answer has
  // moved the terminal to a new line.
  void end_read();

  // A close: the open line is ended; a line start afterwards.
  void close_line();

  // A new connection starts at a line start, whatever the last one left.
  void start_connection() { state_ = LineState::AtLineStart; }

  // The pause and stop messages: a line of their own outside any record,
  // after the line end that is owed; the state is unchanged.
  void write_message(std::string_view text);

  // The end of the run: CR LF when a line is owed; the state is unchanged.
  void end_owed_line();

 private:
  // Every write of the channel: inline, since a table makes one per record.
  void put(std::string_view bytes) {
    on_device(device_, [&] { sink_->put(bytes); });
  }
  // A channel passes on at most this many bytes of a record at a time.
  static constexpr std::size_t kPieceBytes = 132;

  void write_record_apart(char* record, std::size_t size);
  void write_pieces(char* first, std::size_t size, std::string_view rest);
  void end_open_line();

  std::string_view device_;
  ByteSink* sink_;
  LineState state_ = LineState::AtLineStart;
};

}  // namespace windload
