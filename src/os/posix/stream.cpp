#include "os/stream.h"

#include <errno.h>
#include <unistd.h>

#include "os/posix/descriptor.h"
#include "os/posix/errors.h"

namespace windload::os {

namespace {

// What a first write left over: short writes completed, interrupted ones
// retried.
[[gnu::noinline]] Result<> write_rest(int fd, std::string_view bytes, ssize_t written) {
  for (;;) {
    if (written < 0) {
      if (errno != EINTR) return failed(posix::last_error());
    } else {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      if (bytes.empty()) return done;
    }
    written = ::write(fd, bytes.data(), bytes.size());
  }
}

}  // namespace

// One write takes the whole of nearly every piece, and a table makes one a
// record: that case is kept to the call.
Result<> Stream::write_all(std::string_view bytes) const {
  if (bytes.empty()) return done;
  const int fd = posix::fd_of(*this);
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  if (written == static_cast<ssize_t>(bytes.size())) return done;
  return write_rest(fd, bytes, written);
}

ReadResult Stream::read_some(char* bytes, std::size_t size) const {
  ssize_t n;
  do {
    n = ::read(posix::fd_of(*this), bytes, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return failed(posix::last_error());
  return static_cast<std::size_t>(n);
}

Stream standard_input() { return Stream(STDIN_FILENO); }
Stream standard_output() { return Stream(STDOUT_FILENO); }
Stream standard_error() { return Stream(STDERR_FILENO); }

bool is_terminal(const Stream& stream) { return ::isatty(posix::fd_of(stream)) == 1; }

}  // namespace windload::os
