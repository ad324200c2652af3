// A line-oriented device: records with carriage control, and the line state
// that decides which line-end bytes the next record owes.
#pragma once

#include <string_view>

#include "console/byte_sink.h"

namespace windload {

enum class LineState {
  AtLineStart,    // no line end is owed
  LineOpen,       // a record was written and its line end is still owed
  LineContinued,  // the last statement ended without advancing
};

inline constexpr std::string_view kLineEnd = "\r\n";

// The bytes that a record's first byte puts out before its text.
std::string_view carriage_control(char first, LineState state);

class Channel {
 public:
  // `device` is the name the fatal error report gives: "CON" or "PRN".
  Channel(std::string_view device, ByteSink& sink) : device_(device), sink_(&sink) {}

  std::string_view device() const { return device_; }
  LineState state() const { return state_; }
  void set_state(LineState state) { state_ = state; }

  // One record, its first byte the carriage control (all its bytes as text
  // on a LineContinued channel); the channel is LineOpen afterwards. An empty
  // record is written as " ".
  void write_record(std::string_view record);

  // Bytes straight to the device, outside any record; the state is unchanged.
  void write_bytes(std::string_view bytes);

  // CR LF when a line is owed (LineOpen or LineContinued); the state is unchanged.
  void end_owed_line();

 private:
  std::string_view device_;
  ByteSink* sink_;
  LineState state_ = LineState::AtLineStart;
};

}  // namespace windload
