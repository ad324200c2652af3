#include "printer/command_print_job.h"

#include <string>

#include <gtest/gtest.h>

#include "os/interruptions.h"
#include "os/scratch_directory.h"
#include "runtime/fatal_error.h"

namespace windload {
namespace {

// The refusal that `step` raises.
template <typename Step>
Refusal refusal_of(Step&& step) {
  try {
    step();
  } catch (const Refusal& refusal) {
    return refusal;
  }
  ADD_FAILURE() << "nothing refused";
  return {};
}

// The same command line in both systems' shells: a job that succeeds.
TEST(CommandPrintJob, TheCommandRunsInTheSystemsShell) {
  const os::ScratchDirectory scratch;
  const std::string path = scratch.path("ran.txt");
  CommandPrintJob job("echo ran> \"" + path + "\"");
  job.finish();
  std::string ran = os::ScratchDirectory::contents(path);
  std::erase(ran, '\r');
  EXPECT_EQ(ran, "ran\n");
}

TEST(CommandPrintJob, ACommandThatFailsRefusesTheClose) {
  CommandPrintJob job("exit 3");
  const Refusal refusal = refusal_of([&] { job.finish(); });
  EXPECT_EQ(refusal.statement, Statement::Close);
  EXPECT_EQ(refusal.number, ErrorNumber::WriteRefused);
  EXPECT_EQ(refusal.cause, "print command \"exit 3\" exited with status 3");
}

// A command gone before it read its job refuses the write that meets it gone.
// The broken pipe is reported as the program reports it, not the end.
TEST(CommandPrintJob, ACommandThatStopsReadingRefusesTheWrite) {
  const os::Interruptions interruptions(os::Interruptions::BrokenPipe::Reported);
  CommandPrintJob job("exit 0");
  const std::string page(1 << 16, 'x');
  const Refusal refusal = refusal_of([&] {
    for (;;) job.put(page);
  });
  EXPECT_EQ(refusal.statement, Statement::Write);
  EXPECT_EQ(refusal.cause, "print command \"exit 0\" stopped reading its job");
}

}  // namespace
}  // namespace windload
