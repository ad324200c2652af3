#include "runtime/run.h"

#include <string>

#include <gtest/gtest.h>

#include "fake_devices.h"
#include "runtime/records.h"
#include "runtime/units.h"

namespace windload {
namespace {

constexpr std::string_view kStop = "Stop - Program terminated.\r\n";

// The run's exit status and what it wrote on the standard error stream,
// without CRs.
struct Ending {
  int status;
  std::string report;
};

Ending run_on(FakeRun& fake, Dialogue dialogue) {
  int status = -1;
  std::string report = standard_error_of([&] { status = run_to_its_end(fake.run, dialogue); });
  return {status, std::move(report)};
}

void print_and_stop(RunContext& run) {
  open_device(run, kPrinter, "PRN");
  write_plain_line(run, kPrinter, {"q"});
  write_plain_line(run, kScreen, {"s"});
  stop_program(run);
}

// The stop message is a line outside the records: the line end the last
// record owes is still owed when the run ends.
TEST(Run, TheStopLeavesTheOwedLineEndToTheEndOfTheRun) {
  FakeRun fake;
  const Ending ending = run_on(fake, print_and_stop);
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(ending.report, "");
  EXPECT_EQ(fake.console.bytes(), "s\r\n" + std::string(kStop) + "\r\n");
  EXPECT_EQ(fake.printer.jobs, std::vector<std::string>{"q\r\n"});
  EXPECT_EQ(fake.printer.ends, 1);
}

void print_then_fail(RunContext& run) {
  open_device(run, kPrinter, "PRN");
  write_plain_line(run, kPrinter, {"q"});
  write_plain_line(run, kScreen, {"s"});
  throw FatalError{.number = ErrorNumber::EndOfInput, .statement = Statement::Read, .device = "CON", .cause = {}};
}

// After the first fatal error the closing goes on: the print job is ended
// and the console's line too, and a second failure is not reported.
TEST(Run, TheFirstFatalErrorIsReportedOnceAndTheClosingGoesOn) {
  for (const bool close_refused : {false, true}) {
    FakeRun fake;
    fake.printer.refuses_close = close_refused;
    const Ending ending = run_on(fake, print_then_fail);
    EXPECT_EQ(ending.status, 1);
    EXPECT_EQ(ending.report, without_cr(fatal_report({.number = ErrorNumber::EndOfInput, .statement = Statement::Read,
                                           .device = "CON", .cause = {}})));
    EXPECT_EQ(fake.printer.ends, 1);
    EXPECT_EQ(fake.console.bytes(), "s\r\n");
  }
}

void print_only(RunContext& run) {
  open_device(run, kPrinter, "PRN");
  write_plain_line(run, kPrinter, {"q"});
}

TEST(Run, ARefusalAtTheEndOfTheRunIsItsFatalError) {
  FakeRun fake;
  fake.printer.refuses_close = true;
  const Ending ending = run_on(fake, print_only);
  EXPECT_EQ(ending.status, 1);
  EXPECT_EQ(ending.report, without_cr(fatal_report({.number = ErrorNumber::WriteRefused, .statement = Statement::Close,
                                         .device = "PRN", .cause = "the job was lost"})));
}

}  // namespace
}  // namespace windload
