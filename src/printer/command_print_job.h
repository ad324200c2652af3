// A print job piped to a print command run by the system's shell, started
// when the job starts, its input closed and the command waited for when it
// ends.
#pragma once

#include <string>

#include "os/child.h"
#include "printer/print_job.h"

namespace windload {

class CommandPrintJob : public PrintJob {
 public:
  // The command runs in a group of its own, so that a cancelled job reaches
  // the whole pipeline.
  explicit CommandPrintJob(std::string command);

  void put(std::string_view bytes) override;
  // A command that exits with a status other than 0, or is ended by a
  // signal, did not take the job.
  void finish() override;

 private:
  std::string describe() const;

  std::string command_;
  os::PipedChild command_process_;
};

}  // namespace windload
