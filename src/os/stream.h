// Streams of the system: a descriptor here, a handle on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "os/system_error.h"

namespace windload::os {

// What one read gave: `count` bytes, or the end of the input (none and no
// error), or a failure.
struct ReadResult {
  std::size_t count = 0;
  Outcome error;

  bool at_end() const { return count == 0 && !error; }
};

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

  Outcome write_all(std::string_view bytes) const;
  ReadResult read_some(char* bytes, std::size_t size) const;
  // Everything up to the end, appended to `out`.
  Outcome read_all(std::string& out) const;

  Native native() const { return native_; }
  bool valid() const { return native_ != -1; }

 private:
  Native native_;
};

Stream standard_input();
Stream standard_output();
Stream standard_error();

bool is_terminal(const Stream& stream);

}  // namespace windload::os
