// Where a channel's bytes finally go: one write(2) for each piece handed on.
#pragma once

#include <string_view>

namespace windload {

class ByteSink {
 public:
  virtual ~ByteSink() = default;

  // Passes `bytes` on whole, completing short writes and retrying EINTR.
  // Returns 0, or the errno of the write that failed.
  virtual int put(std::string_view bytes) = 0;
};

// Writes all of `bytes` to `fd`; 0 or the errno of the failure.
int write_all(int fd, std::string_view bytes);

// True for the errno values that mean the device is full.
bool is_device_full(int error);

}  // namespace windload
