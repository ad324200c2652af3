// Room for the carriage control before a record built in place.
#pragma once

#include <cstddef>

namespace windload {

// The channel writes the bytes that a record's first byte stands for into
// this room, so that they and the record go out in one write, without a copy.
inline constexpr std::size_t kControlRoom = 8;

}  // namespace windload
