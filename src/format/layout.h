// A layout lists the items of one output statement's records.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace windload {

struct LayoutItem;
using Layout = std::span<const LayoutItem>;

struct LayoutItem {
  enum class Kind { Text, Blanks, RealField, RecordBreak, Repeat, NoAdvance };

  Kind kind = Kind::Text;
  std::string_view text{};  // Text
  int count = 0;            // Blanks, Repeat
  int width = 0;            // RealField
  int decimals = 0;         // RealField
  Layout items{};           // Repeat
};

constexpr LayoutItem Text(std::string_view bytes) {
  return {.kind = LayoutItem::Kind::Text, .text = bytes};
}
constexpr LayoutItem Blanks(int n) {
  return {.kind = LayoutItem::Kind::Blanks, .count = n};
}
constexpr LayoutItem RealField(int width, int decimals) {
  return {.kind = LayoutItem::Kind::RealField, .width = width, .decimals = decimals};
}
constexpr LayoutItem Repeat(int n, Layout items) {
  return {.kind = LayoutItem::Kind::Repeat, .count = n, .items = items};
}
inline constexpr LayoutItem RecordBreak{.kind = LayoutItem::Kind::RecordBreak};
inline constexpr LayoutItem NoAdvance{.kind = LayoutItem::Kind::NoAdvance};

// A prompt: one record of the carriage control " " and `text`, which ends
// without advancing, so that the answer is typed on its line.
constexpr std::array<LayoutItem, 3> prompt_line(std::string_view text) {
  return {Text(" "), Text(text), NoAdvance};
}

// How a layout of several records ends: with its last line, or with the
// empty record after it, which shows as one line advance.
enum class RecordsEnd { LastLine, EmptyRecord };

// One statement made of records that are layouts of their own, each checked
// on its own: a record break between them, and one after the last when the
// statement ends with an empty record.
template <RecordsEnd End = RecordsEnd::LastLine, std::size_t... N>
constexpr auto joined_records(const LayoutItem (&... records)[N]) {
  constexpr std::size_t kSize = (N + ...) + sizeof...(N) - (End == RecordsEnd::LastLine ? 1 : 0);
  std::array<LayoutItem, kSize> items{};
  std::size_t at = 0;
  const auto append = [&](Layout record) {
    if (at > 0) items[at++] = RecordBreak;
    for (const LayoutItem& item : record) items[at++] = item;
  };
  (append(records), ...);
  if constexpr (End == RecordsEnd::EmptyRecord) items[at++] = RecordBreak;
  return items;
}

// A framed box: every line a record of one blank and its text, the first with
// the carriage control `first`, the others with " ".
template <RecordsEnd End, std::size_t N>
constexpr auto framed_box(std::string_view first, const std::string_view (&lines)[N]) {
  constexpr std::size_t kSize = 4 * N - 1 + (End == RecordsEnd::EmptyRecord ? 1 : 0);
  std::array<LayoutItem, kSize> items{};
  std::size_t at = 0;
  for (std::size_t line = 0; line < N; ++line) {
    if (line > 0) items[at++] = RecordBreak;
    items[at++] = Text(line == 0 ? first : " ");
    items[at++] = Blanks(1);
    items[at++] = Text(lines[line]);
  }
  if constexpr (End == RecordsEnd::EmptyRecord) items[at++] = RecordBreak;
  return items;
}

namespace layout_detail {
struct Walk {
  std::size_t length = 0;
  std::size_t pending = 0;
  bool all_match = true;
};
constexpr void measure(Layout layout, std::size_t width, Walk& walk) {
  for (const LayoutItem& item : layout) {
    switch (item.kind) {
      case LayoutItem::Kind::Text:
        walk.length += walk.pending + item.text.size();
        walk.pending = 0;
        break;
      case LayoutItem::Kind::Blanks:
        walk.pending += static_cast<std::size_t>(item.count);
        break;
      case LayoutItem::Kind::RealField:
        walk.length += walk.pending + static_cast<std::size_t>(item.width);
        walk.pending = 0;
        break;
      case LayoutItem::Kind::RecordBreak:
        walk.all_match = walk.all_match && walk.length == width;
        walk.length = 0;
        walk.pending = 0;
        break;
      case LayoutItem::Kind::Repeat:
        for (int i = 0; i < item.count; ++i) measure(item.items, width, walk);
        break;
      case LayoutItem::Kind::NoAdvance:
        break;
    }
  }
}
}  // namespace layout_detail

// For checking layouts at build time: true when every record of `layout`, its
// fields all filled and its carriage-control byte counted, is `width` bytes
// long; the empty record that a final RecordBreak leaves is allowed.
constexpr bool records_are_wide(Layout layout, std::size_t width) {
  layout_detail::Walk walk;
  layout_detail::measure(layout, width, walk);
  const bool ends_with_empty_record =
      !layout.empty() && layout.back().kind == LayoutItem::Kind::RecordBreak;
  return walk.all_match && (walk.length == width || (ends_with_empty_record && walk.length == 0));
}

}  // namespace windload
