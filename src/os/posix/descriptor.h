// A stream of the POSIX side is its file descriptor.
#pragma once

#include "os/stream.h"

namespace windload::os::posix {

inline int fd_of(const Stream& stream) { return static_cast<int>(stream.native()); }

}  // namespace windload::os::posix
