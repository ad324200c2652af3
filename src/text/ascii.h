// ASCII, whatever the locale: device names, character set names, and texts
// fit for a one-line message.
#pragma once

#include <string>
#include <string_view>

namespace windload {

inline std::string upper_case(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// `text` with each control byte shown as "?", so that it stays on one line.
inline std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

}  // namespace windload
