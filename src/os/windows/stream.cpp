#include "os/stream.h"

#include <windows.h>

#include <algorithm>

#include "os/windows/errors.h"
#include "os/windows/handle.h"

namespace windload::os {

namespace {

// One call moves at most this many bytes: ReadFile and WriteFile count in a
// DWORD.
constexpr std::size_t kLargestTransfer = 1 << 30;

Stream standard_stream(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle == nullptr ? Stream() : windows::stream_of(handle);
}

}  // namespace

std::ptrdiff_t Stream::write_once(std::string_view bytes) const {
  if (bytes.empty()) return 0;
  DWORD written = 0;
  const auto size = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
  if (!WriteFile(windows::handle_of(*this), bytes.data(), size, &written, nullptr)) return -1;
  return written;
}

Result<> Stream::write_rest(std::string_view bytes, std::ptrdiff_t written) const {
  for (;;) {
    if (written < 0) return failed(windows::last_error());
    bytes.remove_prefix(static_cast<std::size_t>(written));
    if (bytes.empty()) return done;
    written = write_once(bytes);
  }
}

// A pipe whose writers have all gone reports ERROR_BROKEN_PIPE: that is the
// end of its input.
ReadResult Stream::read_some(char* bytes, std::size_t size) const {
  DWORD count = 0;
  if (!ReadFile(windows::handle_of(*this), bytes, static_cast<DWORD>(std::min(size, kLargestTransfer)), &count, nullptr)) {
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE) return std::size_t{0};
    return failed(windows::error_from_code(error));
  }
  return std::size_t{count};
}

Stream standard_input() { return standard_stream(STD_INPUT_HANDLE); }
Stream standard_output() { return standard_stream(STD_OUTPUT_HANDLE); }
Stream standard_error() { return standard_stream(STD_ERROR_HANDLE); }

// A console is a character device whose console mode can be read: the null
// device is a character device too, but no console.
bool is_terminal(const Stream& stream) {
  DWORD mode = 0;
  return GetFileType(windows::handle_of(stream)) == FILE_TYPE_CHAR && GetConsoleMode(windows::handle_of(stream), &mode);
}

}  // namespace windload::os
