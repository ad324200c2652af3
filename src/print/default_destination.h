// CUPS's default destination: the one that lp without -d prints to.
#pragma once

#include <string>

namespace windload::print {

// The destination's name, "NAME" or "NAME/INSTANCE", as lp -d takes it:
// LPDEST, then PRINTER, then the lpoptions files, then the server's default,
// as the CUPS library counts them. Throws Failure when CUPS names none or
// cannot be reached.
std::string default_destination();

}  // namespace windload::print
