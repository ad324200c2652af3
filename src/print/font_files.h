// Where the fonts of the printout are: the Japanese font that prints every
// character, and the one that prints U+FFFD, which the Japanese font lacks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace windload::print {

struct FontFile {
  std::string path;
  int face_index;
  bool from_setting;  // named by WINDLOAD_FONT rather than found
};

// The file as messages name it: "WINDLOAD_FONT PATH" when the setting named it.
std::string font_name(const FontFile& file);

struct FontFiles {
  FontFile main;
  std::optional<FontFile> replacement;  // DejaVu Sans Mono, when installed
};

// `font_setting` is WINDLOAD_FONT, empty when unset: a font file of its own,
// face 0, in place of IPAGothic. The files are found, not yet loaded; throws
// Failure when there is no main font.
FontFiles find_font_files(std::string_view font_setting);

}  // namespace windload::print
