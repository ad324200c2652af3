// What a child with its input on a pipe does the same way on every system.
#include "os/child.h"

namespace windload::os {

// The program keeps only the pipe's write end: the child's read end is its
// own once it has started.
Result<> PipedChild::start(const Command& command, ChildStreams streams, ChildRole role) {
  Result<Pipe> pipe = make_pipe();
  if (!pipe) return failed(pipe.error());
  streams.input = &pipe->read_end.stream();
  if (const Result<> started = child_.start(command, streams, role); !started) return started;
  input_ = std::move(pipe->write_end);
  role_ = role;
  return done;
}

void PipedChild::end_input() {
  if (role_ == ChildRole::PrintJob) child_.release();
  input_ = File();
}

ChildEnd PipedChild::wait() {
  end_input();
  return child_.wait();
}

}  // namespace windload::os
