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
Outcome opened(const std::string& path, DWORD access, DWORD disposition, File& file) {
  const HANDLE handle =
      CreateFileW(windows::wide(path).c_str(), access, kShareAll, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return windows::last_error();
  file = File(windows::stream_of(handle));
  return {};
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

Outcome File::close() {
  const HANDLE handle = windows::handle_of(std::exchange(stream_, Stream()));
  if (!CloseHandle(handle)) return windows::last_error();
  return {};
}

Outcome make_pipe(Pipe& pipe) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, nullptr, 0)) return windows::last_error();
  pipe.read_end = File(windows::stream_of(read_end));
  pipe.write_end = File(windows::stream_of(write_end));
  return {};
}

Outcome open_null_device(File& file) { return opened("NUL", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, file); }

Outcome open_for_reading(const std::string& path, File& file) { return opened(path, GENERIC_READ, OPEN_EXISTING, file); }

// A directory cannot be opened as a file at all.
Outcome check_readable_file(const std::string& path) {
  File file;
  return open_for_reading(path, file);
}

// A file on a disk is opened again for appending only, so that every write
// lands at its end, as another program's appends do; a device (PRN, LPT1, a
// printer share) or a pipe takes plain writes.
Outcome open_printer_file(const std::string& path, File& file) {
  if (Outcome error = opened(path, GENERIC_WRITE, OPEN_ALWAYS, file)) return error;
  if (!is_disk_file(file)) return {};
  File appending;
  if (Outcome error = opened(path, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_EXISTING, appending)) {
    file = File();
    return error;
  }
  file = std::move(appending);
  return {};
}

// Only a file on a disk is flushed: a pipe or a character device refuses it,
// which is no failure.
Outcome finish_printer_file(File& file) {
  Outcome error;
  if (is_disk_file(file) && !FlushFileBuffers(windows::handle_of(file.stream()))) error = windows::last_error();
  Outcome closed = file.close();
  return error ? error : closed;
}

}  // namespace windload::os
