#include "menus/program_driver.h"

#include <cstdint>

#include "calculators/slope_coefficient_dialogue.h"
#include "calculators/wind_force_dialogue.h"
#include "os/interruptions.h"
#include "os/program.h"
#include "os/stream.h"
#include "printer/printer_target.h"
#include "runtime/records.h"
#include "runtime/run.h"
#include "steps/question.h"
#include "tables/wind_pressure_dialogue.h"
#include "text/cp932_text.h"

namespace windload {

namespace {

// The title banner: framed texts of 38 columns.
// Record 5 frames the attribution text, 36 columns.
constexpr auto kTitleBanner = framed_box<RecordsEnd::LastLine>("0", {
    "**************************************",
    "*                                    *",
    "*   建築物の風圧力・風力係数の計算   *"_sj,
    "*     (Ver. 4.20)   DATE:92-09-15    *",
    "* windload - wind loads on buildings *",
    "*                                    *",
    "**************************************",
});
static_assert(records_are_wide(kTitleBanner, 1 + 1 + 38));

// The print question and its prompt, one statement, after an empty line.
constexpr LayoutItem kPrintQuestion[] = {
    Text(" "), Text(" 計算結果は印字しますか？"_sj), RecordBreak,
    Text(" "), Text("（1 ･･ 印字する 2 ･･ 印字しない）:"_sj), NoAdvance,
};
static_assert(records_are_wide(Layout(kPrintQuestion).first(2), 1 + 25));
static_assert(records_are_wide(Layout(kPrintQuestion).last(3), 1 + 34));

// The main-menu box: framed texts of 27 columns. Its title ends with
// the full-width hyphen-minus, where the other menus have the long-vowel mark.
constexpr auto kMainMenuBox = framed_box<RecordsEnd::EmptyRecord>("0", {
    "***************************",
    "*    計算選択メニュ－     *"_sj,
    "***************************",
    "*  1 ･･･ 風圧力の計算     *"_sj,
    "*  2 ･･･ 風力係数計算     *"_sj,
    "*  3 ･･･ 勾配係数計算     *"_sj,
    "***************************",
});
static_assert(records_are_wide(kMainMenuBox, 1 + 1 + 27));

// The main-menu prompt.
constexpr auto kMainMenuPrompt = prompt_line(" 番号(1 ･･･ 3)を選択して下さい。"_sj);
static_assert(records_are_wide(kMainMenuPrompt, 1 + 32));

// The closing-menu box: framed texts of 26 columns.
// Record 5 has two ideographic spaces between "終" and "了".
constexpr auto kClosingMenuBox = framed_box<RecordsEnd::EmptyRecord>("0", {
    "**************************",
    "*  再 計 算 メ ニ ュ ー  *"_sj,
    "**************************",
    "*  1 ･･･ メインメニュー  *"_sj,
    "*  2 ･･･ 終　　了        *"_sj,
    "**************************",
});
static_assert(records_are_wide(kClosingMenuBox, 1 + 1 + 26));

// The closing-menu prompt.
constexpr auto kClosingMenuPrompt = prompt_line(" 番号(1 ･･ 2)を選択してください。"_sj);
static_assert(records_are_wide(kClosingMenuPrompt, 1 + 33));

constexpr int kAnswerColumns = 2;

// Step 2. After a rejected read the question is asked again from the empty
// line before it; a number out of range is asked again without a message.
constexpr IntQuestion kPrintQuestionAsked{
    .prompt = kPrintQuestion, .columns = kAnswerColumns, .first = 1, .last = 2, .empty_line_first = true};

// Step 4. After a rejected read only the prompt is written again; a number
// out of range gets the input error message too.
constexpr IntQuestion kMainMenuQuestion{
    .prompt = kMainMenuPrompt, .columns = kAnswerColumns, .first = 1, .last = 3,
    .out_of_range = OutOfRange::InputError};

// Step 6. After a rejected read only the prompt is written again; a number
// out of range is asked again without a message.
constexpr IntQuestion kClosingMenuQuestion{
    .prompt = kClosingMenuPrompt, .columns = kAnswerColumns, .first = 1, .last = 2};

void run_main_menu_entry(RunContext& run, std::int32_t main_choice, PrintChoice print_choice,
                         Unit output_unit) {
  switch (main_choice) {
    case 1: wind_pressure_dialogue(run, output_unit); break;
    case 2: wind_force_dialogue(run, output_unit); break;
    case 3: slope_coefficient_dialogue(run, print_choice); break;
  }
}

// The passes of the run, until the closing menu's answer 2 stops it.
void drive(RunContext& run) {
  for (;;) {
    // 1. Start of a pass.
    clear_screen(run);
    write_records(run, kConsole, kTitleBanner);
    // 2. Print question: 1 prints the results, 2 shows them.
    const PrintChoice print_choice = ask(run, kPrintQuestionAsked);
    const Unit output_unit = print_choice == kPrintResults ? kPrinter : kScreen;
    // 3, 4. Main menu and its dialogue.
    write_records(run, kConsole, kMainMenuBox);
    run_main_menu_entry(run, ask(run, kMainMenuQuestion), print_choice, output_unit);
    // 5, 6. Closing menu: 1 starts the next pass, 2 stops.
    clear_screen(run);
    write_records(run, kConsole, kClosingMenuBox);
    if (ask(run, kClosingMenuQuestion) == 2) return stop_program(run);
  }
}

}  // namespace

int run_program() {
  const os::Interruptions interruptions(os::Interruptions::BrokenPipe::Reported);
  PrinterTarget printer(printer_setting(os::environment_value("WINDLOAD_PRINTER")),
                        os::is_terminal(os::standard_input()));
  return run_on_standard_streams(printer, drive);
}

}  // namespace windload
