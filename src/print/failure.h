// A failure of the print filter: the one line that names its cause, without
// the program's name (the command line adds that).
#pragma once

#include <stdexcept>
#include <string>

namespace windload::print {

class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& cause) : std::runtime_error(cause) {}
};

}  // namespace windload::print
