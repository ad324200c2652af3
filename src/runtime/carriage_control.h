// Carriage control: what a record's first byte puts out before its text.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "format/control_room.h"

namespace windload {

namespace carriage_control_detail {

// The bytes a first byte puts out, held at the end of one word: written in
// place before the record's text, they end where the text begins.
struct Control {
  char word[kControlRoom];
  std::size_t size;
};

constexpr Control control_of(std::string_view bytes) {
  Control control{{}, bytes.size()};
  bytes.copy(control.word + kControlRoom - bytes.size(), bytes.size());
  return control;
}

// For each kind of first byte, the control at a line start and on a line
// that a record left open.
struct Controls {
  Control at_line_start;
  Control on_open_line;
};

enum Kind : unsigned char { kAnyOther, kBlankLine, kNewPage, kOverprint };

constexpr Controls kControls[] = {
    /* kAnyOther, " " among them */ {control_of(""), control_of("\r\n")},
    /* kBlankLine, "0" */ {control_of("\r\n"), control_of("\r\n\r\n")},
    /* kNewPage, "1" */ {control_of("\r\n\f\b \r"), control_of("\r\n\f\b \r")},
    /* kOverprint, "+" */ {control_of("\r"), control_of("\r")},
};

// The kind of every byte, so that a record's control is found by two loads.
constexpr auto kKinds = [] {
  std::array<Kind, 256> kinds{};
  kinds['0'] = kBlankLine;
  kinds['1'] = kNewPage;
  kinds['+'] = kOverprint;
  return kinds;
}();

}  // namespace carriage_control_detail

// Writes the bytes that the first byte of `record` (`size` bytes, at least
// one, with kControlRoom bytes of room before it) stands for into that room,
// over the first byte, and returns them and the rest of the record: what goes
// out in one write, without a copy.
inline std::string_view with_carriage_control(char* record, std::size_t size, bool line_open) {
  using namespace carriage_control_detail;
  const Controls& controls = kControls[kKinds[static_cast<unsigned char>(record[0])]];
  const Control& control = line_open ? controls.on_open_line : controls.at_line_start;
  std::memcpy(record + 1 - kControlRoom, control.word, kControlRoom);
  return {record + 1 - control.size, control.size + size - 1};
}

}  // namespace windload
