// Code page 932 text converted to another character set, as the system's own
// converter does it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "os/system_error.h"

namespace windload::os {

class Cp932Codec {
 public:
  Cp932Codec() = default;
  ~Cp932Codec();
  Cp932Codec(const Cp932Codec&) = delete;
  Cp932Codec& operator=(const Cp932Codec&) = delete;

  // To `charset`, named as the system names it ("UTF-8", "UTF-32BE", ...).
  Result<> open(const std::string& charset);

  enum class Stop {
    End,            // all of it converted
    Unconvertible,  // a byte that starts no character, or one `charset` lacks
    Incomplete,     // the text ends inside a character
  };
  struct Progress {
    std::size_t converted;  // bytes of the text taken
    Stop stop;
  };

  // Appends what it converts to `out`, up to where it stops. Each call starts
  // afresh.
  Progress convert(std::string_view text, std::string& out);

  // Appends all of `text` to `out`, as a screen shows what it cannot draw: a
  // character that `charset` lacks, or a byte that does not decode, as
  // `cell` (a "?" in `charset`) once for each cell it takes, so that the
  // columns stay where they are.
  void convert_for_screen(std::string_view text, std::string_view cell, std::string& out);

 private:
  std::intptr_t converter_ = -1;
};

}  // namespace windload::os
