#include "os/windows/console.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "error_of.h"
#include "runtime/input_reader.h"

namespace windload::os::windows {
namespace {

// A console whose lines are given, as ReadConsoleW delivers them in line mode.
class TypedLines : public ConsoleLines {
 public:
  explicit TypedLines(std::vector<std::wstring> lines) : lines_(lines.begin(), lines.end()) {}

  Result<std::wstring> next_line() override {
    if (lines_.empty()) return std::wstring();
    std::wstring line = std::move(lines_.front());
    lines_.pop_front();
    return line;
  }

 private:
  std::deque<std::wstring> lines_;
};

std::unique_ptr<ByteInput> console_of(std::vector<std::wstring> lines) {
  return console_reader_for(std::make_unique<TypedLines>(std::move(lines)));
}

std::string read_of(ByteInput& input, std::size_t size) {
  std::string bytes(size, '\0');
  const ReadResult read = input.read_some(bytes.data(), size);
  EXPECT_TRUE(read);
  bytes.resize(read ? *read : 0);
  return bytes;
}

TEST(ConsoleReader, HandsOutALineAsATerminalDoesAtMostTheBytesAReadAsksFor) {
  const std::unique_ptr<ByteInput> input = console_of({L"12345\r\n", L"6\r\n"});
  EXPECT_EQ(read_of(*input, 3), "123");
  EXPECT_EQ(read_of(*input, 132), "45\r\n");
  EXPECT_EQ(read_of(*input, 132), "6\r\n");
  EXPECT_EQ(read_of(*input, 132), "");  // no line: the end of the input
}

struct ConversionCase {
  std::wstring typed;
  std::string bytes;
};

class ConversionCases : public testing::TestWithParam<ConversionCase> {};

// Code page 932 as the console delivers it, "?" for what the page lacks and
// never a look-alike ("ü" is no "u").
TEST_P(ConversionCases, GiveTheLineInCodePage932) {
  const std::unique_ptr<ByteInput> input = console_of({GetParam().typed});
  EXPECT_EQ(read_of(*input, 132), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Lines, ConversionCases,
                         testing::Values(ConversionCase{L"\u8a08\u7b97\uff65\r\n", "\x8c\x76\x8e\x5a\xa5\r\n"},
                                         ConversionCase{L"\u00fc\u20ac1\r\n", "??1\r\n"},
                                         ConversionCase{L"\u221e\r\n", "\x81\x87\r\n"}),
                         [](const testing::TestParamInfo<ConversionCase>& info) {
                           return "Line" + std::to_string(info.index);
                         });

// One successful read of a field, as a console read makes it.
std::string read_answer(InputReader& reader, int width) {
  EXPECT_TRUE(reader.next_line());
  std::string field = reader.take_field(width);
  reader.drop_line();
  return field;
}

TEST(ConsoleReader, CtrlZTypedAtTheEndOfALineIsTheEndOfInput) {
  const std::unique_ptr<ByteInput> input = console_of({L"1\x1a\r\n", L"2\r\n"});
  InputReader reader(*input, true);
  EXPECT_EQ(error_of(reader.next_line()), ErrorNumber::EndOfInput);
  EXPECT_EQ(read_answer(reader, 2), "2");
}

TEST(ConsoleReader, ALineOf132BytesWithoutItsLineEndIsRejectedWhole) {
  const std::unique_ptr<ByteInput> input = console_of({std::wstring(140, L'1') + L"\r\n", L"3\r\n"});
  InputReader reader(*input, true);
  EXPECT_EQ(error_of(reader.next_line()), ErrorNumber::LineTooLong);
  EXPECT_EQ(read_answer(reader, 2), "3");
}

TEST(ConsoleReader, ThePauseTakesTheLineWithoutItsCrLf) {
  const std::unique_ptr<ByteInput> input = console_of({L"dir /w\r\n"});
  InputReader reader(*input, true);
  const windload::Result<PauseLine, ErrorNumber> line = reader.read_pause_line();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, "dir /w");
}

struct ScreenCase {
  std::string cp932;
  std::wstring shown;
};

class ScreenCases : public testing::TestWithParam<ScreenCase> {};

// A character that does not decode shows as one "?" for each cell it takes:
// a pair that Windows' table lacks two, a lead byte without its trail one.
TEST_P(ScreenCases, ShowTheTextInUtf16) { EXPECT_EQ(screen_text(GetParam().cp932), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(Texts, ScreenCases,
                         testing::Values(ScreenCase{"\x8c\x76\x8e\x5a\xa5 \x1b[2J", L"\u8a08\u7b97\uff65 \x1b[2J"},
                                         ScreenCase{"\x81\x40|", L"\u3000|"},
                                         ScreenCase{"a\x85\x40" "b", L"a??b"},
                                         ScreenCase{"\x82\r\n", L"?\r\n"},
                                         ScreenCase{"\x80\xa0\xfd", L"???"}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                           return "Text" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace windload::os::windows
