// A failure of the operating system, as the rest of the program sees it: one
// value for every call through this seam.
#pragma once

#include <string>

#include "result/result.h"

namespace windload::os {

struct SystemError {
  int code = 0;              // the system's own number for it
  bool device_full = false;  // no space left, a quota or a file size limit
  bool reader_gone = false;  // the reader of a pipe has gone away
  std::string text;          // the system's English text, whatever the locale
};

// What a call through the seam gives: its value (none for Result<>), or the
// system's error.
template <typename T = void>
using Result = windload::Result<T, SystemError>;

}  // namespace windload::os
