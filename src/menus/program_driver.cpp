#include "menus/program_driver.h"

#include <cstdint>

#include "calculators/slope_factor_dialogue.h"
#include "calculators/wind_force_dialogue.h"
#include "console/devices.h"
#include "console/input.h"
#include "console/menu_question.h"
#include "console/records.h"
#include "console/run.h"
#include "menus/wind_pressure_dialogue.h"

namespace windload {

namespace {

// The title banner: framed texts of 38 columns.
// Record 5 frames the attribution text, 36 columns.
constexpr auto kTitleBanner = framed_box<BoxEnd::LastLine>("0", {
    "**************************************",
    "*                                    *",
    "*   建築物の風圧力・風力係数の計算   *",
    "*     (Ver. 4.20)   DATE:92-09-15    *",
    "* windload - wind loads on buildings *",
    "*                                    *",
    "**************************************",
});
static_assert(records_are_wide(kTitleBanner, 1 + 1 + 38));

constexpr std::string_view kPrintQuestion = " 計算結果は印字しますか？";

// The print prompt.
constexpr auto kPrintPrompt = prompt_line("（1 ･･ 印字する 2 ･･ 印字しない）:");
static_assert(records_are_wide(kPrintPrompt, 1 + 34));

// The main-menu box: framed texts of 27 columns. Its title ends with
// the full-width hyphen-minus, where the other menus have the long-vowel mark.
constexpr auto kMainMenuBox = framed_box<BoxEnd::EmptyRecord>("0", {
    "***************************",
    "*    計算選択メニュ－     *",
    "***************************",
    "*  1 ･･･ 風圧力の計算     *",
    "*  2 ･･･ 風力係数計算     *",
    "*  3 ･･･ 勾配係数計算     *",
    "***************************",
});
static_assert(records_are_wide(kMainMenuBox, 1 + 1 + 27));

// The main-menu prompt.
constexpr auto kMainMenuPrompt = prompt_line(" 番号(1 ･･･ 3)を選択して下さい。");
static_assert(records_are_wide(kMainMenuPrompt, 1 + 32));

// The closing-menu box: framed texts of 26 columns.
// Record 5 has two ideographic spaces between "終" and "了".
constexpr auto kClosingMenuBox = framed_box<BoxEnd::EmptyRecord>("0", {
    "**************************",
    "*  再 計 算 メ ニ ュ ー  *",
    "**************************",
    "*  1 ･･･ メインメニュー  *",
    "*  2 ･･･ 終　　了        *",
    "**************************",
});
static_assert(records_are_wide(kClosingMenuBox, 1 + 1 + 26));

// The closing-menu prompt.
constexpr auto kClosingMenuPrompt = prompt_line(" 番号(1 ･･ 2)を選択してください。");
static_assert(records_are_wide(kClosingMenuPrompt, 1 + 33));

constexpr int kAnswerColumns = 2;

// The driver's values live for the whole run; none is reset by a new pass.
std::int32_t print_choice = 0;  // PrintChoice: 1 print, 2 do not print
Unit output_unit = 0;           // OutputUnit: 6 the printer, 0 the screen
std::int32_t main_choice = 0;
std::int32_t closing_choice = 0;

// Step 2: repeated from the empty line before the question; a number out of
// range comes back without a message.
void ask_print_question() {
  for (;;) {
    write_plain_line(console);
    write_plain_line(console, {kPrintQuestion});
    write_records(console, kPrintPrompt);
    if (const auto answer = read_int_field(kAnswerColumns)) {
      print_choice = *answer;
    } else {
      show_input_error();
      continue;
    }
    if (print_choice == 1 || print_choice == 2) break;
  }
  output_unit = print_choice == 1 ? 6 : 0;
}

// Step 4: repeated from the prompt alone; a number out of range is answered
// with the input error message too.
constexpr MenuQuestion kMainMenuQuestion{
    .prompt = kMainMenuPrompt, .columns = kAnswerColumns, .first = 1, .last = 3,
    .out_of_range = OutOfRange::InputError};

void run_main_menu_entry() {
  switch (main_choice) {
    case 1: wind_pressure_dialogue(output_unit); break;
    case 2: wind_force_dialogue(output_unit); break;
    case 3: slope_factor_dialogue(print_choice); break;
  }
}

// Step 6: repeated from the prompt alone; a number out of range comes back
// without a message.
constexpr MenuQuestion kClosingMenuQuestion{
    .prompt = kClosingMenuPrompt, .columns = kAnswerColumns, .first = 1, .last = 2};

}  // namespace

void run_program() {
  open_devices();
  for (;;) {
    // 1. Start of a pass.
    clear_screen();
    write_records(console, kTitleBanner);
    // 2. Print question.
    ask_print_question();
    // 3, 4. Main menu and its dialogue.
    write_records(console, kMainMenuBox);
    main_choice = ask(kMainMenuQuestion);
    run_main_menu_entry();
    // 5, 6. Closing menu: 1 starts the next pass, 2 stops.
    clear_screen();
    write_records(console, kClosingMenuBox);
    closing_choice = ask(kClosingMenuQuestion);
    if (closing_choice == 2) stop_program();
  }
}

}  // namespace windload
