// errno values as the seam's SystemError.
#pragma once

#include "os/system_error.h"

namespace windload::os::posix {

SystemError error_from_errno(int error);

// The failure of the call that has just set errno.
SystemError last_error();

}  // namespace windload::os::posix
