#include "runtime/units.h"

#include <optional>

#include "runtime/fatal_error.h"
#include "runtime/run_context.h"
#include "text/ascii.h"

namespace windload {

namespace {

bool names_printer(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return upper_case(name) == "PRN";
}

// The unit is disconnected before the job is ended, so that a job refused at
// its close is not closed or waited for again.
void end_print_job(RunContext& run) {
  run.printer_unit.reset();
  on_device(run.printer_channel.device(), [&] { run.print_device.end_job(); });
}

void close_printer(RunContext& run) {
  run.printer_channel.close_line();
  end_print_job(run);
}

}  // namespace

void open_device(RunContext& run, Unit unit, std::string_view name) {
  const bool to_printer = names_printer(name);
  if (run.printer_unit == unit) {
    if (to_printer) return;
    close_printer(run);
  }
  if (!to_printer) return;  // "CON": the unit is the console itself
  run.printer_unit = unit;
  run.printer_channel.start_connection();
}

void close_unit(RunContext& run, Unit unit) {
  run.last_statement = Statement::Close;
  if (run.printer_unit == unit) {
    close_printer(run);
  } else {
    run.console_channel.close_line();
  }
}

void close_connected_units(RunContext& run) {
  if (!run.printer_unit) return;
  std::optional<FatalError> refused;
  try {
    run.printer_channel.close_line();
  } catch (const FatalError& error) {
    refused = error;
  }
  try {
    end_print_job(run);
  } catch (const FatalError&) {
    if (!refused) throw;
  }
  if (refused) throw *refused;
}

}  // namespace windload
