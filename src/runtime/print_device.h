// The device behind the printer channel. A print job runs from the first
// bytes put after "PRN" is connected to the end of the job.
#pragma once

#include "runtime/byte_sink.h"

namespace windload {

class PrintDevice : public ByteSink {
 public:
  // The first bytes of a job start it; a job that cannot start is refused
  // (": WRITE") before anything is printed.
  void put(std::string_view bytes) override = 0;

  // Ends the open job, if there is one, which submits it; a job refused at
  // its close (": CLOSE") is over all the same.
  virtual void end_job() = 0;
};

}  // namespace windload
