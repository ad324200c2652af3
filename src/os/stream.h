// Streams of the system: a descriptor here, a handle on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "os/system_error.h"

namespace windload::os {

// What one read gave: the count of bytes read, 0 at the end of the input.
using ReadResult = Result<std::size_t>;

// Something the program reads bytes from, one read at a time.
class ByteInput {
 public:
  virtual ~ByteInput() = default;
  virtual ReadResult read_some(char* bytes, std::size_t size) = 0;
};

// A stream the program does not own. Short writes are completed and
// interrupted calls retried.
class Stream {
 public:
  using Native = std::intptr_t;

  constexpr explicit Stream(Native native = -1) : native_(native) {}

  // Inline: one write takes the whole of nearly every piece, and a table
  // makes one a record, so that case costs the system's call and a
  // comparison.
  Result<> write_all(std::string_view bytes) const {
    const std::ptrdiff_t written = write_once(bytes);
    if (static_cast<std::size_t>(written) == bytes.size()) return done;
    return write_rest(bytes, written);
  }
  ReadResult read_some(char* bytes, std::size_t size) const;
  // Everything up to the end.
  Result<std::string> read_all() const;

  Native native() const { return native_; }
  bool valid() const { return native_ != -1; }

 private:
  // One call of the system's write: the count it wrote, or -1, with the
  // system's error left for write_rest. Nothing is written of no bytes.
  std::ptrdiff_t write_once(std::string_view bytes) const;
  // What the first write left: short writes completed, interrupted ones
  // retried, or the error.
  Result<> write_rest(std::string_view bytes, std::ptrdiff_t written) const;

  Native native_;
};

Stream standard_input();
Stream standard_output();
Stream standard_error();

bool is_terminal(const Stream& stream);

}  // namespace windload::os
