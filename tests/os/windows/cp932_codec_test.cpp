#include "os/cp932_codec.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "text/cp932_text.h"

namespace windload::os {
namespace {

std::string table_bytes(std::uint16_t code) {
  std::string bytes;
  if (code > 0xFF) bytes += static_cast<char>(code >> 8);
  bytes += static_cast<char>(code & 0xFF);
  return bytes;
}

// The console shows the program's texts through Windows' own table of code
// page 932: it must give every character of them the code point the texts
// were written with.
TEST(Cp932Codec, WindowsTableGivesEveryCharacterOfTheTextsItsCodePoint) {
  Cp932Codec codec;
  ASSERT_TRUE(codec.open("UTF-16LE"));
  for (const Cp932Character& c : kCp932Characters) {
    std::string units;
    const Cp932Codec::Progress progress = codec.convert(table_bytes(c.code), units);
    ASSERT_EQ(progress.stop, Cp932Codec::Stop::End) << std::hex << c.code;
    ASSERT_EQ(units.size(), 2u) << std::hex << c.code;
    char16_t unit;
    std::memcpy(&unit, units.data(), 2);
    EXPECT_EQ(unit, c.code_point) << std::hex << c.code;
  }
}

TEST(Cp932Codec, StopsWhereATextDoesNotDecodeOrEndsInsideACharacter) {
  Cp932Codec codec;
  ASSERT_TRUE(codec.open("UTF-8"));
  std::string out;
  const Cp932Codec::Progress bad = codec.convert("\x8c\x76" "a\x85\x40", out);
  EXPECT_EQ(bad.converted, 3u);
  EXPECT_EQ(bad.stop, Cp932Codec::Stop::Unconvertible);
  EXPECT_EQ(out, "\xe8\xa8\x88" "a");
  out.clear();
  const Cp932Codec::Progress cut = codec.convert("a\x8c", out);
  EXPECT_EQ(cut.converted, 1u);
  EXPECT_EQ(cut.stop, Cp932Codec::Stop::Incomplete);
}

}  // namespace
}  // namespace windload::os
