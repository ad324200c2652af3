#include "os/new_file.h"

#include <windows.h>

#include <cstdio>

#include "os/program.h"
#include "os/windows/errors.h"
#include "os/windows/handle.h"
#include "os/windows/signals.h"
#include "os/windows/wide_text.h"

namespace windload::os {

namespace {

// Six characters of a name not taken yet: made from the process and a count,
// tried until one is free.
std::string candidate_suffix(unsigned attempt) {
  char suffix[8];
  std::snprintf(suffix, sizeof suffix, "%06lX",
                static_cast<unsigned long>((GetCurrentProcessId() * 7919u + GetTickCount() + attempt) & 0xFFFFFF));
  return suffix;
}

constexpr unsigned kAttempts = 100;

}  // namespace

NewFile::~NewFile() { discard(); }

// Windows has no modes: the new file takes the directory's permissions, as
// the target would. It is shared for deletion, so that an event that ends
// the program can remove it while it is still open.
Result<> NewFile::create(const std::string& target, Mode) {
  const std::string prefix = path_in(directory_of(target), "." + name_of(target) + ".");
  for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
    std::string path = prefix + candidate_suffix(attempt);
    const std::wstring wide_path = windows::wide(path);
    const windows::HeldEvents held;
    const HANDLE handle = CreateFileW(wide_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return failed(windows::last_error());
    }
    windows::watch_file(wide_path);
    file_ = File(windows::stream_of(handle));
    target_ = target;
    path_ = std::move(path);
    return done;
  }
  return failed(windows::error_from_code(ERROR_FILE_EXISTS));
}

Result<> NewFile::commit() {
  Result<> committed = done;
  if (!FlushFileBuffers(windows::handle_of(file_.stream()))) committed = failed(windows::last_error());
  if (const Result<> closed = file_.close(); committed && !closed) committed = closed;
  if (committed) {
    if (!MoveFileExW(windows::wide(path_).c_str(), windows::wide(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      committed = failed(windows::last_error());
    } else {
      windows::forget_file();
      path_.clear();
    }
  }
  if (!committed) discard();
  return committed;
}

void NewFile::discard() {
  if (path_.empty()) return;
  file_ = File();
  DeleteFileW(windows::wide(path_).c_str());
  windows::forget_file();
  path_.clear();
}

}  // namespace windload::os
