#include "os/windows/errors.h"

#include <string>

#include "os/windows/wide_text.h"

namespace windload::os::windows {

namespace {

// The system's message in US English, whatever the user's language, as one
// clause like the other cause lines: without its line end and full stop.
std::string english_text(DWORD code) {
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  if (length == 0) return "Windows error " + std::to_string(code);
  std::wstring text(message, length);
  LocalFree(message);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.')) {
    text.pop_back();
  }
  return utf8(text);
}

}  // namespace

SystemError error_from_code(DWORD code) {
  return {.code = static_cast<int>(code),
          .device_full = code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL,
          .reader_gone = code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE,
          .text = english_text(code)};
}

SystemError last_error() { return error_from_code(GetLastError()); }

}  // namespace windload::os::windows
