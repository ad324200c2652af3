// The typefaces of a printout, found and loaded.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "print/typeface.h"

namespace windload::print {

class Fonts {
 public:
  // `font_setting` is WINDLOAD_FONT (empty when unset). Throws Failure when
  // the main font is missing, does not load or lacks a glyph for a character
  // of the program's texts; a replacement font that does not load is done
  // without.
  explicit Fonts(std::string_view font_setting);

  const Typeface& main() const { return main_; }
  const std::string& main_file() const { return main_file_; }
  const Typeface* replacement() const { return replacement_.get(); }

 private:
  Fonts(const FontFiles& files);

  FontLibrary library_;
  std::string main_file_;
  Typeface main_;
  std::unique_ptr<Typeface> replacement_;
};

}  // namespace windload::print
