#include "runtime/input.h"

#include "convert/int_conversion.h"
#include "convert/real_conversion.h"
#include "runtime/fatal_error.h"
#include "runtime/records.h"
#include "runtime/run_context.h"

namespace windload {

namespace {

FatalError read_error(const RunContext& run, ErrorNumber error) {
  return {.number = error, .statement = Statement::Read, .device = run.console_channel.device(), .cause = {}};
}

// Whether a rejected read goes back to its dialogue or ends the run.
enum class Recovery { Recovers, Ends };

// One read. On one terminal the console's line is taken over by the typed
// answer; with input and output apart the read leaves the console alone, and
// the next read begins right after a rejected field.
template <typename T, typename Convert>
std::optional<T> read_field(RunContext& run, int width, Recovery recovery, Convert convert) {
  if (run.one_terminal) {
    run.console_channel.begin_read();
    run.input.drop_unread();
  }
  const LineRead read = run.input.next_line();
  if (!read && run.input.input_is_dead(read.error())) throw read_error(run, read.error());
  const Conversion<T> converted = read ? convert(run.input.take_field(width)) : failed(read.error());
  if (converted) {
    run.input.drop_line();
    if (run.one_terminal) run.console_channel.end_read();
    return *converted;
  }
  if (recovery == Recovery::Ends) throw read_error(run, converted.error());
  if (run.one_terminal) run.input.drop_unread();
  return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> read_int_field(RunContext& run, int width) {
  return read_field<std::int32_t>(run, width, Recovery::Recovers, convert_int_field);
}

std::optional<float> read_real_field(RunContext& run, int width) {
  return read_field<float>(run, width, Recovery::Recovers, convert_real_field);
}

float read_real_field_without_recovery(RunContext& run, int width) {
  return *read_field<float>(run, width, Recovery::Ends, convert_real_field);
}

void show_input_error(RunContext& run) { write_plain_line(run, console, {kInputErrorMessage}); }

}  // namespace windload
