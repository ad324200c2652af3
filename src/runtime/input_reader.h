// The standard input, owned by one reader: the 132-byte input buffer of the
// answers, and the pause's line.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "convert/error_number.h"
#include "os/stream.h"
#include "result/result.h"

namespace windload {

// A read that brought a line, or the error number of why it brought none.
using LineRead = Result<void, ErrorNumber>;

// The pause's line.
struct PauseLine {
  std::string text;
  // The line went on past what the pause takes with more than blanks: run,
  // the command would be another, cut short.
  bool cut_short = false;
};

// A terminal delivers one typed line per read. A file or pipe is read 132
// bytes at a time, which may hold several lines, or end inside one: a read
// collects what its writer gives, in whatever pieces, up to 132 bytes, the
// end of a line or the end of the input.
class InputReader {
 public:
  InputReader(os::ByteInput& input, bool terminal) : input_(input), terminal_(terminal) {}

  // The start of an answer on one terminal: what is left unread is dropped,
  // so that the read waits for a new line; and the rest of a rejected line.
  void drop_unread() { position_ = length_; }

  // The line the next field is taken from: one read of the standard input
  // when no unread byte is left.
  LineRead next_line();

  // The read that failed to bring a line ends the run: from a file or pipe
  // the second end of input in a row, and the second failure on any input.
  // On a terminal the user can always type again after an end of input.
  bool input_is_dead(ErrorNumber error) const;

  // The field: up to `width` bytes from the read position. CR or LF ends it
  // early and is not taken; a comma ends it and is taken. Blanks and tabs
  // count toward the width but are left out.
  std::string take_field(int width);

  // The rest of the line after a successful read: from a terminal the whole
  // buffer, from a file or pipe up to and including the next LF.
  void drop_line();

  // The pause's line, at most 128 bytes: from a terminal one read, its line
  // end dropped (an end of input is an empty line), and the rest of a longer
  // line read and dropped; from a file or pipe the bytes up to the next CR
  // or LF, the rest of the line and its LF skipped. The error when the input
  // has ended or failed.
  Result<PauseLine, ErrorNumber> read_pause_line();

 private:
  bool exhausted() const { return position_ == length_; }
  // One read into the exhausted buffer, counted toward the reads in a row
  // that brought no input.
  LineRead fill();
  // A read that goes on with the line a full 132-byte read ended inside: what
  // a file answers does not depend on where its pieces end, so it is not
  // counted.
  bool fill_within_line();
  LineRead read_once();
  os::ReadResult collect();
  bool drop_rest_of_terminal_line();
  Result<PauseLine, ErrorNumber> read_terminal_pause_line();
  // Counts a read toward the reads in a row that brought no byte.
  void count(const LineRead& read);

  static constexpr std::size_t kBufferBytes = 132;

  os::ByteInput& input_;
  bool terminal_;
  std::array<char, kBufferBytes + 1> bytes_{};  // room for the LF added
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  int empty_reads_in_a_row_ = 0;
  // A read that failed after bytes were collected: those bytes are that
  // read, and the failure is the next one.
  bool failure_pending_ = false;
};

}  // namespace windload
