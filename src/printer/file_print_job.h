// A print job to a file or device, appended to.
#pragma once

#include <string>

#include "os/file.h"
#include "printer/print_job.h"

namespace windload {

class FilePrintJob : public PrintJob {
 public:
  // Opens `path`, created when it does not exist. A FIFO with no reader, or
  // a device that is not ready, is refused at once instead of hanging.
  explicit FilePrintJob(std::string path);

  void put(std::string_view bytes) override;
  // The bytes reach the device before the job counts as done.
  void finish() override;

 private:
  std::string cause(const os::SystemError& error) const;

  std::string path_;
  os::File file_;
};

}  // namespace windload
