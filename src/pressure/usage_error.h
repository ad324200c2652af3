// A command line that windload pressure refuses.
#pragma once

#include <stdexcept>
#include <string>

namespace windload::pressure {

// Its message names what was wrong and the values allowed, without the
// program's name; the command reports it as one line and exits with status 2.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace windload::pressure
