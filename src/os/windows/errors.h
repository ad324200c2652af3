// Windows' error codes as the seam's SystemError.
#pragma once

#include <windows.h>

#include "os/system_error.h"

namespace windload::os::windows {

SystemError error_from_code(DWORD code);

// The failure of the call that has just set the thread's last error.
SystemError last_error();

}  // namespace windload::os::windows
