// Names for the cases of value-parameterised tests, which ctest lists. A
// GoogleTest name holds only letters, digits and "_".
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace windload {

// The word for a byte that a name cannot hold, where it has one.
inline std::string_view word_for(char c) {
  switch (c) {
    case '-': return "minus";
    case '+': return "plus";
    case '.': return "point";
    case '#': return "hash";
    case ',': return "comma";
    case ' ': return "blank";
    case '\t': return "tab";
    case '\r': return "cr";
    case '\n': return "lf";
    default: return {};
  }
}

inline std::string hex_byte(char c) {
  constexpr char kHex[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  return {'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

// A text as a case name: runs of letters and digits kept, every other byte
// spelled out, "_" between the pieces. "-1.5" is "minus_1_point_5", "#FF"
// "hash_FF", the empty text "empty". A text with a byte beyond ASCII is code
// page 932, whose trail bytes can be letters: each of its bytes in hex,
// "\x82\x50" "x82_x50".
inline std::string case_name(std::string_view text) {
  if (text.empty()) return "empty";
  const bool code_page_932 = std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  std::string name;
  bool in_run = false;  // the last piece is a run of letters and digits
  for (const char c : text) {
    const bool alphanumeric = !code_page_932 && std::isalnum(static_cast<unsigned char>(c));
    if (!name.empty() && !(alphanumeric && in_run)) name += '_';
    in_run = alphanumeric;
    if (alphanumeric) {
      name += c;
    } else if (!code_page_932 && !word_for(c).empty()) {
      name += word_for(c);
    } else {
      name += hex_byte(c);
    }
  }
  return name;
}

// The name generator of cases that carry their own `name`.
inline constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace windload
