// Code page 932 text one character at a time, as the system's converter
// decodes it: the characters that the line printer prints.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "line_printer/sheet.h"
#include "os/system_error.h"

namespace windload::os {

class Cp932Decoder {
 public:
  // Builds the tables from the system's converter; fails when it lacks code
  // page 932. Until then nothing decodes.
  Result<> open();

  // The character at the start of `bytes`, which is not empty: kReplacement
  // for a byte that does not decode. A lead byte whose pair does not decode
  // (or that ends the bytes) is one bad byte, and the byte after it starts
  // the next character, as the converter resynchronises.
  line_printer::Character decode(std::string_view bytes) const;

  // The sheets that the line printer prints of `stream`, each given to
  // `take` in order.
  void print_sheets(std::string_view stream, std::function<void(line_printer::Sheet&&)> take) const;

 private:
  // Single bytes: their character, kReplacement, or kLead for a lead byte.
  std::array<char32_t, 256> single_{};
  // Lead byte * 256 + trail byte: the pair's character, or 0 when it does not decode.
  std::vector<char32_t> pairs_;
};

}  // namespace windload::os
