// The PDF as poppler's pdftotext reads it back: the characters drawn, each
// at its cell. These characters do not come from code page 932, so the
// end-to-end tests cannot print them.
#include "print/pdf_document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "print/failure.h"

namespace windload::print {
namespace {

constexpr double kGridLeft = (210 * 72 / 25.4 - 480) / 2;

struct Word {
  int page;
  double x_min;
  double x_max;
  std::string text;
};

std::string command_output(const std::string& command) {
  std::string out;
  FILE* const pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char chunk[4096];
  for (std::size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, got);
  pclose(pipe);
  return out;
}

std::vector<Word> words_of(const std::string& pdf) {
  std::string path = testing::TempDir() + "windload-pdf-test.XXXXXX";
  close(mkstemp(path.data()));
  std::ofstream(path, std::ios::binary) << pdf;
  const std::string bbox = command_output("pdftotext -bbox " + path + " - 2>&1");
  unlink(path.c_str());
  std::vector<Word> words;
  int page = 0;
  for (std::size_t at = 0; (at = bbox.find('<', at)) != std::string::npos; ++at) {
    if (bbox.compare(at, 6, "<page ") == 0) ++page;
    double x_min, y_min, x_max, y_max;
    int text = -1;
    if (std::sscanf(bbox.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%n", &x_min,
                    &y_min, &x_max, &y_max, &text) == 4 &&
        text > 0) {
      const std::size_t begin = at + static_cast<std::size_t>(text);
      words.push_back({page, x_min, x_max, bbox.substr(begin, bbox.find("</word>", begin) - begin)});
    }
  }
  return words;
}

line_printer::Strike at(char32_t code, int column, int cells) {
  return {code, 1, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(cells)};
}

TEST(PdfDocumentTest, TextComesBackAsPrintedEachWordAtItsCells) {
  if (system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  std::optional<Fonts> fonts;
  try {
    fonts.emplace("");
  } catch (const Failure& failure) {
    GTEST_SKIP() << failure.what();
  }
  PdfDocument document(*fonts, {"test", ""});
  // IPAGothic draws U+FF65 and U+00B7 with one glyph, and U+FF5E and U+301C.
  document.add_sheet({{at(U'\uFF65', 1, 1), at(U'\u00B7', 3, 1), at(U'\uFF5E', 5, 2), at(U'\u301C', 8, 2),
                       at(U'\u00B7', 11, 1), at(U'\uFF65', 13, 1)}});
  // U+FFFD from the replacement font in one cell, a character without a glyph
  // in its two, and a second page with the same columns.
  document.add_sheet({{at(U'\uFFFD', 1, 1), at(U'\uE000', 3, 2), at(U'A', 6, 1), at(U'\u4E9C', 7, 2),
                       at(U'\uFF65', 13, 1)}});
  struct Expected {
    int page;
    int column;
    int cells;
    const char* text;
  };
  const std::vector<Expected> expected = {
      {1, 1, 1, "\uFF65"}, {1, 3, 1, "\u00B7"}, {1, 5, 2, "\uFF5E"}, {1, 8, 2, "\u301C"},
      {1, 11, 1, "\u00B7"}, {1, 13, 1, "\uFF65"}, {2, 1, 1, "\uFFFD"}, {2, 3, 2, "\uE000"},
      {2, 6, 3, "A\u4E9C"}, {2, 13, 1, "\uFF65"}};
  const std::vector<Word> words = words_of(document.finish());
  ASSERT_EQ(words.size(), expected.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(words[i].page, expected[i].page);
    EXPECT_NEAR(words[i].x_min, kGridLeft + 6 * (expected[i].column - 1), 0.01);
    EXPECT_NEAR(words[i].x_max - words[i].x_min, 6 * expected[i].cells, 0.01);
    EXPECT_EQ(words[i].text, expected[i].text);
  }
}

}  // namespace
}  // namespace windload::print
