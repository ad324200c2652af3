"""The program driver through the built binary, answers on a pipe: banner,
print question, main menu, closing menu, the stop and input that runs out."""

import subprocess
import unittest

from console_model import CR_LF, Channel, box
from windload_run import BINARY, run, sj

BANNER = box(
    b"0",
    "**************************************",
    "*                                    *",
    "*   建築物の風圧力・風力係数の計算   *",
    "*     (Ver. 4.20)   DATE:92-09-15    *",
    "* windload - wind loads on buildings *",
    "*                                    *",
    "**************************************",
)
MAIN_MENU = box(
    b"0",
    "***************************",
    "*    計算選択メニュ－     *",
    "***************************",
    "*  1 ･･･ 風圧力の計算     *",
    "*  2 ･･･ 風力係数計算     *",
    "*  3 ･･･ 勾配係数計算     *",
    "***************************",
) + [b""]
CLOSING_MENU = box(
    b"0",
    "**************************",
    "*  再 計 算 メ ニ ュ ー  *",
    "**************************",
    "*  1 ･･･ メインメニュー  *",
    "*  2 ･･･ 終　　了        *",
    "**************************",
) + [b""]
WIND_PRESSURE_MENU = box(
    b"0",
    "***************************",
    "*    風圧力計算メニュー   *",
    "***************************",
    "*  1 ･･･ C=0.2 --- 0.9    *",
    "*  2 ･･･ C=1.1 --- 1.6    *",
    "*  3 ･･･ 計算メニュー     *",
    "***************************",
) + [b""]
PRINT_QUESTION = " 計算結果は印字しますか？"
PRINT_PROMPT = "（1 ･･ 印字する 2 ･･ 印字しない）:"
MAIN_PROMPT = " 番号(1 ･･･ 3)を選択して下さい。"
CLOSING_PROMPT = " 番号(1 ･･ 2)を選択してください。"
WIND_PRESSURE_PROMPT = " 番号(1 -- 3)を選択して下さい。"
INPUT_ERROR = " 入力エラーです。"
END_OF_INPUT = b"\r\nrun-time error F6501: READ(CON)\r\n- end of input\r\n"


def banner(console):
    console.clear().records(BANNER)


def print_question(console):
    console.plain().plain(PRINT_QUESTION).prompt(PRINT_PROMPT).read()


def main_menu_prompt(console):
    console.prompt(MAIN_PROMPT).read()


def leave_through_entry_1(console):
    """Main-menu entry 1, left at once by its submenu's answer 3."""
    console.records(WIND_PRESSURE_MENU).prompt(WIND_PRESSURE_PROMPT).read()


def closing_menu(console):
    console.clear().records(CLOSING_MENU).prompt(CLOSING_PROMPT).read()


def print_question_until_input_is_lost(console):
    """The first print question, the rejected read of the first failed read,
    and the question again, at which the second failed read ends the run."""
    banner(console)
    print_question(console)
    console.plain(INPUT_ERROR)
    print_question(console)
    return console


def first_pass_to_main_menu(console):
    banner(console)
    print_question(console)
    console.records(MAIN_MENU)


class LayoutWidths(unittest.TestCase):
    def test_box_lines_keep_their_frame_widths(self):
        for layout, width in ((BANNER, 38), (MAIN_MENU[:-1], 27), (CLOSING_MENU[:-1], 26)):
            for record in layout:
                self.assertEqual(len(record), 2 + width, record)

    def test_main_menu_title_has_the_full_width_hyphen(self):
        self.assertIn(b"\x81\x7c", MAIN_MENU[1])
        self.assertIn(b"\x81\x5b", CLOSING_MENU[3])  # the long-vowel mark elsewhere


class NormalRun(unittest.TestCase):
    def test_a_run_that_stops_writes_every_byte_and_exits_0(self):
        result = run("2\n1\n3\n2\n")
        console = Channel()
        first_pass_to_main_menu(console)
        main_menu_prompt(console)
        leave_through_entry_1(console)
        closing_menu(console)
        console.stop()
        self.assertEqual(result.stdout, console.out)
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.status, 0)

    def test_the_record_after_a_prompt_continues_the_prompts_line(self):
        result = run("2\n1\n3\n2\n")
        self.assertIn(sj(PRINT_PROMPT) + b"0 " + b"*" * 27 + CR_LF, result.stdout)
        # The screen clear after the closing prompt: its blank as text.
        self.assertIn(sj(WIND_PRESSURE_PROMPT) + b" \x1b[2J\r\n\r\n " + b"*" * 26, result.stdout)

    def test_closing_answer_1_starts_a_new_pass_with_the_print_question(self):
        result = run("2\n1\n3\n1\n1\n1\n3\n2\n")
        console = Channel()
        first_pass_to_main_menu(console)
        main_menu_prompt(console)
        leave_through_entry_1(console)
        closing_menu(console)
        first_pass_to_main_menu(console)
        main_menu_prompt(console)
        leave_through_entry_1(console)
        closing_menu(console)
        console.stop()
        self.assertEqual(result.stdout, console.out)
        self.assertEqual(result.status, 0)


class WrongAnswers(unittest.TestCase):
    """Each question's rejected and out-of-range answers, then input that runs out."""

    def expect_end_of_input(self, result, console, repeat):
        # The first end of input is a rejected read; the question is asked
        # again, and the second end of input in a row ends the run.
        console.plain(INPUT_ERROR)
        repeat(console)
        self.assertEqual(result.stdout, console.out + CR_LF)
        self.assertEqual(result.stderr, END_OF_INPUT)
        self.assertEqual(result.status, 1)

    def test_print_question_repeats_silently_when_out_of_range(self):
        for answers in ("0\n", "3\n", "99\n", "\n", "12\n", "  7\n", "-1\n"):
            with self.subTest(answers=answers):
                result = run(answers)
                console = Channel()
                banner(console)
                print_question(console)
                print_question(console)
                self.expect_end_of_input(result, console, print_question)

    def test_print_question_answers_a_rejected_read_with_the_message(self):
        for answers in ("x\n", "1x\n", "1.\n", "#\x82\n"):
            with self.subTest(answers=answers):
                result = run(answers.encode("latin-1"))
                console = Channel()
                banner(console)
                print_question(console)
                console.plain(INPUT_ERROR)
                # The rest of the rejected line is read next: empty, so 0.
                print_question(console)
                print_question(console)
                self.expect_end_of_input(result, console, print_question)

    def test_only_the_first_two_columns_are_converted(self):
        for answers in ("2\n", " 2\n", "2 \n", "2,9\n", "+2\n"):
            with self.subTest(answers=answers):
                result = run(answers)
                console = Channel()
                first_pass_to_main_menu(console)
                main_menu_prompt(console)
                self.expect_end_of_input(result, console, main_menu_prompt)

    def test_main_menu_answers_out_of_range_with_the_message_and_the_prompt_alone(self):
        for answer in ("4", "0", "", "12", "-3"):
            with self.subTest(answer=answer):
                result = run(f"2\n{answer}\n")
                console = Channel()
                first_pass_to_main_menu(console)
                main_menu_prompt(console)
                console.plain(INPUT_ERROR)
                main_menu_prompt(console)
                self.expect_end_of_input(result, console, main_menu_prompt)

    def test_main_menu_answers_a_rejected_read_with_the_message(self):
        result = run("2\nx\n")
        console = Channel()
        first_pass_to_main_menu(console)
        main_menu_prompt(console)
        console.plain(INPUT_ERROR)
        # The empty rest of the rejected line reads 0: out of range.
        main_menu_prompt(console)
        console.plain(INPUT_ERROR)
        main_menu_prompt(console)
        self.expect_end_of_input(result, console, main_menu_prompt)

    def test_closing_menu_repeats_its_prompt_alone(self):
        for answer, message in (("3", False), ("0", False), ("", False), ("a", True)):
            with self.subTest(answer=answer):
                result = run(f"2\n1\n3\n{answer}\n2\n")
                console = Channel()
                first_pass_to_main_menu(console)
                main_menu_prompt(console)
                leave_through_entry_1(console)
                closing_menu(console)
                if message:
                    # The empty rest of the rejected line reads 0 next.
                    console.plain(INPUT_ERROR).prompt(CLOSING_PROMPT).read()
                console.prompt(CLOSING_PROMPT).read()
                console.stop()
                self.assertEqual(result.stdout, console.out)
                self.assertEqual(result.status, 0)

    def test_a_rejected_field_leaves_the_rest_of_the_line_for_the_next_read(self):
        # "ab" is rejected; the next read takes the empty rest of that line
        # (0, out of range), the third reads 1.
        result = run("ab\n1\n")
        console = Channel()
        banner(console)
        print_question(console)
        console.plain(INPUT_ERROR)
        print_question(console)  # the empty rest of "ab": 0
        print_question(console)  # 1
        console.records(MAIN_MENU)
        main_menu_prompt(console)
        self.expect_end_of_input(result, console, main_menu_prompt)


class EndOfInput(unittest.TestCase):
    def test_no_input_at_all_ends_at_the_second_end_of_input(self):
        result = run(b"")
        console = print_question_until_input_is_lost(Channel())
        self.assertEqual(result.stdout, console.out + CR_LF)
        self.assertEqual(result.stderr, END_OF_INPUT)
        self.assertEqual(result.status, 1)

    def test_a_last_line_without_line_end_is_read_whole(self):
        result = run(b"2\n1\n3\n2")
        self.assertEqual(result.status, 0)
        self.assertTrue(result.stdout.endswith(b"Stop - Program terminated.\r\n\r\n"))

    def test_ctrl_z_and_nul_bytes_at_the_end_of_a_read_are_not_input(self):
        # The whole input arrives in one read: "2\n" and trailing Ctrl-Z and NUL.
        result = run(b"2\n\x00\x1a")
        console = Channel()
        first_pass_to_main_menu(console)
        main_menu_prompt(console)
        console.plain(INPUT_ERROR)
        main_menu_prompt(console)
        self.assertEqual(result.stdout, console.out + CR_LF)
        self.assertEqual(result.stderr, END_OF_INPUT)

    def test_ctrl_z_third_from_the_end_of_a_read_is_end_of_input(self):
        result = run(b"1\r\n2\x1a\r\n")
        console = print_question_until_input_is_lost(Channel())
        self.assertEqual(result.stdout, console.out + CR_LF)
        self.assertEqual(result.stderr, END_OF_INPUT)


class CommandLine(unittest.TestCase):
    def invoke(self, *arguments):
        return subprocess.run([BINARY, *arguments], capture_output=True, stdin=subprocess.DEVNULL)

    def test_help_and_version_exit_0_on_stdout(self):
        help_run = self.invoke("--help")
        self.assertEqual(help_run.returncode, 0)
        self.assertIn(b"WINDLOAD_PRINTER", help_run.stdout)
        version = self.invoke("--version")
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout, rb"^windload \d+\.\d+\.\d+\n$")
        self.assertEqual(help_run.stderr + version.stderr, b"")

    def test_any_other_argument_is_a_one_line_message_and_exit_2(self):
        for arguments in (["-x"], ["--help", "--version"], ["file"], [""], ["--version", "x"]):
            with self.subTest(arguments=arguments):
                result = self.invoke(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.count(b"\n"), 1)


if __name__ == "__main__":
    unittest.main()
