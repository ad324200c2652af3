// Files and pipes the program opens and owns.
#pragma once

#include <string>

#include "os/stream.h"

namespace windload::os {

// An open stream of the program's own, closed when it goes.
class File {
 public:
  File() = default;
  explicit File(Stream stream) : stream_(stream) {}
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  const Stream& stream() const { return stream_; }
  bool is_open() const { return stream_.valid(); }

  // The close whose failure counts: the last of a file's bytes may be refused
  // here.
  Result<> close();

 private:
  Stream stream_;
};

// A pipe whose ends a child inherits only as one of its standard streams.
struct Pipe {
  File read_end;
  File write_end;
};
Result<Pipe> make_pipe();

// The null device, for a child's standard stream that must go nowhere.
Result<File> open_null_device();

Result<File> open_for_reading(const std::string& path);

// Whether `path` can be read as a file (a directory cannot).
Result<> check_readable_file(const std::string& path);

// A printer file or device, appended to and created when missing. One that
// would block the open, such as a FIFO with no reader or a device that is
// not ready, is refused at once; writes then block as usual.
Result<File> open_printer_file(const std::string& path);

// The end of a printer file's job: its bytes handed to the device before it
// is closed. A pipe or device that cannot be synchronised is no failure.
Result<> finish_printer_file(File& file);

}  // namespace windload::os
