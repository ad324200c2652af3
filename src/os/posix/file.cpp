#include "os/file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "os/posix/descriptor.h"
#include "os/posix/errors.h"

namespace windload::os {

namespace {

Result<File> opened(int fd) {
  if (fd < 0) return failed(posix::last_error());
  return File(Stream(fd));
}

}  // namespace

File::~File() {
  if (is_open()) ::close(posix::fd_of(stream_));
}

File::File(File&& other) noexcept : stream_(std::exchange(other.stream_, Stream())) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (is_open()) ::close(posix::fd_of(stream_));
    stream_ = std::exchange(other.stream_, Stream());
  }
  return *this;
}

Result<> File::close() {
  const int fd = posix::fd_of(std::exchange(stream_, Stream()));
  if (::close(fd) != 0) return failed(posix::last_error());
  return done;
}

Result<Pipe> make_pipe() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return failed(posix::last_error());
  return Pipe{File(Stream(ends[0])), File(Stream(ends[1]))};
}

Result<File> open_null_device() { return opened(::open("/dev/null", O_RDWR | O_CLOEXEC)); }

Result<File> open_for_reading(const std::string& path) { return opened(::open(path.c_str(), O_RDONLY | O_CLOEXEC)); }

Result<> check_readable_file(const std::string& path) {
  const Result<File> file = open_for_reading(path);
  if (!file) return failed(file.error());
  struct stat status;
  if (::fstat(posix::fd_of(file->stream()), &status) == 0 && S_ISDIR(status.st_mode)) {
    return failed(posix::error_from_errno(EISDIR));
  }
  return done;
}

// The O_NONBLOCK of the open is cleared at once: only the open must not wait.
Result<File> open_printer_file(const std::string& path) {
  Result<File> file = opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666));
  if (file && ::fcntl(posix::fd_of(file->stream()), F_SETFL, O_APPEND) != 0) return failed(posix::last_error());
  return file;
}

Result<> finish_printer_file(File& file) {
  Result<> synchronised = done;
  if (::fsync(posix::fd_of(file.stream())) != 0 && errno != EINVAL && errno != ENOTSUP) {
    synchronised = failed(posix::last_error());
  }
  const Result<> closed = file.close();
  return synchronised ? closed : synchronised;
}

}  // namespace windload::os
