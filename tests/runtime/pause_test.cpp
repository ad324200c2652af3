#include "runtime/pause.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "fake_devices.h"
#include "runtime/records.h"
#include "runtime/units.h"

namespace windload {
namespace {

constexpr std::string_view kPause = "Pause - Please enter a blank line (to continue) or a DOS command.\r\n";

TEST(Pause, ItsMessageFollowsTheOwedLineAndABlankLineGoesOn) {
  FakeRun fake({" \t\n", "7\n"});
  write_plain_line(fake.run, kScreen, {"x"});
  pause_prompt(fake.run);
  EXPECT_EQ(fake.console.bytes(), "x\r\n" + std::string(kPause));
  // The pause took its own line only.
  ASSERT_TRUE(fake.run.input.next_line());
  EXPECT_EQ(fake.run.input.take_field(2), "7");
}

// A command cut short is not run: the run goes on with the next line.
TEST(Pause, ACommandCutShortIsNotRun) {
  FakeRun fake({std::string(128, 'x') + "y\n", "7\n"});
  EXPECT_EQ(standard_error_of([&] { pause_prompt(fake.run); }),
            "windload: pause: a command longer than 128 bytes is not run\n");
  ASSERT_TRUE(fake.run.input.next_line());
  EXPECT_EQ(fake.run.input.take_field(2), "7");
}

// A file or pipe that has ended cannot answer the pause: the fatal error
// names the statement before it on the console.
TEST(Pause, TheEndOfAFileIsFatalAndNamesTheLastStatement) {
  for (const bool closed_before : {false, true}) {
    FakeRun fake;
    if (closed_before) close_unit(fake.run, kScreen);
    const std::optional<FatalError> error = fatal_error_of([&] { pause_prompt(fake.run); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, ErrorNumber::EndOfInput);
    EXPECT_EQ(error->statement, closed_before ? Statement::Close : Statement::Write);
    EXPECT_EQ(error->device, "CON");
  }
}

}  // namespace
}  // namespace windload
