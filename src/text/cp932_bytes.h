// The bytes of code page 932 by their place in a character: a lead byte
// starts a double-byte character, a trail byte may follow it.
#pragma once

#include <cstddef>
#include <string_view>

namespace windload {

constexpr bool is_cp932_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
constexpr bool is_cp932_trail_byte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The bytes of the character at the start of `text`, for the screen: a lead
// and a trail byte are one character of two cells, any other byte one.
constexpr std::size_t cp932_character_bytes(std::string_view text) {
  const bool pair = text.size() >= 2 && is_cp932_lead_byte(static_cast<unsigned char>(text[0])) &&
                    is_cp932_trail_byte(static_cast<unsigned char>(text[1]));
  return pair ? 2 : 1;
}

}  // namespace windload
