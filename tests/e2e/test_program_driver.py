"""The program driver through the built binary, answers on a pipe: banner,
print question, main menu, closing menu, the stop and input that runs out.
Every expectation is the literal bytes of the screens in order (screens.py)."""

import os
import subprocess
import unittest

from screens import (
    BANNER_AFTER_CLEAR,
    CLEAR,
    CLEAR_AFTER_PROMPT,
    CLOSING_PROMPT,
    CLOSING_SCREEN_AFTER_PROMPT,
    INPUT_ERROR_AFTER_PROMPT,
    LOST_AT_THE_PRINT_QUESTION,
    MAIN_MENU_AFTER_PROMPT,
    MAIN_PROMPT,
    PRINT_QUESTION,
    PRINT_QUESTION_AFTER_PROMPT,
    STOP_AFTER_PROMPT,
    SUBMENU_AFTER_PROMPT,
    TO_MAIN_PROMPT,
)
from windload_run import PROGRAM, per_system, program_environment, run, sj

END_OF_INPUT = b"\r\nrun-time error F6501: READ(CON)\r\n- end of input\r\n"
CLOSING_PROMPT_AFTER_PROMPT = sj("  番号(1 ･･ 2)を選択してください。")
# Main-menu entry 1, left at once by its submenu's answer 3.
THROUGH_ENTRY_1 = SUBMENU_AFTER_PROMPT
# The first pass to the main-menu prompt, once more after the closing answer 1.
SECOND_PASS_TO_MAIN_PROMPT = CLEAR_AFTER_PROMPT + BANNER_AFTER_CLEAR + PRINT_QUESTION + MAIN_MENU_AFTER_PROMPT
# The whole of a run that goes through entry 1 and stops.
THROUGH_ENTRY_1_TO_THE_STOP = TO_MAIN_PROMPT + THROUGH_ENTRY_1 + CLOSING_SCREEN_AFTER_PROMPT + STOP_AFTER_PROMPT
# After the last prompt: the second end of input in a row ends the run, and
# the end of the run ends the prompt's line.
RUN_ENDS = b"\r\n"


def framed_lines(screen):
    """The framed lines of a screen, each with its leading blank; the first
    line of a box after a prompt has the box's "0" before it, as text."""
    lines = [line for line in screen.split(b"\r\n") if line.endswith(b"*")]
    return [line[1:] if line.startswith(b"0 *") else line for line in lines]


class LayoutWidths(unittest.TestCase):
    def test_box_lines_keep_their_frame_widths(self):
        for literal, width, count in ((BANNER_AFTER_CLEAR, 38, 7), (MAIN_MENU_AFTER_PROMPT, 27, 7),
                                      (SUBMENU_AFTER_PROMPT, 27, 7), (CLOSING_SCREEN_AFTER_PROMPT, 26, 6)):
            lines = framed_lines(literal)
            self.assertEqual(len(lines), count)
            for line in lines:
                self.assertEqual(len(line), 1 + width, line)
                self.assertTrue(line.startswith(b" *") and line.endswith(b"*"), line)

    def test_main_menu_title_has_the_full_width_hyphen(self):
        self.assertIn(b"\x81\x7c", framed_lines(MAIN_MENU_AFTER_PROMPT)[1])
        self.assertIn(b"\x81\x5b", framed_lines(CLOSING_SCREEN_AFTER_PROMPT)[3])  # the long-vowel mark elsewhere


class NormalRun(unittest.TestCase):
    def test_a_run_that_stops_writes_every_byte_and_exits_0(self):
        result = run("2\n1\n3\n2\n")
        self.assertEqual(result.stdout, THROUGH_ENTRY_1_TO_THE_STOP)
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.status, 0)

    def test_the_record_after_a_prompt_continues_the_prompts_line(self):
        result = run("2\n1\n3\n2\n")
        self.assertIn(sj("（1 ･･ 印字する 2 ･･ 印字しない）:0 ***************************\r\n"),
                      result.stdout)
        # The screen clear after the submenu prompt: its blank as text.
        self.assertIn(sj(" 番号(1 -- 3)を選択して下さい。 \x1b[2J\r\n\r\n **************************\r\n"),
                      result.stdout)

    def test_closing_answer_1_starts_a_new_pass_with_the_print_question(self):
        result = run("2\n1\n3\n1\n1\n1\n3\n2\n")
        self.assertEqual(
            result.stdout,
            TO_MAIN_PROMPT + THROUGH_ENTRY_1 + CLOSING_SCREEN_AFTER_PROMPT
            + SECOND_PASS_TO_MAIN_PROMPT + THROUGH_ENTRY_1 + CLOSING_SCREEN_AFTER_PROMPT
            + STOP_AFTER_PROMPT,
        )
        self.assertEqual(result.status, 0)


class WrongAnswers(unittest.TestCase):
    """Each question's rejected and out-of-range answers, then input that runs
    out: the first end of input is a rejected read, answered like any other."""

    def assert_input_lost(self, result, stdout):
        self.assertEqual(result.stdout, stdout)
        self.assertEqual(result.stderr, END_OF_INPUT)
        self.assertEqual(result.status, 1)

    def test_print_question_repeats_silently_when_out_of_range(self):
        for answers in ("0\n", "3\n", "99\n", "\n", "12\n", "  7\n", "-1\n"):
            with self.subTest(answers=answers):
                self.assert_input_lost(
                    run(answers),
                    CLEAR + BANNER_AFTER_CLEAR + PRINT_QUESTION
                    + PRINT_QUESTION_AFTER_PROMPT  # out of range: no message
                    + INPUT_ERROR_AFTER_PROMPT + PRINT_QUESTION  # the first end of input
                    + RUN_ENDS,
                )

    def test_print_question_answers_a_rejected_read_with_the_message(self):
        for answers in ("x\n", "1x\n", "1.\n", "#\x82\n"):
            with self.subTest(answers=answers):
                self.assert_input_lost(
                    run(answers.encode("latin-1")),
                    CLEAR + BANNER_AFTER_CLEAR + PRINT_QUESTION
                    + INPUT_ERROR_AFTER_PROMPT + PRINT_QUESTION
                    + PRINT_QUESTION_AFTER_PROMPT  # the rest of the rejected line, empty: 0
                    + INPUT_ERROR_AFTER_PROMPT + PRINT_QUESTION
                    + RUN_ENDS,
                )

    def test_only_the_first_two_columns_are_converted(self):
        for answers in ("2\n", " 2\n", "2 \n", "2,9\n", "+2\n"):
            with self.subTest(answers=answers):
                self.assert_input_lost(run(answers),
                                       TO_MAIN_PROMPT + INPUT_ERROR_AFTER_PROMPT + MAIN_PROMPT + RUN_ENDS)

    def test_main_menu_answers_out_of_range_with_the_message_and_the_prompt_alone(self):
        for answer in ("4", "0", "", "12", "-3"):
            with self.subTest(answer=answer):
                self.assert_input_lost(
                    run(f"2\n{answer}\n"),
                    TO_MAIN_PROMPT
                    + INPUT_ERROR_AFTER_PROMPT + MAIN_PROMPT  # out of range
                    + INPUT_ERROR_AFTER_PROMPT + MAIN_PROMPT  # the first end of input
                    + RUN_ENDS,
                )

    def test_main_menu_answers_a_rejected_read_with_the_message(self):
        self.assert_input_lost(
            run("2\nx\n"),
            TO_MAIN_PROMPT
            + INPUT_ERROR_AFTER_PROMPT + MAIN_PROMPT  # "x"
            + INPUT_ERROR_AFTER_PROMPT + MAIN_PROMPT  # the empty rest of its line, 0: out of range
            + INPUT_ERROR_AFTER_PROMPT + MAIN_PROMPT  # the first end of input
            + RUN_ENDS,
        )

    def test_closing_menu_repeats_its_prompt_alone(self):
        # A rejected "a" shows the message; the empty rest of its line reads 0.
        cases = (("3", b""), ("0", b""), ("", b""), ("a", INPUT_ERROR_AFTER_PROMPT + CLOSING_PROMPT))
        for answer, message in cases:
            with self.subTest(answer=answer):
                result = run(f"2\n1\n3\n{answer}\n2\n")
                self.assertEqual(
                    result.stdout,
                    TO_MAIN_PROMPT + THROUGH_ENTRY_1 + CLOSING_SCREEN_AFTER_PROMPT
                    + message + CLOSING_PROMPT_AFTER_PROMPT + STOP_AFTER_PROMPT,
                )
                self.assertEqual(result.status, 0)

    def test_a_rejected_field_leaves_the_rest_of_the_line_for_the_next_read(self):
        # "ab" is rejected; the next read takes the empty rest of that line
        # (0, out of range), the third reads 1.
        self.assert_input_lost(
            run("ab\n1\n"),
            CLEAR + BANNER_AFTER_CLEAR + PRINT_QUESTION
            + INPUT_ERROR_AFTER_PROMPT + PRINT_QUESTION  # "ab"
            + PRINT_QUESTION_AFTER_PROMPT  # the empty rest of "ab"
            + MAIN_MENU_AFTER_PROMPT  # 1
            + INPUT_ERROR_AFTER_PROMPT + MAIN_PROMPT
            + RUN_ENDS,
        )


class EndOfInput(unittest.TestCase):
    def test_no_input_at_all_ends_at_the_second_end_of_input(self):
        result = run(b"")
        self.assertEqual(result.stdout, LOST_AT_THE_PRINT_QUESTION)
        self.assertEqual(result.stderr, END_OF_INPUT)
        self.assertEqual(result.status, 1)

    def test_a_last_line_without_line_end_is_read_whole(self):
        result = run(b"2\n1\n3\n2")
        self.assertEqual(result.stdout, THROUGH_ENTRY_1_TO_THE_STOP)
        self.assertEqual(result.status, 0)

    def test_ctrl_z_and_nul_bytes_at_the_end_of_a_read_are_not_input(self):
        # The whole input arrives in one read: "2\n" and trailing Ctrl-Z and NUL.
        result = run(b"2\n\x00\x1a")
        self.assertEqual(result.stdout, TO_MAIN_PROMPT + INPUT_ERROR_AFTER_PROMPT + MAIN_PROMPT + RUN_ENDS)
        self.assertEqual(result.stderr, END_OF_INPUT)

    def test_ctrl_z_third_from_the_end_of_a_read_is_end_of_input(self):
        result = run(b"1\r\n2\x1a\r\n")
        self.assertEqual(result.stdout, LOST_AT_THE_PRINT_QUESTION)
        self.assertEqual(result.stderr, END_OF_INPUT)


class CommandLine(unittest.TestCase):
    def invoke(self, *arguments):
        return subprocess.run([*PROGRAM, *arguments], capture_output=True, stdin=subprocess.DEVNULL,
                              env=program_environment())

    def test_help_and_version_exit_0_on_stdout(self):
        help_run = self.invoke("--help")
        self.assertEqual(help_run.returncode, 0)
        self.assertIn(b"WINDLOAD_PRINTER", help_run.stdout)
        self.assertEqual(self.invoke("-h").stdout, help_run.stdout)
        version = self.invoke("--version")
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout, rb"^windload \d+\.\d+\.\d+\n$")
        self.assertEqual(help_run.stderr + version.stderr, b"")

    def test_help_and_version_on_a_full_or_closed_output_report_the_write_error(self):
        for argument in ("--help", "--version"):
            for command, error in (('"$@" >/dev/full', per_system("No space left on device", "Disk full")),
                                   ('"$@" >&-', per_system("Bad file descriptor", "Invalid handle"))):
                with self.subTest(argument=argument, command=command):
                    result = subprocess.run(["/bin/sh", "-c", command, "sh", *PROGRAM, argument],
                                            capture_output=True, env=program_environment())
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stderr, f"windload: write error: {error}\n".encode())

    def test_any_other_argument_is_a_one_line_message_and_exit_2(self):
        for arguments in (["-x"], ["--help", "--version"], ["file"], [""], ["--version", "x"], ["--help", "x"],
                          ["-h", "-h"], ["--he"], ["--help=x"], ["-H"]):
            with self.subTest(arguments=arguments):
                result = self.invoke(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.count(b"\n"), 1)


if __name__ == "__main__":
    unittest.main()
