#include "runtime/records.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "case_names.h"
#include "fake_devices.h"
#include "runtime/units.h"

namespace windload {
namespace {

struct PlainLineCase {
  const char* name;
  std::vector<std::string> texts;
  std::string bytes;
};

class PlainLineCases : public testing::TestWithParam<PlainLineCase> {};

// A plain line holds 79 bytes after its blank; a longer one goes on in
// records of its own, each with a blank of its own before its bytes. One
// that fills its 79 bytes goes on in an empty record.
TEST_P(PlainLineCases, BreakAfter79Bytes) {
  FakeRun fake;
  std::vector<std::string_view> texts(GetParam().texts.begin(), GetParam().texts.end());
  switch (texts.size()) {
    case 0: write_plain_line(fake.run, kScreen); break;
    case 1: write_plain_line(fake.run, kScreen, {texts[0]}); break;
    default: write_plain_line(fake.run, kScreen, {texts[0], texts[1]}); break;
  }
  EXPECT_EQ(fake.console.bytes(), GetParam().bytes);
}

const std::string k79(79, 'a');

INSTANTIATE_TEST_SUITE_P(
    Lengths, PlainLineCases,
    testing::Values(PlainLineCase{"Empty", {}, ""},
                    PlainLineCase{"TwoTexts", {"ab", "cd"}, "abcd"},
                    PlainLineCase{"Exactly79", {k79}, k79 + "\r\n"},
                    PlainLineCase{"Seventyeight", {k79.substr(1)}, k79.substr(1)},
                    PlainLineCase{"Eighty", {k79 + "b"}, k79 + "\r\nb"},
                    PlainLineCase{"SecondTextOverTheEdge", {k79.substr(1), "bc"}, k79.substr(1) + "b\r\nc"},
                    PlainLineCase{"TwoFullRecords", {k79 + k79}, k79 + "\r\n" + k79 + "\r\n"}),
    kCaseName);

// A layout's fields take the values in order. A prompt leaves its line to
// what follows, which is written as text on it, carriage control and all.
TEST(Records, ALayoutFillsItsFieldsAndAPromptLeavesItsLineOpen) {
  FakeRun fake;
  constexpr LayoutItem kValues[] = {Text(" q="), RealField(6, 1), RecordBreak, Text(" r="), RealField(6, 1)};
  const std::array<float, 2> values{12.34f, -3.0f};
  write_records(fake.run, kScreen, kValues, values);
  constexpr auto kPrompt = prompt_line("?");
  write_records(fake.run, kScreen, kPrompt);
  EXPECT_EQ(fake.run.console_channel.state(), LineState::LineContinued);
  write_plain_line(fake.run, kScreen, {"7"});
  EXPECT_EQ(fake.console.bytes(), "q=  12.3\r\nr=  -3.0\r\n? 7");
  EXPECT_EQ(fake.run.last_statement, Statement::Write);
}

TEST(Records, AStatementOnThePrinterUnitGoesToTheJobWhilePrnIsConnected) {
  FakeRun fake;
  open_device(fake.run, kPrinter, "PRN");
  constexpr LayoutItem kLine[] = {Text("0"), Text("x")};
  write_records(fake.run, kPrinter, kLine);
  close_unit(fake.run, kPrinter);
  clear_screen(fake.run);
  EXPECT_EQ(fake.printer.jobs, std::vector<std::string>{"\r\nx\r\n"});
  EXPECT_EQ(fake.console.bytes(), "\x1b[2J");
}

}  // namespace
}  // namespace windload
