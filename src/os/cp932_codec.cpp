// What the codec does the same way on every system, on the conversions of
// its side.
#include "os/cp932_codec.h"

#include "text/cp932_bytes.h"

namespace windload::os {

void Cp932Codec::convert_for_screen(std::string_view text, std::string_view cell, std::string& out) {
  while (!text.empty()) {
    const Progress progress = convert(text, out);
    text.remove_prefix(progress.converted);
    if (progress.stop == Stop::End) return;
    const std::size_t cells = cp932_character_bytes(text);
    for (std::size_t i = 0; i < cells; ++i) out.append(cell);
    text.remove_prefix(cells);
  }
}

}  // namespace windload::os
