#include "os/child.h"

#include <string>

#include <gtest/gtest.h>

#include "os/file.h"
#include "os/program.h"

namespace windload::os {
namespace {

// The system's cmd.exe, as the program takes it when COMSPEC names none.
std::string system_cmd() {
  const Command command = shell_command("");
  return command.program;
}

Command cmd(const std::string& line) { return {system_cmd(), false, {system_cmd(), "/s", "/c", "\"" + line + "\""}}; }

struct EndCase {
  const char* line;
  bool succeeded;
  const char* description;
};

class EndCases : public testing::TestWithParam<EndCase> {};

// An exit code of Windows' own, such as Ctrl-C's, in the hexadecimal that
// Windows writes it in.
TEST_P(EndCases, SayHowTheChildEnded) {
  Child child;
  ASSERT_TRUE(child.start(cmd(GetParam().line), {}, ChildRole::Helper));
  const ChildEnd end = child.wait();
  EXPECT_EQ(end.succeeded, GetParam().succeeded);
  EXPECT_EQ(end.description, GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndCases,
                         testing::Values(EndCase{"exit 0", true, "exited with status 0"},
                                         EndCase{"exit 3", false, "exited with status 3"},
                                         EndCase{"exit -1073741510", false, "exited with status 0xC000013A"}),
                         [](const testing::TestParamInfo<EndCase>& info) { return "Exit" + std::to_string(info.index); });

TEST(Child, AProgramThatCannotStartIsAFailureOfTheStart) {
  Child child;
  const Result<> started = child.start({"C:\\no\\such\\program.exe", false, {"program"}}, {}, ChildRole::Helper);
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error().code, 3);  // ERROR_PATH_NOT_FOUND
}

// The tests' command tool, built beside this program's directory.
std::string command_tool() { return path_in(path_in(program_directory(), "windows"), "command_tool.exe"); }

// What `command` writes with `input` on its standard input, and how it ended;
// the child inherits the pipes' ends it is given and no other, so it sees the
// end of its input once the program has closed its own.
std::string output_of(const Command& command, const std::string& input, ChildRole role) {
  Pipe in = make_pipe().value();
  Pipe out = make_pipe().value();
  Child child;
  EXPECT_TRUE(child.start(command, {.input = &in.read_end.stream(), .output = &out.write_end.stream()}, role));
  in.read_end = File();
  out.write_end = File();
  EXPECT_TRUE(in.write_end.stream().write_all(input));
  in.write_end = File();
  const Result<std::string> text = out.read_end.stream().read_all();
  EXPECT_TRUE(child.wait().succeeded);
  return text.value();
}

TEST(Child, TakesTheStreamsItIsGivenAsAHelperOrAPrintJob) {
  const std::string job = "\r\n\x8c\x76\x8e\x5a\f\b \r";
  for (const ChildRole role : {ChildRole::Helper, ChildRole::PrintJob}) {
    EXPECT_EQ(output_of({command_tool(), false, {command_tool(), "cat"}}, job, role), job);
  }
}

// The interpreter's line as typed: cmd.exe with /s takes the quotes of its
// own too.
TEST(Child, APrintCommandRunsItsLineAsTyped) {
  EXPECT_EQ(output_of(shell_command("echo \"a  b\"& echo c"), "", ChildRole::PrintJob), "\"a  b\"\r\nc\r\n");
}

}  // namespace
}  // namespace windload::os
