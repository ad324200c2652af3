#include "menus/wind_pressure_dialogue.h"

#include <cstdint>

#include "console/input.h"
#include "console/menu_question.h"
#include "console/pause.h"
#include "console/records.h"
#include "tables/pressure_table.h"

namespace windload {

namespace {

// The submenu box: framed texts of 27 columns.
constexpr auto kSubmenuBox = framed_box<BoxEnd::EmptyRecord>("0", {
    "***************************",
    "*    風圧力計算メニュー   *",
    "***************************",
    "*  1 ･･･ C=0.2 --- 0.9    *",
    "*  2 ･･･ C=1.1 --- 1.6    *",
    "*  3 ･･･ 計算メニュー     *",
    "***************************",
});
static_assert(records_are_wide(kSubmenuBox, 1 + 1 + 27));

// The submenu prompt: two hyphens, where the main menu has dots.
constexpr auto kSubmenuPrompt = prompt_line(" 番号(1 -- 3)を選択して下さい。");
static_assert(records_are_wide(kSubmenuPrompt, 1 + 31));

// The height prompt; the height is typed on its line.
constexpr auto kHeightPrompt = prompt_line(" 地上高 H(m) を入力(整数 200 m まで): ");
static_assert(records_are_wide(kHeightPrompt, 1 + 38));

constexpr int kAnswerColumns = 2;
constexpr int kHeightColumns = 4;
constexpr Unit kScreen = 0;

// The dialogue's values live for the whole run, like the driver's.
std::int32_t table_choice = 0;  // 1 Low, 2 High, 3 leave
std::int32_t height = 0;        // metres, at least 1 once accepted

// Step 2: repeated from the prompt alone; a number out of range comes back
// without a message.
constexpr MenuQuestion kSubmenuQuestion{
    .prompt = kSubmenuPrompt, .columns = kAnswerColumns, .first = 1, .last = 3};

// Step 3: repeated from the empty line before the prompt; a height of 0 or
// less is answered like a rejected read. There is no upper bound.
void ask_height() {
  for (;;) {
    write_plain_line(console);
    write_records(console, kHeightPrompt);
    if (const auto answer = read_int_field(kHeightColumns)) {
      height = *answer;
      if (height >= 1) return;
    }
    show_input_error();
  }
}

ColumnSet chosen_column_set() { return table_choice == 1 ? ColumnSet::Low : ColumnSet::High; }

}  // namespace

void wind_pressure_dialogue(Unit unit) {
  for (;;) {
    // 1. Submenu box, with no screen clear before it.
    write_records(console, kSubmenuBox);
    // 2. Submenu prompt: 3 leaves the dialogue.
    table_choice = ask(kSubmenuQuestion);
    if (table_choice == 3) return;
    // 3. Height.
    ask_height();
    // 4. The table prepares and closes the unit itself.
    print_pressure_table(chosen_column_set(), unit, height);
    // 5. A table on the screen is paused after, so its last page can be read.
    if (unit == kScreen) pause_prompt();
  }
}

}  // namespace windload
