#include "runtime/terminal_render.h"

#include "runtime/fatal_error.h"

namespace windload {

void TerminalRender::put(std::string_view bytes) {
  if (const os::Result<> shown = screen_.show(render(bytes)); !shown) throw refused_write(shown.error());
}

// The screen control is settled on the code page 932 bytes, where neither ESC
// nor FF can be the second byte of a double-byte character. The clear homes
// the cursor too, as the DOS screen's did.
std::string TerminalRender::render(std::string_view bytes) {
  static constexpr std::string_view kClear = "\x1b[2J";
  static constexpr std::string_view kHome = "\x1b[H";
  std::string screen;
  screen.reserve(bytes.size() + kHome.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A terminal takes FF as a line feed; the DOS screen showed a glyph that
    // the BS and SP after it erased, so nothing is sent for it.
    if (bytes[i] == '\f') continue;
    screen += bytes[i];
    if (bytes.substr(i, kClear.size()) == kClear) {
      screen.append(kClear.substr(1));
      screen.append(kHome);
      i += kClear.size() - 1;
    }
  }
  return screen;
}

}  // namespace windload
