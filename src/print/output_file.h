// Where the finished document goes.
#pragma once

#include <string>
#include <string_view>

namespace windload::print {

// Replaces `path` whole with `bytes`: they are written to a new file in the
// same directory, synchronised, and renamed over `path`, so that `path` is
// never seen in part. The new file takes the mode of the file it replaces,
// else 0666 less the umask. On a failure the new file is removed and Failure
// thrown; so it is when an interruption ends the program meanwhile.
void replace_file(const std::string& path, std::string_view bytes);

// Throws Failure when the standard output refuses the bytes.
void write_standard_output(std::string_view bytes);

}  // namespace windload::print
