#include "os/cp932_decoder.h"

#include <gtest/gtest.h>

#include <string_view>

#include "case_names.h"

namespace windload::os {
namespace {

struct DecodeCase {
  std::string_view bytes;
  char32_t code;
  int taken;
};

class Cp932DecoderCases : public testing::TestWithParam<DecodeCase> {
 protected:
  static const Cp932Decoder& decoder() {
    static const Cp932Decoder shared = [] {
      Cp932Decoder opened;
      EXPECT_TRUE(opened.open());
      return opened;
    }();
    return shared;
  }
};

TEST_P(Cp932DecoderCases, DecodesTheFirstCharacter) {
  const DecodeCase& c = GetParam();
  const line_printer::Character decoded = decoder().decode(c.bytes);
  EXPECT_EQ(static_cast<std::uint32_t>(decoded.code), static_cast<std::uint32_t>(c.code));
  EXPECT_EQ(decoded.bytes, c.taken);
}

using namespace std::string_view_literals;
using line_printer::kReplacement;

INSTANTIATE_TEST_SUITE_P(
    Bytes, Cp932DecoderCases,
    testing::Values(
        // Single bytes: ASCII (0x5C and 0x7E too), controls, half-width katakana.
        DecodeCase{"A\x88\x9f"sv, U'A', 1}, DecodeCase{"\x5c"sv, U'\\', 1}, DecodeCase{"\x7e"sv, U'~', 1},
        DecodeCase{"\x00"sv, U'\0', 1}, DecodeCase{"\x1b"sv, U'\x1b', 1},
        DecodeCase{"\xa1"sv, U'\uFF61', 1}, DecodeCase{"\xa5"sv, U'\uFF65', 1},
        DecodeCase{"\xdf\x40"sv, U'\uFF9F', 1},
        // Double bytes, at both ends of the lead byte ranges; the main menu's
        // full-width hyphen-minus, which Shift-JIS proper lacks; a user-defined
        // character in the private use area.
        DecodeCase{"\x81\x40"sv, U'\u3000', 2}, DecodeCase{"\x88\x9f"sv, U'\u4E9C', 2},
        DecodeCase{"\x81\x7c"sv, U'\uFF0D', 2}, DecodeCase{"\x81\x60"sv, U'\uFF5E', 2},
        DecodeCase{"\x9f\xfc"sv, U'\u6ECC', 2}, DecodeCase{"\xe0\x40"sv, U'\u6F3E', 2},
        DecodeCase{"\xfc\x4b"sv, U'\u9ED1', 2}, DecodeCase{"\xf0\x40"sv, U'\uE000', 2},
        // Bytes that are no character.
        DecodeCase{"\x80"sv, kReplacement, 1}, DecodeCase{"\xa0"sv, kReplacement, 1},
        DecodeCase{"\xfd"sv, kReplacement, 1}, DecodeCase{"\xff\x40"sv, kReplacement, 1},
        // A lead byte whose pair does not decode is one bad byte: at the end,
        // before a control byte, a blank or a byte that is no trail byte, and
        // before a trail byte that the lead byte has no character for.
        DecodeCase{"\x81"sv, kReplacement, 1}, DecodeCase{"\x81\n"sv, kReplacement, 1},
        DecodeCase{"\x81 "sv, kReplacement, 1}, DecodeCase{"\x81\x7f"sv, kReplacement, 1},
        DecodeCase{"\x88\x40"sv, kReplacement, 1}, DecodeCase{"\x85\x40"sv, kReplacement, 1}),
    [](const auto& info) { return case_name(info.param.bytes); });

}  // namespace
}  // namespace windload::os
