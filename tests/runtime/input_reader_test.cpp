#include "runtime/input_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"
#include "error_of.h"
#include "os/posix/console.h"

namespace windload {
namespace {

// The reader on the read end of a pipe that holds `bytes`; a file or pipe
// delivers up to 132 bytes a read. With `open_for_more`, the write end stays
// open for a test that types line by line.
class PipeInput {
 public:
  explicit PipeInput(std::string_view bytes, bool terminal = false, bool open_for_more = false) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    read_end_ = ends[0];
    write_end_ = ends[1];
    type(bytes);
    if (!open_for_more) hang_up();
    input_ = os::posix::input_reader_for(os::Stream(read_end_), terminal);
    reader_.emplace(*input_, terminal);
  }
  ~PipeInput() {
    hang_up();
    ::close(read_end_);
  }

  void type(std::string_view bytes) { EXPECT_EQ(::write(write_end_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void hang_up() {
    if (write_end_ >= 0) ::close(write_end_);
    write_end_ = -1;
  }
  InputReader& reader() { return *reader_; }

 private:
  int read_end_ = -1;
  int write_end_ = -1;
  std::unique_ptr<os::ByteInput> input_;
  std::optional<InputReader> reader_;
};

// One successful read of a field, as a console read makes it: the line, the
// field, the rest of the line dropped.
std::string read_answer(InputReader& reader, int width) {
  EXPECT_TRUE(reader.next_line());
  std::string field = reader.take_field(width);
  reader.drop_line();
  return field;
}

struct FieldCase {
  const char* name;
  std::string input;
  int width;
  std::vector<std::string> fields;  // the answers read one after the other
};

class FieldCases : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldCases, TakeTheirColumnsAndDropTheRestOfTheLine) {
  PipeInput input(GetParam().input);
  for (const std::string& expected : GetParam().fields) {
    EXPECT_EQ(read_answer(input.reader(), GetParam().width), expected) << GetParam().input;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FieldCases,
    testing::Values(
        FieldCase{"TwoColumns", "7\n12\n123\n  7\n\n", 2, {"7", "12", "12", "", ""}},
        FieldCase{"BlanksTabsAndComma", "1 2\n3,x\n\t4\n", 4, {"12", "3", "4"}},
        // CR ends a field, as LF does; a last line without its LF is whole.
        FieldCase{"CrAndLastLineWithoutLf", "5\r\n6", 2, {"5", "6"}},
        // Ctrl-Z and NUL at the very end of a read are not input.
        FieldCase{"CtrlZAtTheEnd", "8\n\x1a\x1a", 2, {"8"}},
        FieldCase{"NulAtTheEnd", std::string("9\n\0", 3), 2, {"9"}},
        // A line longer than a read: its rest is dropped into the next reads,
        // and the next answer comes from the line after it.
        FieldCase{"LineLongerThanARead", "30" + std::string(200, 'x') + "\n45\n", 10, {"30" + std::string(8, 'x'), "45"}},
        // A field cut by the end of a 132-byte read goes on into the next;
        // so does the dropping of the rest of a line.
        FieldCase{"ReadEndsAfter125Bytes", std::string(125, '1') + "\n" + "123456789\n", 10, {"1111111111", "123456789"}},
        FieldCase{"ReadEndsAfter128Bytes", std::string(128, '1') + "\n" + "123456789\n", 10, {"1111111111", "123456789"}},
        FieldCase{"ReadEndsAfter131Bytes", std::string(131, '1') + "\n" + "123456789\n", 10, {"1111111111", "123456789"}},
        FieldCase{"ReadEndsAfter132Bytes", std::string(132, '1') + "\n" + "123456789\n", 10, {"1111111111", "123456789"}}),
    kCaseName);

TEST(InputReader, ARejectedFieldLeavesTheRestOfTheLineForTheNextRead) {
  PipeInput input("ab\n1\n");
  ASSERT_TRUE(input.reader().next_line());
  EXPECT_EQ(input.reader().take_field(2), "ab");  // rejected: nothing dropped
  EXPECT_EQ(read_answer(input.reader(), 2), "");  // the empty rest of "ab"
  EXPECT_EQ(read_answer(input.reader(), 2), "1");
}

TEST(InputReader, CtrlZThirdFromTheEndOfARead) {
  PipeInput input("1\x1a\r\n");
  EXPECT_EQ(error_of(input.reader().next_line()), ErrorNumber::EndOfInput);
}

TEST(InputReader, TheSecondReadInARowWithoutInputIsTheEndOfAFile) {
  PipeInput input("");
  ASSERT_EQ(error_of(input.reader().next_line()), ErrorNumber::EndOfInput);
  EXPECT_FALSE(input.reader().input_is_dead(ErrorNumber::EndOfInput));
  ASSERT_EQ(error_of(input.reader().next_line()), ErrorNumber::EndOfInput);
  EXPECT_TRUE(input.reader().input_is_dead(ErrorNumber::EndOfInput));
}

// What a file answers does not depend on where its 132-byte pieces end: an
// end of input met while a read finishes its line is not the first of two.
TEST(InputReader, AnEndOfInputWhileFinishingALineDoesNotCount) {
  PipeInput input(std::string(131, ' ') + "7");  // 132 bytes, no line end
  EXPECT_EQ(read_answer(input.reader(), 132), "7");
  ASSERT_EQ(error_of(input.reader().next_line()), ErrorNumber::EndOfInput);
  EXPECT_FALSE(input.reader().input_is_dead(ErrorNumber::EndOfInput));
}

TEST(InputReader, AnyByteReadStartsTheCountAgain) {
  // A file that grows after its end was read, as a log being written does.
  char path[] = "/tmp/windload-input-XXXXXX";
  const int writer = ::mkstemp(path);
  ASSERT_GE(writer, 0);
  const int read_end = ::open(path, O_RDONLY);
  ::unlink(path);
  const std::unique_ptr<os::ByteInput> input = os::posix::input_reader_for(os::Stream(read_end), false);
  InputReader reader(*input, false);
  ASSERT_EQ(error_of(reader.next_line()), ErrorNumber::EndOfInput);
  ASSERT_EQ(::write(writer, "1\n", 2), 2);
  EXPECT_EQ(read_answer(reader, 2), "1");
  ASSERT_EQ(error_of(reader.next_line()), ErrorNumber::EndOfInput);
  EXPECT_FALSE(reader.input_is_dead(ErrorNumber::EndOfInput));
  ::close(writer);
  ::close(read_end);
}

TEST(InputReader, ATerminalThatHasHungUpFailsItsReads) {
  PipeInput input("", true);  // a pipe whose writer is gone reports POLLHUP
  ASSERT_EQ(error_of(input.reader().next_line()), ErrorNumber::ReadFailed);
  ASSERT_EQ(error_of(input.reader().next_line()), ErrorNumber::ReadFailed);
  EXPECT_TRUE(input.reader().input_is_dead(ErrorNumber::ReadFailed));
}

TEST(InputReader, ATerminalLineOf132BytesWithoutALineEndIsRejectedWhole) {
  PipeInput input(std::string(132, '1') + std::string(20, '2') + "\n", true, true);
  EXPECT_EQ(error_of(input.reader().next_line()), ErrorNumber::LineTooLong);
  input.type("3\n");
  EXPECT_EQ(read_answer(input.reader(), 2), "3");
}

TEST(InputReader, ATerminalReadDropsTheWholeLineAfterASuccessfulField) {
  PipeInput input("12345\n", true, true);
  EXPECT_EQ(read_answer(input.reader(), 2), "12");
  input.type("6\n");
  EXPECT_EQ(read_answer(input.reader(), 2), "6");
}

struct ExpectedPauseLine {
  std::string text;
  bool cut_short = false;
};

struct PauseCase {
  const char* name;
  std::string input;
  bool terminal;
  std::vector<ExpectedPauseLine> lines;
};

class PauseCases : public testing::TestWithParam<PauseCase> {};

TEST_P(PauseCases, TakeAtMost128BytesOfTheLine) {
  PipeInput input(GetParam().input, GetParam().terminal);
  for (const ExpectedPauseLine& expected : GetParam().lines) {
    const Result<PauseLine, ErrorNumber> line = input.reader().read_pause_line();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, expected.text);
    EXPECT_EQ(line->cut_short, expected.cut_short) << expected.text;
  }
}

const std::string k128 = std::string(128, 'a');

INSTANTIATE_TEST_SUITE_P(
    Lines, PauseCases,
    testing::Values(PauseCase{"CrLfAndLf", "dir\r\nls\n", false, {{"dir"}, {"ls"}}},
                    // A line that goes on past 128 bytes is cut short, unless
                    // only blanks follow.
                    PauseCase{"LongLine", k128 + "b\nc\n", false, {{k128, true}, {"c"}}},
                    PauseCase{"BlanksPastTheLimit", k128 + " \t \r\nc\n", false, {{k128}, {"c"}}},
                    PauseCase{"ExactlyTheLimit", k128 + "\nc\n", false, {{k128}, {"c"}}},
                    // From a terminal one read; its line end is dropped and
                    // Ctrl-Z is a byte like any other.
                    PauseCase{"TerminalCtrlZ", "dir\x1a\r\n", true, {{"dir\x1a"}}},
                    PauseCase{"TerminalExactlyTheLimit", k128 + "\r\n", true, {{k128}}}),
    kCaseName);

TEST(InputReader, TheRestOfALongTerminalPauseLineIsDroppedWithIt) {
  for (const auto& [rest, cut_short] : {std::pair{std::string(72, 'b'), true}, std::pair{std::string(9, ' '), false}}) {
    PipeInput input(k128 + rest + "\n", true, true);
    const Result<PauseLine, ErrorNumber> line = input.reader().read_pause_line();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, k128);
    EXPECT_EQ(line->cut_short, cut_short);
    input.type("3\n");
    EXPECT_EQ(read_answer(input.reader(), 2), "3");
  }
}

// A file or pipe that gives its bytes in the pieces listed, then a failure
// or the end.
class PiecesInput : public os::ByteInput {
 public:
  PiecesInput(std::vector<std::string> pieces, bool fails_at_end) : pieces_(std::move(pieces)), fails_(fails_at_end) {}

  os::ReadResult read_some(char* bytes, std::size_t size) override {
    if (next_ == pieces_.size()) {
      if (!fails_) return std::size_t{0};
      return failed(os::SystemError{.code = 5, .text = "Input/output error"});
    }
    std::string& piece = pieces_[next_];
    const std::size_t count = std::min(size, piece.size());
    piece.copy(bytes, count);
    piece.erase(0, count);
    if (piece.empty()) ++next_;
    return count;
  }

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  bool fails_;
};

TEST(InputReader, AReadCollectsThePiecesOfItsLine) {
  PiecesInput input({"1", "2", "\r", "\n3", "4\n", "5"}, false);
  InputReader reader(input, false);
  EXPECT_EQ(read_answer(reader, 4), "12");
  EXPECT_EQ(read_answer(reader, 4), "34");
  EXPECT_EQ(read_answer(reader, 4), "5");  // the last line, without its LF
  EXPECT_EQ(error_of(reader.next_line()), ErrorNumber::EndOfInput);
}

TEST(InputReader, BytesBeforeAFailedReadAreThatReadAndTheFailureTheNext) {
  PiecesInput input({"4", "2"}, true);
  InputReader reader(input, false);
  EXPECT_EQ(read_answer(reader, 4), "42");
  EXPECT_EQ(error_of(reader.next_line()), ErrorNumber::ReadFailed);
  EXPECT_FALSE(reader.input_is_dead(ErrorNumber::ReadFailed));
  EXPECT_EQ(error_of(reader.next_line()), ErrorNumber::ReadFailed);
  EXPECT_TRUE(reader.input_is_dead(ErrorNumber::ReadFailed));
}

TEST(InputReader, ThePauseMeetsTheEndOfAFileAsAnError) {
  PipeInput input("");
  EXPECT_EQ(error_of(input.reader().read_pause_line()), ErrorNumber::EndOfInput);
}

}  // namespace
}  // namespace windload
