// One print job: from the first record printed after "PRN" is connected to
// the close of the unit.
#pragma once

#include <string_view>

namespace windload {

class PrintJob {
 public:
  virtual ~PrintJob() = default;

  // The bytes of a complete record, passed on; a refusal raises Refusal
  // (": WRITE").
  virtual void put(std::string_view bytes) = 0;

  // The end of the job, which submits it; a job that does not make it raises
  // Refusal (": CLOSE"). Called once; the job is over either way.
  virtual void finish() = 0;
};

}  // namespace windload
