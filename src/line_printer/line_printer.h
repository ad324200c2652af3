// The line printer: the characters of a printer byte stream (code page 932
// text and carriage control, decoded) printed on sheets of cells. It knows
// nothing of how a sheet is drawn.
#pragma once

#include <functional>

#include "line_printer/sheet.h"

namespace windload::line_printer {

// Takes the characters of one stream in order and hands each sheet to `take`
// as soon as it is done; finish() gives the last, so there is always at least
// one sheet.
//
// The carriage starts at line 1, column 1 of the first sheet.
//   CR     to column 1.
//   LF     to the next line, the column unchanged.
//   FF     to line 1 of a new sheet, the column unchanged.
//   BS     back one cell; at column 1 it stays.
//   SP     a blank: it takes a cell like a character and prints nothing.
//   any other control character prints U+FFFD in one cell.
// A character takes a cell for each of its bytes: one for a single-byte
// character (half-width katakana too) or a bad byte, two for a double-byte one.
//
// After the last column the carriage stands just past the grid: a BS takes
// it back to column 80, a CR to column 1, and the next character or blank
// goes to column 1 of the next line. A double-byte character that would start
// in column 80 goes there whole. A line after the last one is line 1 of a new
// sheet.
//
// A form feed with nothing but blanks and movement (CR, LF, BS, SP) after it
// to the end of the stream gives no sheet: neither the one it starts nor any
// that the movement runs on to. Every other form feed gives its new sheet,
// even when the next one follows straight after.
class LinePrinter {
 public:
  explicit LinePrinter(std::function<void(Sheet&&)> take) : take_(std::move(take)) {}

  void put(Character character);
  // The end of the stream: the sheets that a last form feed started are dropped.
  void finish();

 private:
  void carriage_return() { column_ = 1; }
  void back_space();
  void blank();
  void line_feed();
  void form_feed();
  void print(char32_t code, int cells);
  void make_room(int cells);
  void end_sheet();
  void give_held_sheets();

  std::function<void(Sheet&&)> take_;
  Sheet sheet_;
  int line_ = 1;
  int column_ = 1;  // kColumns + 1 just past the grid
  bool after_form_feed_ = false;  // nothing printed since the last form feed
  int held_sheets_ = 0;
};

}  // namespace windload::line_printer
