#include "console/records.h"

#include <string>

#include "console/fixed_field.h"
#include "console/run.h"
#include "console/units.h"

namespace windload {

namespace {

// Room on a plain line after its leading blank.
constexpr std::size_t kPlainLineRoom = 79;

// A record of the program has at most 132 bytes: reserved at once, a table row
// is not built through a chain of reallocations.
constexpr std::size_t kLongestRecord = 132;

// Walks one layout into records. Blank runs wait until text or a field follows
// in the same record; the walk stops at a field that finds no value left.
class RecordWalk {
 public:
  RecordWalk(Channel& channel, std::span<const float> values)
      : channel_(channel), values_(values) {
    record_.reserve(kLongestRecord);
  }

  void run(Layout layout) {
    walk(layout);
    channel_.write_record(record_);
    if (no_advance_) channel_.set_state(LineState::LineContinued);
  }

 private:
  // False once the walk has stopped.
  bool walk(Layout layout) {
    for (const LayoutItem& item : layout) {
      switch (item.kind) {
        case LayoutItem::Kind::Text:
          append(item.text);
          break;
        case LayoutItem::Kind::Blanks:
          pending_blanks_ += static_cast<std::size_t>(item.count);
          break;
        case LayoutItem::Kind::RealField:
          if (next_value_ == values_.size()) return false;
          append_pending_blanks();
          append_fixed_field(record_, values_[next_value_++], item.width, item.decimals);
          break;
        case LayoutItem::Kind::RecordBreak:
          channel_.write_record(record_);
          record_.clear();
          pending_blanks_ = 0;
          break;
        case LayoutItem::Kind::Repeat:
          for (int i = 0; i < item.count; ++i) {
            if (!walk(item.items)) return false;
          }
          break;
        case LayoutItem::Kind::NoAdvance:
          no_advance_ = true;
          break;
      }
    }
    return true;
  }

  void append(std::string_view bytes) {
    append_pending_blanks();
    record_.append(bytes);
  }

  void append_pending_blanks() {
    record_.append(pending_blanks_, ' ');
    pending_blanks_ = 0;
  }

  Channel& channel_;
  std::span<const float> values_;
  std::size_t next_value_ = 0;
  std::string record_;
  std::size_t pending_blanks_ = 0;
  bool no_advance_ = false;
};

}  // namespace

void write_records(Unit unit, Layout layout, std::span<const float> values) {
  note_statement(Statement::Write);
  RecordWalk(channel_for(unit), values).run(layout);
}

void write_plain_line(Unit unit, std::initializer_list<std::string_view> texts) {
  note_statement(Statement::Write);
  Channel& channel = channel_for(unit);
  std::string record = " ";
  for (std::string_view text : texts) {
    for (std::size_t room = kPlainLineRoom + 1 - record.size(); text.size() >= room;
         room = kPlainLineRoom) {
      record.append(text.substr(0, room));
      text.remove_prefix(room);
      channel.write_record(record);
      record.assign(1, ' ');
    }
    record.append(text);
  }
  channel.write_record(record);
}

void clear_screen() { write_plain_line(console, {"\x1b", "[2J"}); }

}  // namespace windload
