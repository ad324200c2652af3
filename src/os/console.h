// The console: the standard streams as the dialogue uses them, and the screen
// of a terminal.
#pragma once

#include <memory>
#include <string_view>

#include "os/stream.h"

namespace windload::os {

struct StandardStreamKinds {
  bool input_is_terminal;
  bool output_is_terminal;
};

// Takes the standard streams for the run and tells which are terminals. A
// closed one keeps its number, with the null device open the wrong way
// round: its reads or writes fail as on a closed one, and no file the
// program opens, such as the printer, takes its place.
StandardStreamKinds take_standard_streams();

// The standard input. On a terminal a read gives one typed line, and a
// terminal that has hung up fails its reads instead of ending them.
std::unique_ptr<ByteInput> standard_input_reader(bool terminal);

// The screen of the terminal on the standard output: code page 932 text
// shown in the terminal's own character set, a character that set lacks as
// one "?" for each cell it takes.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual Result<> show(std::string_view cp932) = 0;
};
std::unique_ptr<Screen> terminal_screen();

// A message of the program's on the standard error: a report, a cause line.
// The names in it (paths, settings) are as the system gave them, and the
// message goes out as the standard error takes text; nothing can be done
// about one it refuses.
void write_message(std::string_view text);

}  // namespace windload::os
