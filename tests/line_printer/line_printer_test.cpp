/*
 * Feeds byte streams to the decoder's print_sheets and compares the strikes on every sheet. A
 * strike is a character with its line, its column and the cells it takes. Each case names a stream
 * and the sheets wanted; print collects the sheets, while times and row build long streams and
 * long rows of strikes. Together the cases fix a sheet of 64 lines by 80 columns, the movement
 * bytes, wrapping, bad bytes and when a last sheet is dropped.
 */
#include "line_printer/line_printer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"
#include "os/cp932_decoder.h"

namespace windload::line_printer {

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it stands in the
// namespace of Strike and outside the unnamed one. The int casts make the small numbers print as
// numbers rather than as characters.
void PrintTo(const Strike& strike, std::ostream* out) {
  *out << "U+" << std::hex << static_cast<std::uint32_t>(strike.code) << std::dec << " at " << int{strike.line}
       << ":" << int{strike.column} << " in " << int{strike.cells};
}

namespace {

using Sheets = std::vector<std::vector<Strike>>;

// An inner list that is empty is a blank sheet, which differs from having no sheet at all.
struct PrintCase {
  const char* name;
  std::string stream;
  Sheets sheets;
};

// The stream's characters as the system's converter decodes them, printed.
Sheets print(const std::string& stream) {
  // Opened on first use and then shared by all cases.
  static const os::Cp932Decoder decoder = [] {
    os::Cp932Decoder opened;
    EXPECT_TRUE(opened.open());
    return opened;
  }();
  Sheets sheets;
  decoder.print_sheets(stream, [&](Sheet&& sheet) { sheets.push_back(sheet.strikes); });
  return sheets;
}

std::string times(int count, std::string_view piece) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The strikes of `count` characters `code` from `column` on, one cell each.
std::vector<Strike> row(int count, char32_t code, int line, int column = 1) {
  // The column must stay within what a std::uint8_t holds; a full line of 80 does.
  std::vector<Strike> strikes;
  for (int i = 0; i < count; ++i) {
    strikes.push_back({code, static_cast<std::uint8_t>(line), static_cast<std::uint8_t>(column + i), 1});
  }
  return strikes;
}

// Takes the left side by value, so that chained sums append to one growing copy.
std::vector<Strike> operator+(std::vector<Strike> a, const std::vector<Strike>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr char32_t kA = U'A';
constexpr char32_t kB = U'B';
constexpr char32_t kKanji = U'\u4E9C';  // 0x88 0x9F
constexpr std::string_view kKanjiBytes = "\x88\x9f";
// The form-feed record and the close after it, as every printer job ends.
constexpr std::string_view kJobEnd = "\r\n\f\b \r\r\n";

class LinePrinterCases : public testing::TestWithParam<PrintCase> {};

// Vectors compare in order, so strikes must come in the order they were printed, not by position:
// "AB\rB" ends with the strike at column 1.
TEST_P(LinePrinterCases, PrintsTheSheets) {
  EXPECT_EQ(print(GetParam().stream), GetParam().sheets);
}

// Where a letter follows a hexadecimal escape the literal is split, since "\x9fA" would read A as
// another digit of the escape.
std::vector<PrintCase> cases() {
  using namespace std::string_literals;
  return {
      // Movement.
      {"Empty", "", {{}}},
      {"Text", "AB", {{{kA, 1, 1, 1}, {kB, 1, 2, 1}}}},
      {"CarriageReturnOverprints", "AB\rB", {{{kA, 1, 1, 1}, {kB, 1, 2, 1}, {kB, 1, 1, 1}}}},
      {"LineFeedKeepsTheColumn", "AB\nA", {{{kA, 1, 1, 1}, {kB, 1, 2, 1}, {kA, 2, 3, 1}}}},
      {"NewLine", "A\r\n\r\nB", {{{kA, 1, 1, 1}, {kB, 3, 1, 1}}}},
      {"BackSpaceOverprints", "AB\b\bBA", {{{kA, 1, 1, 1}, {kB, 1, 2, 1}, {kB, 1, 1, 1}, {kA, 1, 2, 1}}}},
      {"BackSpaceStopsAtColumnOne", "\b\bA\b\b\bB", {{{kA, 1, 1, 1}, {kB, 1, 1, 1}}}},
      {"BlankPrintsNothing", "  A \b\b B", {{{kA, 1, 3, 1}, {kB, 1, 4, 1}}}},
      // Characters.
      {"DoubleByteTakesTwoCells", "\x88\x9f" "A", {{{kKanji, 1, 1, 2}, {kA, 1, 3, 1}}}},
      {"HalfWidthKatakanaTakesOne", "\xb1\xdf", {{{U'\uFF71', 1, 1, 1}, {U'\uFF9F', 1, 2, 1}}}},
      {"HalfOverDoubleByte", "\x88\x9f\bA", {{{kKanji, 1, 1, 2}, {kA, 1, 2, 1}}}},
      {"OtherControlBytes", "\t\x1b\x7f\x01"s + '\0',
       {row(5, kReplacement, 1)}},
      {"BadBytes", "\x80\xa0\xfd\xff" "A", {row(4, kReplacement, 1) + row(1, kA, 1, 5)}},
      {"LeadByteBeforeLineFeed", "\x81\nA", {{{kReplacement, 1, 1, 1}, {kA, 2, 2, 1}}}},
      {"LeadByteBeforeNoTrailByte", "\x88\x40", {{{kReplacement, 1, 1, 1}, {U'@', 1, 2, 1}}}},
      {"LeadByteAtTheEnd", "A\x88", {{{kA, 1, 1, 1}, {kReplacement, 1, 2, 1}}}},
      // The right edge.
      {"FullLineThenNewLine", times(80, "A") + "\r\nB", {row(80, kA, 1) + row(1, kB, 2)}},
      {"LongLineWraps", times(81, "A") + "B", {row(80, kA, 1) + row(1, kA, 2) + row(1, kB, 2, 2)}},
      {"BlankWrapsToo", times(80, "A") + " B", {row(80, kA, 1) + row(1, kB, 2, 2)}},
      {"BackSpacePastTheEdge", times(80, "A") + "\bB", {row(80, kA, 1) + row(1, kB, 1, 80)}},
      {"DoubleByteFitsTheLastTwoColumns", times(78, "A") + std::string(kKanjiBytes) + "B",
       {row(78, kA, 1) + std::vector<Strike>{{kKanji, 1, 79, 2}} + row(1, kB, 2)}},
      {"DoubleByteInTheLastColumnWrapsWhole", times(79, "A") + std::string(kKanjiBytes),
       {row(79, kA, 1) + std::vector<Strike>{{kKanji, 2, 1, 2}}}},
      // Sheets.
      {"LastLine", times(63, "\n") + "A", {row(1, kA, 64)}},
      {"LineFeedRunsOntoANewSheet", times(64, "\n") + "A", {{}, row(1, kA, 1)}},
      {"WrapRunsOntoANewSheet", times(63, "\n") + times(81, "A"), {row(80, kA, 64), row(1, kA, 1)}},
      {"BlankSheetsFromLineFeedsStay", "A" + times(64, "\n"), {row(1, kA, 1), {}}},
      {"FormFeedKeepsTheColumn", "A\fB", {row(1, kA, 1), row(1, kB, 1, 2)}},
      {"FinalFormFeed", "A\f", {row(1, kA, 1)}},
      {"FinalFormFeedWithMovement", "A" + std::string(kJobEnd) + "  \b\n", {row(1, kA, 1)}},
      {"FinalFormFeedRunningPastASheet", "A\f" + times(70, "\r\n"), {row(1, kA, 1)}},
      {"FormFeedAlone", "\f", {{}}},
      {"TwoFormFeeds", "A\f\f", {row(1, kA, 1), {}}},
      {"FormFeedFirst", "\fA", {{}, row(1, kA, 1)}},
      {"FormFeedBeforeText", "A\f\f" + times(70, "\n") + "B",
       {row(1, kA, 1), {}, {}, row(1, kB, 7, 2)}},
      // The close's CR LF after a job's form feed is a line of the next job's sheet.
      {"JobsOneAfterAnother", "\r\nA" + std::string(kJobEnd) + "\r\nB" + std::string(kJobEnd),
       {row(1, kA, 2), row(1, kB, 3)}},
  };
}

INSTANTIATE_TEST_SUITE_P(Streams, LinePrinterCases, testing::ValuesIn(cases()), kCaseName);

}  // namespace
}  // namespace windload::line_printer
