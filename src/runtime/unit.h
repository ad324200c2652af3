// Unit numbers: where a statement's records go.
#pragma once

#include <cstdint>

namespace windload {

using Unit = int;

// The unit of every menu, prompt, message and answer: always the console.
inline constexpr Unit kConsole = -1;

// The two output units of the results: the screen, and the printer once
// "PRN" is connected to it (the screen otherwise).
inline constexpr Unit kScreen = 0;
inline constexpr Unit kPrinter = 6;

// The answer to the print question: 1 prints the results, 2 shows them.
using PrintChoice = std::int32_t;
inline constexpr PrintChoice kPrintResults = 1;

}  // namespace windload
