// A failure that ends the run: raised where it is found, reported once where
// the run ends.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "convert/error_number.h"
#include "os/system_error.h"

namespace windload {

// The statement a fatal error report names.
enum class Statement { Read, Write, Close };

// A device's refusal of a write or a close. The device does not name itself:
// the channel that reaches it does, when the refusal becomes a FatalError.
struct Refusal {
  ErrorNumber number;
  Statement statement;
  std::string cause;  // for the printer: one line in plain English
};

// F6422 for a full device, F6421 for any other failure.
Refusal refused_write(const os::SystemError& error, std::string cause = {});
Refusal refused_close(const os::SystemError& error, std::string cause);
// F6421 for a refusal with no system failure behind it, such as a print
// command that exits with a status other than 0.
Refusal refused(Statement statement, std::string cause);

struct FatalError {
  ErrorNumber number;
  Statement statement;
  std::string_view device;  // "CON" or "PRN"
  std::string cause;
};

// Runs `step` on `device` ("CON" or "PRN"): the one place where a device's
// refusal becomes the fatal error that names the device. Always inline, so
// that around a table's write of a record it costs nothing; the name is taken
// by reference, read only when a refusal comes, so that no copy of it is kept
// across the step.
template <typename Step>
[[gnu::always_inline]] inline void on_device(const std::string_view& device, Step&& step) {
  try {
    step();
  } catch (Refusal& refusal) {
    throw FatalError{.number = refusal.number, .statement = refusal.statement, .device = device,
                     .cause = std::move(refusal.cause)};
  }
}

// The bytes of the report on the standard error stream: for the printer the
// cause line first, then the report with its own line ends.
std::string fatal_report(const FatalError& error);

}  // namespace windload
