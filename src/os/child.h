// Child processes: the pause's command, a print command, the line-printer
// renderer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/file.h"
#include "os/stream.h"
#include "os/system_error.h"

namespace windload::os {

struct Command {
  std::string program;
  bool search_path = false;  // the program is a name looked up along PATH
  std::vector<std::string> arguments;  // the child's own name first
};

// A print command given as one line, as its setting holds it: the system's
// command interpreter runs it.
Command shell_command(const std::string& line);

// The streams a child starts with; none given, the program's own.
struct ChildStreams {
  const Stream* input = nullptr;
  const Stream* output = nullptr;
  const Stream* error = nullptr;
};

enum class ChildRole {
  Helper,  // waited for, never cancelled
  // Started in a group of its own that an interruption cancels whole, from
  // the moment it starts until it is released or has ended. It may write to
  // the terminal; a read from it fails at once. The end of a print job's
  // input submits the job; the renderer's submits nothing, so the renderer
  // stays cancellable until it has ended.
  PrintJob,
  Renderer,
};

// How a child ended.
struct ChildEnd {
  bool succeeded = false;   // exit status 0
  std::string description;  // "exited with status 1", "was killed by signal 9"
};

class Child {
 public:
  Result<> start(const Command& command, const ChildStreams& streams, ChildRole role);
  // No interruption cancels it from now on: the end of a print job's input
  // submits the job, which must then be left to finish.
  void release();
  // Waits for the end. A print job not yet released stays cancellable until
  // it has ended.
  ChildEnd wait();

 private:
  std::intptr_t process_ = -1;
  bool watched_ = false;
};

// A child that reads what the program writes to its standard input, a pipe
// of the program's: a print command, lp, windload-pdf. It is finished in the
// one order that keeps an interruption from reaching a job that the end of
// its input has submitted: a print job released, its input closed, then
// waited for.
class PipedChild {
 public:
  // `streams` give its output and its error; its input is the pipe.
  Result<> start(const Command& command, ChildStreams streams, ChildRole role);
  Result<> write(std::string_view bytes) const { return input_.stream().write_all(bytes); }
  // The end of its input.
  void end_input();
  // Waits for the end, its input ended first if it was not.
  ChildEnd wait();

 private:
  File input_;
  Child child_;
  ChildRole role_ = ChildRole::Helper;
};

// The pause's command, `line` in code page 932 as the pause read it: run by
// the interpreter that COMSPEC names, else by the system's own (on POSIX
// command.com along PATH, then the shell; on Windows cmd.exe); waited for,
// its status ignored. While it runs, the keyboard's interruptions reach the
// command alone.
void run_command_line(const std::string& line);

}  // namespace windload::os
