#include "os/file.h"

#include <windows.h>

#include <utility>

#include "os/windows/errors.h"
#include "os/windows/handle.h"
#include "os/windows/wide_text.h"

namespace windload::os {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Handles are made not inheritable: a child gets only those it is given as
// its standard streams.
Result<File> opened(const std::string& path, DWORD access, DWORD disposition) {
  const HANDLE handle =
      CreateFileW(windows::wide(path).c_str(), access, kShareAll, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return failed(windows::last_error());
  return File(windows::stream_of(handle));
}

bool is_disk_file(const File& file) { return GetFileType(windows::handle_of(file.stream())) == FILE_TYPE_DISK; }

}  // namespace

File::~File() {
  if (is_open()) CloseHandle(windows::handle_of(stream_));
}

File::File(File&& other) noexcept : stream_(std::exchange(other.stream_, Stream())) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (is_open()) CloseHandle(windows::handle_of(stream_));
    stream_ = std::exchange(other.stream_, Stream());
  }
  return *this;
}

Result<> File::close() {
  const HANDLE handle = windows::handle_of(std::exchange(stream_, Stream()));
  if (!CloseHandle(handle)) return failed(windows::last_error());
  return done;
}

Result<Pipe> make_pipe() {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, nullptr, 0)) return failed(windows::last_error());
  return Pipe{File(windows::stream_of(read_end)), File(windows::stream_of(write_end))};
}

Result<File> open_null_device() { return opened("NUL", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING); }

Result<File> open_for_reading(const std::string& path) { return opened(path, GENERIC_READ, OPEN_EXISTING); }

// A directory cannot be opened as a file at all.
Result<> check_readable_file(const std::string& path) {
  const Result<File> file = open_for_reading(path);
  if (!file) return failed(file.error());
  return done;
}

// A file on a disk is opened again for appending only, so that every write
// lands at its end, as another program's appends do; a device (PRN, LPT1, a
// printer share) or a pipe takes plain writes.
Result<File> open_printer_file(const std::string& path) {
  Result<File> file = opened(path, GENERIC_WRITE, OPEN_ALWAYS);
  if (!file || !is_disk_file(*file)) return file;
  return opened(path, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_EXISTING);
}

// Only a file on a disk is flushed: a pipe or a character device refuses it,
// which is no failure.
Result<> finish_printer_file(File& file) {
  Result<> flushed = done;
  if (is_disk_file(file) && !FlushFileBuffers(windows::handle_of(file.stream()))) flushed = failed(windows::last_error());
  const Result<> closed = file.close();
  return flushed ? closed : flushed;
}

}  // namespace windload::os
