// The console's reader and screen text apart from the console itself, so
// that the tests can give the reader lines of their own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "os/console.h"

namespace windload::os::windows {

// The lines a console delivers in its line mode, as UTF-16.
class ConsoleLines {
 public:
  virtual ~ConsoleLines() = default;
  // The next line, its CR LF included; an empty one at the end of the input.
  virtual Result<std::wstring> next_line() = 0;
};

// Each line converted to code page 932 as it arrives, then handed to the
// reads as a terminal hands out a typed line: at most the bytes a read asks
// for, the rest to the next read.
std::unique_ptr<ByteInput> console_reader_for(std::unique_ptr<ConsoleLines> lines);

// Code page 932 text as the console shows it, in UTF-16: a character that
// does not decode shows as one "?" for each cell it takes.
std::wstring screen_text(std::string_view cp932);

}  // namespace windload::os::windows
