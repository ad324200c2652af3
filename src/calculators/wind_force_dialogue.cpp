#include "calculators/wind_force_dialogue.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "calculators/result_title.h"
#include "calculators/wind_force_coefficient.h"
#include "runtime/records.h"
#include "steps/output_preparation.h"
#include "steps/question.h"
#include "text/cp932_text.h"

namespace windload {

namespace {

// The formula menu box: framed texts of 29 columns.
constexpr auto kFormulaMenuBox = framed_box<RecordsEnd::LastLine>(" ", {
    "*****************************",
    "*  風力係数の計算メニュー   *"_sj,
    "*****************************",
    "*  1 -- 1.3*Sin(Theta)-0.1  *",
    "*  2 -- 1.3*Sin(Theta)-0.5  *",
    "*  3 -- 1.3-1.3*Sin(Theta)  *",
    "*****************************",
});
static_assert(records_are_wide(kFormulaMenuBox, 1 + 1 + 29));

// The formula prompt.
constexpr auto kFormulaPrompt = prompt_line(" 番号(1 -- 3)を選択して下さい。"_sj);
static_assert(records_are_wide(kFormulaPrompt, 1 + 31));

// The angle prompt.
constexpr auto kAnglePrompt = prompt_line(" 角度(Deg.)を入力して下さい："_sj);
static_assert(records_are_wide(kAnglePrompt, 1 + 29));

// The heading: the result title, then the formula text.
constexpr auto heading(std::string_view formula_text) {
  const LayoutItem formula[] = {Text("0"), Blanks(6), Text(formula_text)};
  return joined_records(kResultTitleRecord, formula);
}
// The third formula text has no closing parenthesis.
constexpr std::array kHeadings = {
    heading("(1.3*Sin(Theta) - 0.1)"),
    heading("(1.3*Sin(Theta) - 0.5)"),
    heading("(1.3 - 1.3*Sin(Theta)"),
};
static_assert(records_are_wide(Layout(kHeadings[0]).last(3), 1 + 6 + 22));
static_assert(records_are_wide(Layout(kHeadings[1]).last(3), 1 + 6 + 22));
static_assert(records_are_wide(Layout(kHeadings[2]).last(3), 1 + 6 + 21));

// The result: the angle as entered and the stored C.
constexpr LayoutItem kResult[] = {
    Text("0"), Blanks(6), Text("角度（度）:"_sj), RealField(8, 4),
    Blanks(3), Text("風力係数(C):"_sj), RealField(7, 4), RecordBreak,
};
static_assert(records_are_wide(kResult, 1 + 6 + 11 + 8 + 3 + 12 + 7));

// The re-calculation menu box: framed texts of 24 columns.
constexpr auto kRecalculationMenuBox = framed_box<RecordsEnd::EmptyRecord>("0", {
    "************************",
    "*  再 計 算 メニュー   *"_sj,
    "************************",
    "*  1 ･･･ 再計算する    *"_sj,
    "*  2 ･･･ つぎの計算    *"_sj,
    "*  3 ･･･ 計算メニュー  *"_sj,
    "************************",
});
static_assert(records_are_wide(kRecalculationMenuBox, 1 + 1 + 24));

// The re-calculation prompt.
constexpr auto kRecalculationPrompt = prompt_line(" 番号(1 -- 3) を選択してください。"_sj);
static_assert(records_are_wide(kRecalculationPrompt, 1 + 34));

constexpr int kMenuColumns = 4;

// Step 2. After a rejected read only the prompt is written again; a number
// out of range is asked again without a message.
constexpr IntQuestion kFormulaQuestion{.prompt = kFormulaPrompt, .columns = kMenuColumns, .first = 1, .last = 3};

// Step 3. After a rejected read the prompt is written again from the empty
// line before it; any angle that converts is taken.
constexpr RealQuestion kAngleQuestion{.prompt = kAnglePrompt, .columns = 10, .empty_line_first = true};

// Step 9. After a rejected read only the prompt is written again; a number
// out of range is asked again without a message.
constexpr IntQuestion kRecalculationQuestion{
    .prompt = kRecalculationPrompt, .columns = kMenuColumns, .first = 1, .last = 3};
constexpr std::int32_t kNewAngle = 1;
constexpr std::int32_t kNewFormula = 2;

}  // namespace

void wind_force_dialogue(RunContext& run, Unit unit) {
  const float radian_factor = wind_force_radian_factor();
  std::int32_t recalculation_choice = 0;
  do {
    // 1, 2. Formula menu and prompt.
    clear_screen(run);
    write_records(run, kConsole, kFormulaMenuBox);
    const std::int32_t formula = ask(run, kFormulaQuestion);
    do {
      // 3. Angle.
      const float angle = ask(run, kAngleQuestion);
      // 4. Output preparation.
      prepare_output(run, unit, PaperMessage::AfterEmptyLine);
      // 5. Heading.
      write_records(run, unit, kHeadings[formula - 1]);
      // 6, 7. Coefficient and result.
      const float coefficient = wind_force_coefficient(formula, angle, radian_factor);
      write_records(run, unit, kResult, std::array{angle, coefficient});
      // 8, 9. Re-calculation menu: 1 asks the angle again, 2 the formula.
      write_records(run, kConsole, kRecalculationMenuBox);
      recalculation_choice = ask(run, kRecalculationQuestion);
    } while (recalculation_choice == kNewAngle);
  } while (recalculation_choice == kNewFormula);
  // 10. Leave.
  end_printed_results(run, unit);
}

}  // namespace windload
