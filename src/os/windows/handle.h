// A stream of the Windows side is its handle.
#pragma once

#include <windows.h>

#include "os/stream.h"

namespace windload::os::windows {

inline HANDLE handle_of(const Stream& stream) { return reinterpret_cast<HANDLE>(stream.native()); }
inline Stream stream_of(HANDLE handle) { return Stream(reinterpret_cast<Stream::Native>(handle)); }

}  // namespace windload::os::windows
