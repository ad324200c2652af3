// Interruptions of the program: SIGINT, SIGTERM, SIGHUP and SIGQUIT on POSIX;
// on Windows Ctrl-C, Ctrl-Break and the console window closed.
// While a print job's child is watched, an interruption cancels the child's
// whole group and removes any new file not yet committed, and the program
// then ends by the interruption as it would have without a handler. One that
// was ignored when the program started stays ignored. A write to a file at
// its size limit fails instead of ending the program.
#pragma once

namespace windload::os {

class Interruptions {
 public:
  // A write to a pipe whose reader has gone: a failure the program reports,
  // or the end of the program, as for a filter in a shell pipeline.
  enum class BrokenPipe { Reported, Ends };

  explicit Interruptions(BrokenPipe broken_pipe);
  // Puts back the dispositions the program started with.
  ~Interruptions();
  Interruptions(const Interruptions&) = delete;
  Interruptions& operator=(const Interruptions&) = delete;
};

}  // namespace windload::os
