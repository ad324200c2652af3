#include "text/cp932_text.h"

#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace windload {
namespace {

// The code page 932 bytes of one code point, by iconv.
std::string iconv_cp932(char32_t code_point) {
  const iconv_t to_cp932 = iconv_open("CP932", "UTF-32LE");
  EXPECT_NE(to_cp932, reinterpret_cast<iconv_t>(-1));
  char in_bytes[4];
  for (int i = 0; i < 4; ++i) in_bytes[i] = static_cast<char>(code_point >> (8 * i));
  char out_bytes[8];
  char* in = in_bytes;
  char* out = out_bytes;
  std::size_t in_left = sizeof in_bytes;
  std::size_t out_left = sizeof out_bytes;
  const std::size_t done = iconv(to_cp932, &in, &in_left, &out, &out_left);
  iconv_close(to_cp932);
  EXPECT_NE(done, static_cast<std::size_t>(-1)) << "U+" << std::hex << static_cast<unsigned>(code_point);
  return std::string(out_bytes, static_cast<std::size_t>(out - out_bytes));
}

std::string table_bytes(std::uint16_t code) {
  std::string bytes;
  if (code > 0xFF) bytes += static_cast<char>(code >> 8);
  bytes += static_cast<char>(code & 0xFF);
  return bytes;
}

TEST(Cp932Text, EveryCharacterOfTheTableHasTheCodeIconvGivesIt) {
  for (const Cp932Character& c : kCp932Characters) {
    EXPECT_EQ(table_bytes(c.code), iconv_cp932(c.code_point))
        << "U+" << std::hex << static_cast<unsigned>(c.code_point);
  }
}

TEST(Cp932Text, ATextIsItsBytesCountedAsTheLayoutsCountThem) {
  // The main menu's full-width hyphen-minus, which strict Shift-JIS lacks, and
  // the half-width middle dot of one byte.
  constexpr std::string_view text = " メニュ－･A"_sj;
  EXPECT_EQ(text, std::string_view("\x20\x83\x81\x83\x6a\x83\x85\x81\x7c\xa5\x41"));
  static_assert(text.size() == 11);
}

// The characters outside ASCII of every `"..."_sj` text in the sources.
std::set<char32_t> characters_of_the_texts() {
  std::set<char32_t> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(WINDLOAD_SOURCE_DIR)) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream source;
    source << file.rdbuf();
    const std::string text = source.str();
    for (std::size_t end = text.find("\"_sj"); end != std::string::npos; end = text.find("\"_sj", end + 1)) {
      const std::size_t start = text.rfind('"', end - 1) + 1;
      for (std::size_t at = start; at < end;) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int trail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t code = trail == 0 ? lead : lead & (0x3F >> trail);
        for (int k = 1; k <= trail; ++k) code = code << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        if (code >= 0x80) found.insert(code);
        at += 1 + trail;
      }
    }
  }
  return found;
}

// windload-pdf's font check asks its font for the table's characters: the
// table must hold those of the texts, and no others.
TEST(Cp932Text, TheTableListsExactlyTheCharactersOfTheTexts) {
  std::set<char32_t> listed;
  for (const Cp932Character& c : kCp932Characters) listed.insert(c.code_point);
  const std::set<char32_t> used = characters_of_the_texts();
  EXPECT_GT(used.size(), 50u);
  EXPECT_EQ(listed, used);
}

}  // namespace
}  // namespace windload
