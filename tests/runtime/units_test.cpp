/*
 * Checks where the output of the printer and screen units goes as devices are connected and
 * closed, and what becomes of a print job when the device refuses. Each test drives a fresh
 * FakeRun through open_device, write_plain_line and close_unit or close_connected_units, then
 * reads the bytes and job ends its fake console and printer recorded. A line's end is owed until
 * the next line or a close pays it, so the expected bytes depend on the order of the calls.
 */
#include "runtime/units.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "case_names.h"
#include "fake_devices.h"
#include "runtime/records.h"

namespace windload {
namespace {

TEST(Units, ThePrinterUnitReachesTheConsoleUntilPrnIsConnected) {
  FakeRun fake;
  write_plain_line(fake.run, kPrinter, {"a"});
  // Case and the blanks around the name do not matter: each spelling must select the printer's own
  // channel, compared by address.
  for (const char* name : {"PRN", " prn ", "Prn"}) {
    open_device(fake.run, kPrinter, name);
    EXPECT_EQ(&channel_for(fake.run, kPrinter), &fake.run.printer_channel) << name;
    close_unit(fake.run, kPrinter);
  }
  open_device(fake.run, kPrinter, "PRN");
  write_plain_line(fake.run, kPrinter, {"b"});
  write_plain_line(fake.run, kScreen, {"c"});
  close_unit(fake.run, kPrinter);
  write_plain_line(fake.run, kPrinter, {"d"});
  // The line end after "a" is sent when "c" follows, and the one after "c" when "d" does; "d"
  // still owes its own. "b" went to the job, whose close paid its line end.
  EXPECT_EQ(fake.console.bytes(), "a\r\nc\r\nd");
  EXPECT_EQ(fake.printer.jobs, std::vector<std::string>{"b\r\n"});
}

// Connecting the printer again keeps its open line and its job; "CON"
// instead ends the job, and the unit reaches the console again.
TEST(Units, ReconnectingKeepsTheJobAndConEndsIt) {
  FakeRun fake;
  open_device(fake.run, kPrinter, "PRN");
  write_plain_line(fake.run, kPrinter, {"a"});
  open_device(fake.run, kPrinter, " PRN");
  write_plain_line(fake.run, kPrinter, {"b"});
  EXPECT_EQ(fake.printer.ends, 0);
  open_device(fake.run, kPrinter, "CON");
  EXPECT_EQ(fake.printer.jobs, std::vector<std::string>{"a\r\nb\r\n"});
  EXPECT_EQ(fake.printer.ends, 1);
  EXPECT_EQ(&channel_for(fake.run, kPrinter), &fake.run.console_channel);
}

TEST(Units, ClosingTheConsoleUnitEndsItsLineAndConnectsNothing) {
  FakeRun fake;
  write_plain_line(fake.run, kScreen, {"a"});
  close_unit(fake.run, kScreen);
  EXPECT_EQ(fake.console.bytes(), "a\r\n");
  EXPECT_EQ(fake.run.last_statement, Statement::Close);
  EXPECT_EQ(fake.printer.ends, 0);
}

TEST(Units, AJobRefusedAtItsCloseIsOverAndReportedOnPrn) {
  FakeRun fake;
  fake.printer.refuses_close = true;
  open_device(fake.run, kPrinter, "PRN");
  write_plain_line(fake.run, kPrinter, {"a"});
  const std::optional<FatalError> error = fatal_error_of([&] { close_unit(fake.run, kPrinter); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->statement, Statement::Close);
  EXPECT_EQ(error->device, "PRN");
  EXPECT_EQ(error->cause, "the job was lost");
  // The unit is disconnected: the end of the run does not end the job again.
  EXPECT_FALSE(fake.run.printer_unit);
  EXPECT_FALSE(fatal_error_of([&] { close_connected_units(fake.run); }));
  // Still 1: the refused close already counted as the job's end.
  EXPECT_EQ(fake.printer.ends, 1);
}

struct EndOfRunCase {
  const char* name;
  bool refuses_line_end;
  bool refuses_close;
  // The statement the error must name, or nullopt when the end of the run must raise none.
  std::optional<Statement> raised;
};

class EndOfRunCases : public testing::TestWithParam<EndOfRunCase> {};

// The end of the run ends the print job even when the line end owed before it
// is refused; the first refusal is the one raised.
TEST_P(EndOfRunCases, EndTheJobAndRaiseTheFirstRefusal) {
  FakeRun fake;
  fake.printer.refuses_close = GetParam().refuses_close;
  open_device(fake.run, kPrinter, "PRN");
  write_plain_line(fake.run, kPrinter, {"a"});
  // Set only after "a" is written, so that the refusal meets the line end still owed and not the
  // line itself.
  fake.printer.refuses_writes = GetParam().refuses_line_end;
  const std::optional<FatalError> error = fatal_error_of([&] { close_connected_units(fake.run); });
  EXPECT_EQ(fake.printer.ends, 1);
  EXPECT_FALSE(fake.run.printer_unit);
  // Fatal on a mismatch, because the optionals are dereferenced below; the row without a refusal
  // returns before that.
  ASSERT_EQ(error.has_value(), GetParam().raised.has_value());
  if (!error) return;
  EXPECT_EQ(error->statement, *GetParam().raised);
  EXPECT_EQ(error->device, "PRN");
}

// An owed line end that is refused counts as Write, a refused job end as Close. With both refused
// the line end comes first, so Write is raised.
INSTANTIATE_TEST_SUITE_P(
    Refusals, EndOfRunCases,
    testing::Values(EndOfRunCase{"NoneRefused", false, false, std::nullopt},
                    EndOfRunCase{"LineEndRefused", true, false, Statement::Write},
                    EndOfRunCase{"CloseRefused", false, true, Statement::Close},
                    EndOfRunCase{"BothRefused", true, true, Statement::Write}),
    kCaseName);

TEST(Units, TheEndOfARunWithoutAConnectionTouchesNoDevice) {
  FakeRun fake;
  EXPECT_FALSE(fatal_error_of([&] { close_connected_units(fake.run); }));
  EXPECT_EQ(fake.printer.ends, 0);
  // No line was written, so none owes an end and the console must receive nothing at all.
  EXPECT_TRUE(fake.console.pieces.empty());
}

}  // namespace
}  // namespace windload
