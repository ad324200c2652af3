/*
 * Checks what font_facts() reads from a font's bytes: the family names, and the ascender's share
 * of the ascender less the descender. One case reads a real font file; the others build their
 * bytes by hand with big_endian() and tiny_font(), so that offsets, collections and damaged input
 * can be set exactly.
 */
#include "os/windows/font_file.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace windload::os::windows {
namespace {

std::string file_bytes(const wchar_t* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Gives the low `size` bytes of the value, highest first: 0x411 in two bytes is 04 11.
std::string big_endian(std::uint32_t value, int size) {
  std::string bytes;
  for (int i = size - 1; i >= 0; --i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
  return bytes;
}

// A font of a name table and a horizontal header alone, at `base` in its file.
std::string tiny_font(std::uint32_t base, int ascender, int descender) {
  const std::u16string name = u"\uFF2D\uFF33 Gothic";  // a Windows record in UTF-16BE
  std::string strings;
  for (const char16_t unit : name) strings += big_endian(unit, 2);
  // The strings start after the 6-byte header and two 12-byte records, at 30. The Macintosh record
  // points at the first two bytes of the same strings, so reading it would add a family.
  const std::string name_table = big_endian(0, 2) + big_endian(2, 2) + big_endian(6 + 2 * 12, 2) +
                                 // Windows, Unicode BMP, Japanese, family; then a Macintosh one, skipped.
                                 big_endian(3, 2) + big_endian(1, 2) + big_endian(0x411, 2) + big_endian(1, 2) +
                                 big_endian(strings.size(), 2) + big_endian(0, 2) +
                                 big_endian(1, 2) + big_endian(0, 2) + big_endian(0, 2) + big_endian(1, 2) +
                                 big_endian(2, 2) + big_endian(0, 2) + strings;
  // The cast keeps a negative descender's two's complement bits: -120 is written as FF 88.
  const std::string hhea = big_endian(0x00010000, 4) + big_endian(static_cast<std::uint16_t>(ascender), 2) +
                           big_endian(static_cast<std::uint16_t>(descender), 2);
  // Table offsets count from the start of the file, past a 12-byte header and two 16-byte entries:
  // 44 for base 0, 60 for base 16.
  const std::uint32_t tables = base + 12 + 2 * 16;
  return big_endian(0x00010000, 4) + big_endian(2, 2) + std::string(6, '\0') +
         "hhea" + big_endian(0, 4) + big_endian(tables, 4) + big_endian(hhea.size(), 4) +
         "name" + big_endian(0, 4) + big_endian(tables + hhea.size(), 4) + big_endian(name_table.size(), 4) +
         hhea + name_table;
}

TEST(FontFacts, FamiliesInEveryLanguageAndTheAscentShare) {
  const std::optional<FontFacts> ipa = font_facts(file_bytes(WINDLOAD_TEST_FONT));
  ASSERT_TRUE(ipa);
  EXPECT_EQ(ipa->families, (std::vector<std::wstring>{L"IPAGothic", L"IPA\u30B4\u30B7\u30C3\u30AF"}));
  EXPECT_DOUBLE_EQ(ipa->ascent_share, 1802.0 / 2048);
}

// Face 0 of a collection, its tables placed from the start of the file.
TEST(FontFacts, TheFirstFaceOfACollection) {
  // The collection's header is four fields of 4 bytes, so its only face begins at 16, the offset
  // it names.
  const std::string collection = "ttcf" + big_endian(0x00010000, 4) + big_endian(1, 4) + big_endian(16, 4) +
                                 tiny_font(16, 880, -120);
  const std::optional<FontFacts> facts = font_facts(collection);
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->families, std::vector<std::wstring>{L"\uFF2D\uFF33 Gothic"});
  // 880 / (880 + 120).
  EXPECT_DOUBLE_EQ(facts->ascent_share, 0.88);
}

TEST(FontFacts, NotAFont) {
  // The cut at 40 bytes falls inside the table directory, which ends at 44; the last case names a
  // face far beyond the end.
  for (const std::string bytes : {std::string(), std::string("not a font at all"), tiny_font(0, 0, 0).substr(0, 40),
                                  "ttcf" + big_endian(0x00010000, 4) + big_endian(1, 4) + big_endian(9999, 4)}) {
    EXPECT_FALSE(font_facts(bytes)) << bytes;
  }
}

}  // namespace
}  // namespace windload::os::windows
