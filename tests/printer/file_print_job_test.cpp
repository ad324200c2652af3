/*
 * Jobs printed to a plain file: successive jobs on one path add to what is there, and a path that
 * cannot be opened is refused by the constructor, before a byte is put.
 */
#include "printer/file_print_job.h"

#include <gtest/gtest.h>

#include "os/scratch_directory.h"
#include "refusal_of.h"
#include "runtime/fatal_error.h"

namespace windload {
namespace {

TEST(FilePrintJob, EachJobIsAppendedToTheFile) {
  const os::ScratchDirectory scratch;
  const std::string path = scratch.path("printed.txt");
  for (const char* job : {"a\r\n", "b\r\n"}) {
    FilePrintJob file(path);
    file.put(job);
    file.finish();
  }
  EXPECT_EQ(os::ScratchDirectory::contents(path), "a\r\nb\r\n");
}

TEST(FilePrintJob, AFileThatCannotBeOpenedRefusesTheJobAtItsStart) {
  const os::ScratchDirectory scratch;
  const std::string path = scratch.path("missing/printed.txt");
  // No step here makes the directory "missing", so opening a file inside it fails.
  const Refusal refusal = refusal_of([&] { FilePrintJob file(path); });
  EXPECT_EQ(refusal.statement, Statement::Write);
  EXPECT_EQ(refusal.number, ErrorNumber::WriteRefused);
  EXPECT_TRUE(refusal.cause.starts_with(path + ": ")) << refusal.cause;
}

}  // namespace
}  // namespace windload
