// The printer "PRN": a file, a device, or a print command, from WINDLOAD_PRINTER.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "console/byte_sink.h"

namespace windload {

// One print job runs from the first bytes put after the printer is connected
// to finish(): a file target is opened for appending, a "|COMMAND" target is
// started as /bin/sh -c COMMAND with the job on its standard input.
class PrinterTarget : public ByteSink {
 public:
  // `setting` is WINDLOAD_PRINTER: empty for PRN.TXT in the working directory,
  // a path, or "|COMMAND".
  explicit PrinterTarget(std::string setting);
  ~PrinterTarget() override = default;
  PrinterTarget(const PrinterTarget&) = delete;
  PrinterTarget& operator=(const PrinterTarget&) = delete;

  int put(std::string_view bytes) override;

  // Ends the job: the file is closed, or the command's input is closed and the
  // command waited for.
  void finish();

 private:
  int start_job();
  int start_command(const std::string& command);

  std::string setting_;
  int fd_ = -1;
  pid_t command_ = -1;
};

}  // namespace windload
