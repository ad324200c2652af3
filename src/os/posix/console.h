// The console's reader and screen for any stream, not only the standard
// ones: what standard_input_reader() and terminal_screen() make, apart so
// that the tests can give them a pipe and name the character set.
#pragma once

#include <memory>
#include <string_view>

#include "os/console.h"

namespace windload::os::posix {

std::unique_ptr<ByteInput> input_reader_for(Stream input, bool terminal);

// `codeset` is the locale's character set (nl_langinfo(CODESET)).
std::unique_ptr<Screen> terminal_screen_for(Stream terminal, std::string_view codeset);

}  // namespace windload::os::posix
