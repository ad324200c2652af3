#include "runtime/terminal_render.h"

#include <string>

#include <gtest/gtest.h>

#include "case_names.h"
#include "os/file.h"
#include "os/posix/console.h"

namespace windload {
namespace {

struct RenderCase {
  const char* name;
  const char* codeset;
  std::string stream;  // code page 932 bytes
  std::string screen;  // what the terminal is sent
};

// What a terminal of `codeset` is sent for `stream`: the render, then the
// screen's conversion, caught in a pipe.
std::string screen_bytes(const char* codeset, const std::string& stream) {
  os::Pipe pipe = os::make_pipe().value();
  EXPECT_TRUE(os::posix::terminal_screen_for(pipe.write_end.stream(), codeset)->show(TerminalRender::render(stream)));
  pipe.write_end = os::File();
  return pipe.read_end.stream().read_all().value();
}

class RenderCases : public testing::TestWithParam<RenderCase> {};

TEST_P(RenderCases, ShowTheStreamAsTheDosScreenShowedIt) {
  EXPECT_EQ(screen_bytes(GetParam().codeset, GetParam().stream), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Codesets, RenderCases,
    testing::Values(
        // The clear homes the cursor; the form feed's byte is not sent.
        RenderCase{"ClearHomesTheCursor", "UTF-8", " \x1b[2J", " \x1b[2J\x1b[H"},
        RenderCase{"FormFeedNotSent", "UTF-8", "\r\n\f\b \r", "\r\n\b \r"},
        // Text in the terminal's character set; the "C" locale's is UTF-8.
        RenderCase{"Utf8", "UTF-8", "\x8c\x76\x8e\x5a\xa5", "計算･"},
        RenderCase{"CLocaleAsUtf8", "ANSI_X3.4-1968", "\x8c\x76", "計"},
        RenderCase{"ShiftJis", "SHIFT_JIS", "\x8c\x76\x81\x7c", "\x8c\x76\x81\x7c"},
        // What the character set lacks is one "?" for each cell it takes:
        // a double-byte character two, a half-width katakana one, and no
        // byte of it leaks through.
        RenderCase{"Latin1LacksDoubleByteAndKatakana", "ISO-8859-1", "a\x8c\x76" "b\xa5" "c", "a??b?c"},
        RenderCase{"Latin1LacksTheIdeographicSpace", "ISO-8859-1", "\x81\x40|", "??|"},
        // A lead byte without its trail byte is one bad byte.
        RenderCase{"LeadByteWithoutTrailByte", "UTF-8", "\x82\r\n", "?\r\n"}),
    kCaseName);

}  // namespace
}  // namespace windload
