#include "calculators/wind_force_dialogue.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "calculators/wind_force_coefficient.h"
#include "console/input.h"
#include "console/menu_question.h"
#include "console/output_preparation.h"
#include "console/records.h"
#include "console/units.h"

namespace windload {

namespace {

// The formula menu box: framed texts of 29 columns.
constexpr auto kFormulaMenuBox = framed_box<BoxEnd::LastLine>(" ", {
    "*****************************",
    "*  風力係数の計算メニュー   *",
    "*****************************",
    "*  1 -- 1.3*Sin(Theta)-0.1  *",
    "*  2 -- 1.3*Sin(Theta)-0.5  *",
    "*  3 -- 1.3-1.3*Sin(Theta)  *",
    "*****************************",
});
static_assert(records_are_wide(kFormulaMenuBox, 1 + 1 + 29));

// The formula prompt.
constexpr auto kFormulaPrompt = prompt_line(" 番号(1 -- 3)を選択して下さい。");
static_assert(records_are_wide(kFormulaPrompt, 1 + 31));

// The angle prompt.
constexpr auto kAnglePrompt = prompt_line(" 角度(Deg.)を入力して下さい：");
static_assert(records_are_wide(kAnglePrompt, 1 + 29));

// The heading: the result title, then the formula text. The third
// formula text has no closing parenthesis.
constexpr std::string_view kResultTitle = "**** 計算結果 ****";
constexpr LayoutItem kHeading1[] = {
    Text("0"), Blanks(6), Text(kResultTitle), RecordBreak,
    Text("0"), Blanks(6), Text("(1.3*Sin(Theta) - 0.1)"),
};
constexpr LayoutItem kHeading2[] = {
    Text("0"), Blanks(6), Text(kResultTitle), RecordBreak,
    Text("0"), Blanks(6), Text("(1.3*Sin(Theta) - 0.5)"),
};
constexpr LayoutItem kHeading3[] = {
    Text("0"), Blanks(6), Text(kResultTitle), RecordBreak,
    Text("0"), Blanks(6), Text("(1.3 - 1.3*Sin(Theta)"),
};
constexpr std::size_t kTitleItems = 3;
static_assert(records_are_wide(Layout(kHeading1).first(kTitleItems), 1 + 6 + 18));
static_assert(records_are_wide(Layout(kHeading1).last(kTitleItems), 1 + 6 + 22));
static_assert(records_are_wide(Layout(kHeading2).last(kTitleItems), 1 + 6 + 22));
static_assert(records_are_wide(Layout(kHeading3).last(kTitleItems), 1 + 6 + 21));

// The result: the angle as entered and the stored C.
constexpr LayoutItem kResult[] = {
    Text("0"), Blanks(6), Text("角度（度）:"), RealField(8, 4),
    Blanks(3), Text("風力係数(C):"), RealField(7, 4), RecordBreak,
};
static_assert(records_are_wide(kResult, 1 + 6 + 11 + 8 + 3 + 12 + 7));

// The re-calculation menu box: framed texts of 24 columns.
constexpr auto kRecalculationMenuBox = framed_box<BoxEnd::EmptyRecord>("0", {
    "************************",
    "*  再 計 算 メニュー   *",
    "************************",
    "*  1 ･･･ 再計算する    *",
    "*  2 ･･･ つぎの計算    *",
    "*  3 ･･･ 計算メニュー  *",
    "************************",
});
static_assert(records_are_wide(kRecalculationMenuBox, 1 + 1 + 24));

// The re-calculation prompt.
constexpr auto kRecalculationPrompt = prompt_line(" 番号(1 -- 3) を選択してください。");
static_assert(records_are_wide(kRecalculationPrompt, 1 + 34));

constexpr int kMenuColumns = 4;
constexpr int kAngleColumns = 10;

// The dialogue's values live for the whole run.
std::int32_t formula = 0;
float angle = 0.0f;
float coefficient = 0.0f;
std::int32_t recalculation_choice = 0;
float radian_factor = 0.0f;

// Step 2: repeated from the prompt alone; a number out of range comes back
// without a message.
constexpr MenuQuestion kFormulaQuestion{
    .prompt = kFormulaPrompt, .columns = kMenuColumns, .first = 1, .last = 3};

// Step 3: repeated from the empty line before the prompt; any angle that
// converts is taken.
void ask_angle() {
  for (;;) {
    write_plain_line(console);
    write_records(console, kAnglePrompt);
    if (const auto answer = read_real_field(kAngleColumns)) {
      angle = *answer;
      return;
    }
    show_input_error();
  }
}

Layout heading_of(std::int32_t formula_number) {
  switch (formula_number) {
    case 1: return kHeading1;
    case 2: return kHeading2;
    default: return kHeading3;
  }
}

// Step 9: repeated from the prompt alone; a number out of range comes back
// without a message.
constexpr MenuQuestion kRecalculationQuestion{
    .prompt = kRecalculationPrompt, .columns = kMenuColumns, .first = 1, .last = 3};

}  // namespace

void wind_force_dialogue(Unit unit) {
  radian_factor = wind_force_radian_factor();
  do {
    // 1, 2. Formula menu and prompt.
    clear_screen();
    write_records(console, kFormulaMenuBox);
    formula = ask(kFormulaQuestion);
    do {
      // 3. Angle.
      ask_angle();
      // 4. Output preparation.
      prepare_output(unit, PaperMessage::AfterEmptyLine);
      // 5. Heading.
      write_records(unit, heading_of(formula));
      // 6, 7. Coefficient and result.
      coefficient = wind_force_coefficient(formula, angle, radian_factor);
      write_records(unit, kResult, std::array{angle, coefficient});
      // 8, 9. Re-calculation menu: 1 asks the angle again, 2 the formula.
      write_records(console, kRecalculationMenuBox);
      recalculation_choice = ask(kRecalculationQuestion);
    } while (recalculation_choice == 1);
  } while (recalculation_choice == 2);
  // 10. Leave: the printed results end with a new page.
  if (unit == 6) {
    open_device(6, "PRN");
    write_records(6, kFormFeedRecord);
  }
}

}  // namespace windload
