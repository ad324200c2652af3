#include "tables/wind_pressure_dialogue.h"

#include <cstdint>

#include "runtime/pause.h"
#include "runtime/records.h"
#include "steps/question.h"
#include "tables/pressure_table.h"
#include "text/cp932_text.h"

namespace windload {

namespace {

// The submenu box: framed texts of 27 columns.
constexpr auto kSubmenuBox = framed_box<RecordsEnd::EmptyRecord>("0", {
    "***************************",
    "*    風圧力計算メニュー   *"_sj,
    "***************************",
    "*  1 ･･･ C=0.2 --- 0.9    *"_sj,
    "*  2 ･･･ C=1.1 --- 1.6    *"_sj,
    "*  3 ･･･ 計算メニュー     *"_sj,
    "***************************",
});
static_assert(records_are_wide(kSubmenuBox, 1 + 1 + 27));

// The submenu prompt: two hyphens, where the main menu has dots.
constexpr auto kSubmenuPrompt = prompt_line(" 番号(1 -- 3)を選択して下さい。"_sj);
static_assert(records_are_wide(kSubmenuPrompt, 1 + 31));

// The height prompt; the height is typed on its line.
constexpr auto kHeightPrompt = prompt_line(" 地上高 H(m) を入力(整数 200 m まで): "_sj);
static_assert(records_are_wide(kHeightPrompt, 1 + 38));

// Step 2. After a rejected read only the prompt is written again; a number
// out of range is asked again without a message. 3 leaves the dialogue.
constexpr IntQuestion kSubmenuQuestion{.prompt = kSubmenuPrompt, .columns = 2, .first = 1, .last = 3};
constexpr std::int32_t kLeave = 3;

// Step 3. After a rejected read the prompt is written again from the empty
// line before it. A height of 0 or less is treated as a rejected read; there
// is no upper bound.
constexpr IntQuestion kHeightQuestion{
    .prompt = kHeightPrompt, .columns = 4, .first = 1, .out_of_range = OutOfRange::InputError,
    .empty_line_first = true};

}  // namespace

void wind_pressure_dialogue(RunContext& run, Unit unit) {
  for (;;) {
    // 1. Submenu box, with no screen clear before it.
    write_records(run, kConsole, kSubmenuBox);
    // 2. Submenu prompt.
    const std::int32_t table_choice = ask(run, kSubmenuQuestion);
    if (table_choice == kLeave) return;
    // 3. Height.
    const std::int32_t height = ask(run, kHeightQuestion);
    // 4. The table prepares and closes the unit itself.
    print_pressure_table(run, table_choice == 1 ? ColumnSet::Low : ColumnSet::High, unit, height);
    // 5. A table on the screen is paused after, so its last page can be read.
    if (unit == kScreen) pause_prompt(run);
  }
}

}  // namespace windload
