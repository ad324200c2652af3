// A byte sink in memory for the tests: every piece handed on, in order; or a
// device that refuses every write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/byte_sink.h"
#include "runtime/fatal_error.h"

namespace windload {

class MemorySink : public ByteSink {
 public:
  void put(std::string_view bytes) override {
    if (refusing) throw refused_write(os::SystemError{.code = 5, .text = "Input/output error"});
    pieces.emplace_back(bytes);
  }
  std::string bytes() const {
    std::string all;
    for (const std::string& piece : pieces) all += piece;
    return all;
  }

  std::vector<std::string> pieces;
  bool refusing = false;
};

}  // namespace windload
