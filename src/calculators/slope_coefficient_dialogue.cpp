#include "calculators/slope_coefficient_dialogue.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "calculators/result_title.h"
#include "calculators/slope_coefficient.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "runtime/units.h"
#include "steps/output_preparation.h"
#include "steps/question.h"
#include "text/cp932_text.h"

namespace windload {

namespace {

// The slope banner: framed texts of 32 columns.
// Record 3 frames the attribution text, 30 columns.
constexpr auto kSlopeBanner = framed_box<RecordsEnd::LastLine>(" ", {
    "********************************",
    "*  角度から勾配係数を計算する  *"_sj,
    "* windload - slope coefficient *",
    "*    Ver.2.00 (H4.09.15)       *",
    "********************************",
});
static_assert(records_are_wide(kSlopeBanner, 1 + 1 + 32));

// The angle prompts.
constexpr auto kDegreesPrompt = prompt_line(" 角度（度）を入力："_sj);
constexpr auto kMinutesPrompt = prompt_line(" 角度（分）を入力："_sj);
constexpr auto kSecondsPrompt = prompt_line(" 角度（秒）を入力："_sj);
static_assert(records_are_wide(kDegreesPrompt, 1 + 19));
static_assert(records_are_wide(kMinutesPrompt, 1 + 19));
static_assert(records_are_wide(kSecondsPrompt, 1 + 19));

// The result: the title, then the stored decimal angle and the coefficient.
constexpr LayoutItem kResultValues[] = {
    Text("0"), Blanks(1), Text(" 角度（度）:"_sj), RealField(9, 4),
    Blanks(3), Text("勾配係数:"_sj), RealField(11, 7),
};
static_assert(records_are_wide(kResultValues, 1 + 1 + 12 + 9 + 3 + 9 + 11));
constexpr auto kResult = joined_records<RecordsEnd::EmptyRecord>(kResultTitleRecord, kResultValues);

// The re-calculation menu box: framed texts of 24 columns. Its third
// entry is spaced with ideographic spaces.
constexpr auto kRecalculationMenuBox = framed_box<RecordsEnd::EmptyRecord>("0", {
    "************************",
    "*  再 計 算 メニュー   *"_sj,
    "************************",
    "*  1 ･･･ 再計算する    *"_sj,
    "*  2 ･･･ つぎの計算    *"_sj,
    "*  3 ･･･ 終　了　　　  *"_sj,
    "************************",
});
static_assert(records_are_wide(kRecalculationMenuBox, 1 + 1 + 24));

// The re-calculation prompt.
constexpr auto kRecalculationPrompt = prompt_line(" 番号(1 ･･･ 3)を選択してください。"_sj);
static_assert(records_are_wide(kRecalculationPrompt, 1 + 34));

// This menu's own error text, without the closing "。" of the input error
// message.
constexpr std::string_view kMenuErrorMessage = " 入力エラーです"_sj;
static_assert(kMenuErrorMessage.size() == 15);

constexpr int kAngleColumns = 10;

// Step 7. After a rejected read this menu's own error text is shown and only
// the prompt is written again; a number out of range is asked again without
// a message.
constexpr IntQuestion kRecalculationQuestion{
    .prompt = kRecalculationPrompt, .columns = 4, .first = 1, .last = 3,
    .rejected_message = kMenuErrorMessage};
constexpr std::int32_t kNewAngle = 1;
constexpr std::int32_t kStartAfresh = 2;

// Step 2. The angle reads have no recovery: an entry that does not convert
// ends the program.
float ask_angle_part(RunContext& run, Layout prompt) {
  write_records(run, kConsole, prompt);
  return read_real_field_without_recovery(run, kAngleColumns);
}

// Step 4 runs on every pass. The printer keeps its connection from one pass
// to the next.
Unit select_output_unit(RunContext& run, PrintChoice print_choice) {
  if (print_choice == kPrintResults) {
    open_device(run, kPrinter, "PRN");
    return kPrinter;
  }
  open_device(run, kScreen, "CON");
  return kScreen;
}

}  // namespace

float slope_coefficient_dialogue(RunContext& run, PrintChoice print_choice) {
  const float radian_factor = slope_radian_factor();
  float coefficient = 0.0f;
  Unit output_unit = kScreen;
  std::int32_t recalculation_choice = 0;
  do {
    // 1. Banner.
    clear_screen(run);
    write_records(run, kConsole, kSlopeBanner);
    do {
      // 2. Angle entry.
      const float degrees = ask_angle_part(run, kDegreesPrompt);
      const float minutes = ask_angle_part(run, kMinutesPrompt);
      const float seconds = ask_angle_part(run, kSecondsPrompt);
      // 3. Computation.
      const SlopeResult result = slope_coefficient(degrees, minutes, seconds, radian_factor);
      coefficient = result.coefficient;
      // 4, 5. Output unit and result.
      output_unit = select_output_unit(run, print_choice);
      write_records(run, output_unit, kResult, std::array{result.decimal_angle, result.coefficient});
      // 6, 7. Re-calculation menu: 1 asks the angle again, 2 starts afresh.
      write_records(run, kConsole, kRecalculationMenuBox);
      recalculation_choice = ask(run, kRecalculationQuestion);
    } while (recalculation_choice == kNewAngle);
  } while (recalculation_choice == kStartAfresh);
  // 8. Leave.
  end_printed_results(run, output_unit);
  return coefficient;
}

}  // namespace windload
