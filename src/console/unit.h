// Unit numbers: where a statement's records go.
#pragma once

namespace windload {

using Unit = int;

// The unit of every menu, prompt, message and answer: always the console.
inline constexpr Unit console = -1;

}  // namespace windload
