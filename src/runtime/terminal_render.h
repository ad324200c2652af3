// The console on a terminal: the code page 932 byte stream shown as a DOS
// screen showed it.
#pragma once

#include <string>
#include <string_view>

#include "os/console.h"
#include "runtime/byte_sink.h"

namespace windload {

class TerminalRender : public ByteSink {
 public:
  explicit TerminalRender(os::Screen& screen) : screen_(screen) {}

  void put(std::string_view bytes) override;

  // The stream's bytes as the screen takes them, still in code page 932.
  static std::string render(std::string_view bytes);

 private:
  os::Screen& screen_;
};

}  // namespace windload
