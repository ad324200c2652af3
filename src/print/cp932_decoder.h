// Code page 932 text one character at a time, as the system's converter
// decodes it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace windload::print {

inline constexpr char32_t kReplacement = U'\uFFFD';

struct DecodedChar {
  char32_t code;       // kReplacement for a byte that does not decode
  std::uint8_t bytes;  // taken from the stream: 1, or 2 for a double-byte character
};

class Cp932Decoder {
 public:
  // Builds the tables from the system's converter; throws Failure when it
  // lacks code page 932.
  Cp932Decoder();

  // The character at the start of `bytes`, which is not empty. A lead byte
  // whose pair does not decode (or that ends the bytes) is one bad byte, and
  // the byte after it starts the next character, as the converter
  // resynchronises.
  DecodedChar decode(std::string_view bytes) const;

 private:
  // Single bytes: their character, kReplacement, or kLead for a lead byte.
  std::array<char32_t, 256> single_;
  // Lead byte * 256 + trail byte: the pair's character, or 0 when it does not decode.
  std::vector<char32_t> pairs_;
};

}  // namespace windload::print
