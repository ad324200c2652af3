#include "line_printer/line_printer.h"

#include <algorithm>

namespace windload::line_printer {

namespace {

bool is_control(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

}  // namespace

void LinePrinter::put(Character character) {
  switch (character.code) {
    case U'\r': carriage_return(); return;
    case U'\n': line_feed(); return;
    case U'\f': form_feed(); return;
    case U'\b': back_space(); return;
    case U' ': blank(); return;
    default: break;
  }
  if (is_control(character.code)) {
    print(kReplacement, 1);
  } else {
    print(character.code, character.bytes);
  }
}

void LinePrinter::finish() {
  if (!after_form_feed_) take_(std::move(sheet_));
}

void LinePrinter::back_space() { column_ = std::max(1, column_ - 1); }

void LinePrinter::blank() {
  make_room(1);
  ++column_;
}

void LinePrinter::line_feed() {
  if (++line_ <= kLines) return;
  line_ = 1;
  end_sheet();
}

// The sheet that a form feed ends is kept, even a blank one started by the
// form feed before it: only the last form feed can give nothing.
void LinePrinter::form_feed() {
  give_held_sheets();
  take_(std::move(sheet_));
  sheet_ = Sheet{};
  line_ = 1;
  after_form_feed_ = true;
}

void LinePrinter::print(char32_t code, int cells) {
  make_room(cells);
  give_held_sheets();
  after_form_feed_ = false;
  sheet_.strikes.push_back({code, static_cast<std::uint8_t>(line_), static_cast<std::uint8_t>(column_),
                            static_cast<std::uint8_t>(cells)});
  column_ += cells;
}

void LinePrinter::make_room(int cells) {
  if (column_ + cells - 1 <= kColumns) return;
  column_ = 1;
  line_feed();
}

// A sheet that movement after a form feed left blank is held back until
// something is printed or another form feed comes.
void LinePrinter::end_sheet() {
  if (after_form_feed_) {
    ++held_sheets_;
  } else {
    take_(std::move(sheet_));
  }
  sheet_ = Sheet{};
}

void LinePrinter::give_held_sheets() {
  for (; held_sheets_ > 0; --held_sheets_) take_(Sheet{});
}

}  // namespace windload::line_printer
