#include "calculators/slope_factor_dialogue.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "calculators/slope_coefficient.h"
#include "console/input.h"
#include "console/menu_question.h"
#include "console/records.h"
#include "console/units.h"

namespace windload {

namespace {

// The slope banner: framed texts of 32 columns.
// Record 3 frames the attribution text, 30 columns.
constexpr auto kSlopeBanner = framed_box<BoxEnd::LastLine>(" ", {
    "********************************",
    "*  角度から勾配係数を計算する  *",
    "* windload - slope coefficient *",
    "*    Ver.2.00 (H4.09.15)       *",
    "********************************",
});
static_assert(records_are_wide(kSlopeBanner, 1 + 1 + 32));

// Layouts 2 to 4, the angle prompts.
constexpr auto kDegreesPrompt = prompt_line(" 角度（度）を入力：");
constexpr auto kMinutesPrompt = prompt_line(" 角度（分）を入力：");
constexpr auto kSecondsPrompt = prompt_line(" 角度（秒）を入力：");
static_assert(records_are_wide(kDegreesPrompt, 1 + 19));
static_assert(records_are_wide(kMinutesPrompt, 1 + 19));
static_assert(records_are_wide(kSecondsPrompt, 1 + 19));

// The result: the title, then the stored decimal angle and
// coefficient.
constexpr LayoutItem kResult[] = {
    Text("0"), Blanks(6), Text("**** 計算結果 ****"), RecordBreak,
    Text("0"), Blanks(1), Text(" 角度（度）:"), RealField(9, 4),
    Blanks(3), Text("勾配係数:"), RealField(11, 7), RecordBreak,
};
constexpr std::size_t kTitleItems = 4;
static_assert(records_are_wide(Layout(kResult).first(kTitleItems), 1 + 6 + 18));
static_assert(records_are_wide(Layout(kResult).subspan(kTitleItems), 1 + 1 + 12 + 9 + 3 + 9 + 11));

// The re-calculation menu box: framed texts of 24 columns. Its third
// entry is spaced with ideographic spaces.
constexpr auto kRecalculationMenuBox = framed_box<BoxEnd::EmptyRecord>("0", {
    "************************",
    "*  再 計 算 メニュー   *",
    "************************",
    "*  1 ･･･ 再計算する    *",
    "*  2 ･･･ つぎの計算    *",
    "*  3 ･･･ 終　了　　　  *",
    "************************",
});
static_assert(records_are_wide(kRecalculationMenuBox, 1 + 1 + 24));

// The re-calculation prompt.
constexpr auto kRecalculationPrompt = prompt_line(" 番号(1 ･･･ 3)を選択してください。");
static_assert(records_are_wide(kRecalculationPrompt, 1 + 34));

// This menu's own error text, without the closing "。" of the input error
// message.
constexpr std::string_view kMenuErrorMessage = " 入力エラーです";
static_assert(kMenuErrorMessage.size() == 15);

constexpr int kMenuColumns = 4;
constexpr int kAngleColumns = 10;

// The dialogue's values live for the whole run.
float degrees = 0.0f;
float minutes = 0.0f;
float seconds = 0.0f;
float decimal_angle = 0.0f;
float coefficient = 0.0f;
Unit output_unit = 0;
std::int32_t recalculation_choice = 0;
float radian_factor = 0.0f;

// Step 2: the angle reads have no recovery; an entry that does not convert
// ends the program.
float ask_angle_part(Layout prompt) {
  write_records(console, prompt);
  return *read_real_field(kAngleColumns, false);
}

// Step 4, on every pass; the printer keeps its connection from pass to pass.
void select_output_unit(std::int32_t print_choice) {
  if (print_choice == 1) {
    output_unit = 6;
    open_device(6, "PRN");
  } else if (print_choice == 2) {
    output_unit = 0;
    open_device(0, "CON");
  }
}

// Step 7: repeated from the prompt alone, after a rejected read with this
// menu's own error text; a number out of range comes back without a message.
constexpr MenuQuestion kRecalculationQuestion{
    .prompt = kRecalculationPrompt, .columns = kMenuColumns, .first = 1, .last = 3,
    .rejected_message = kMenuErrorMessage};

}  // namespace

float slope_factor_dialogue(std::int32_t print_choice) {
  radian_factor = slope_radian_factor();
  do {
    // 1. Banner.
    clear_screen();
    write_records(console, kSlopeBanner);
    do {
      // 2. Angle entry.
      degrees = ask_angle_part(kDegreesPrompt);
      minutes = ask_angle_part(kMinutesPrompt);
      seconds = ask_angle_part(kSecondsPrompt);
      // 3. Computation.
      const SlopeResult result = slope_coefficient(degrees, minutes, seconds, radian_factor);
      decimal_angle = result.decimal_angle;
      coefficient = result.coefficient;
      // 4, 5. Output unit and result.
      select_output_unit(print_choice);
      write_records(output_unit, kResult, std::array{decimal_angle, coefficient});
      // 6, 7. Re-calculation menu: 1 asks the angle again, 2 starts afresh.
      write_records(console, kRecalculationMenuBox);
      recalculation_choice = ask(kRecalculationQuestion);
    } while (recalculation_choice == 1);
  } while (recalculation_choice == 2);
  // 8. Leave: the printed results end with a new page.
  if (output_unit == 6) {
    open_device(6, "PRN");
    write_records(6, kFormFeedRecord);
  }
  return coefficient;
}

}  // namespace windload
