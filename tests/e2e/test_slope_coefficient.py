"""The slope coefficient calculator (main-menu entry 3) through the built
binary, answers on a pipe: the result fields, the angle reads without
recovery, the re-calculation menu, on the screen and on the printer."""

import unittest

from screens import CLEAR_AFTER_PROMPT, CLOSING_SCREEN_AFTER_PROMPT, STOP_AFTER_PROMPT, TO_MAIN_PROMPT
from windload_run import run_printing, sj

# The banner after the clear: " " records, no empty record.
BANNER_AFTER_CLEAR = sj(
    "\r\n ********************************"
    "\r\n *  角度から勾配係数を計算する  *"
    "\r\n * windload - slope coefficient *"
    "\r\n *    Ver.2.00 (H4.09.15)       *"
    "\r\n ********************************"
)
DEGREES_PROMPT = sj("\r\n 角度（度）を入力：")
DEGREES_PROMPT_AFTER_PROMPT = sj("  角度（度）を入力：")
MINUTES_PROMPT_AFTER_PROMPT = sj("  角度（分）を入力：")
SECONDS_PROMPT_AFTER_PROMPT = sj("  角度（秒）を入力：")
# The minutes and the seconds prompts are always text on the line of the
# prompt before them; the degrees prompt is too after the re-calculation prompt.
ANGLE_ENTRY = DEGREES_PROMPT + MINUTES_PROMPT_AFTER_PROMPT + SECONDS_PROMPT_AFTER_PROMPT
ANGLE_ENTRY_AFTER_PROMPT = DEGREES_PROMPT_AFTER_PROMPT + MINUTES_PROMPT_AFTER_PROMPT + SECONDS_PROMPT_AFTER_PROMPT
# Entered after a prompt (the main menu's or the re-calculation menu's).
BANNER_AND_ANGLE_ENTRY_AFTER_PROMPT = CLEAR_AFTER_PROMPT + BANNER_AFTER_CLEAR + ANGLE_ENTRY

RECALCULATION_PROMPT = sj("\r\n 番号(1 ･･･ 3)を選択してください。")
RECALCULATION_PROMPT_AFTER_PROMPT = sj("  番号(1 ･･･ 3)を選択してください。")
MENU_ERROR_AFTER_PROMPT = sj("  入力エラーです")  # without the "。" of the other dialogues
LETTERS_REPORT = b"\r\nrun-time error F6103: READ(CON)\r\n- invalid characters in real field\r\n"
# A read without recovery ends the run: its last line end closes the prompt's line.
RUN_ENDS = b"\r\n"


# The re-calculation menu from the text of its first record on.
RECALCULATION_MENU = sj(
    " ************************"
    "\r\n *  再 計 算 メニュー   *"
    "\r\n ************************"
    "\r\n *  1 ･･･ 再計算する    *"
    "\r\n *  2 ･･･ つぎの計算    *"
    "\r\n *  3 ･･･ 終\u3000了\u3000\u3000\u3000  *"
    "\r\n ************************"
    "\r\n"
    "\r\n 番号(1 ･･･ 3)を選択してください。"
)


def on_the_screen(angle_field, coefficient_field):
    """A result on the screen straight after the seconds prompt, and the
    re-calculation menu after its empty record."""
    return (
        sj("0      **** 計算結果 ****"
           "\r\n"
           "\r\n  角度（度）:") + angle_field + sj("   勾配係数:") + coefficient_field
        + b"\r\n\r\n\r\n" + RECALCULATION_MENU
    )


# A result on the printer, as the console shows it: the re-calculation menu
# straight after the seconds prompt.
ON_THE_PRINTER = b"0" + RECALCULATION_MENU


def run_dialogue(answers, printer=False, closing="2\n"):
    """Runs entry 3 with `answers` after the print question and the main menu,
    then `closing`. Returns the result and the bytes the printer received."""
    return run_printing(("1" if printer else "2") + "\n3\n" + answers + closing, printer=printer)


class ResultFields(unittest.TestCase):
    def test_each_angle_gives_its_result_record(self):
        cases = [
            ("30", "0", "0", b"  30.0000", b"  1.1547010"),
            ("26", "33", "54", b"  26.5650", b"  1.1180340"),
            ("45", "0", "0", b"  45.0000", b"  1.4142140"),
            ("60", "0", "0", b"  60.0000", b"  2.0000000"),
            ("10", "20", "30", b"  10.3417", b"  1.0165130"),
            ("0", "90", "0", b"   1.5000", b"  1.0003430"),
            ("0", "0", "0", b"    .0000", b"  1.0000000"),
            ("-30", "0", "0", b" -30.0000", b"  1.1547010"),
            ("89", "0", "0", b"  89.0000", b" 57.2986500"),
            ("90", "0", "0", b"  90.0000", b"*" * 11),  # about 8.2E7: does not fit F11.7
            # The angle does not fit F9.4. This coefficient and the next were
            # computed apart from the program, with the same rounding points.
            ("-1000", "0", "0", b"*" * 9, b"  5.7587750"),
            # The sum rounds past the largest 32-bit real when stored; θ is
            # formed before that rounding.
            ("3.4E38", "3.4E38", "0", b"*" * 9, b"  1.2272730"),
        ]
        for degrees, minutes, seconds, angle_field, coefficient_field in cases:
            with self.subTest(angle=(degrees, minutes, seconds)):
                result, _ = run_dialogue(f"{degrees}\n{minutes}\n{seconds}\n3\n")
                self.assertEqual(
                    result.stdout,
                    TO_MAIN_PROMPT + BANNER_AND_ANGLE_ENTRY_AFTER_PROMPT
                    + on_the_screen(angle_field, coefficient_field)
                    + CLOSING_SCREEN_AFTER_PROMPT + STOP_AFTER_PROMPT,
                )
                self.assertEqual(result.status, 0)


class AngleReadsWithoutRecovery(unittest.TestCase):
    def test_letters_at_any_part_end_the_program_with_the_report(self):
        prompts = (DEGREES_PROMPT, MINUTES_PROMPT_AFTER_PROMPT, SECONDS_PROMPT_AFTER_PROMPT)
        for part in range(3):
            with self.subTest(part=part):
                answers = ["10", "20", "30"]
                answers[part] = "abc"
                result, _ = run_dialogue("\n".join(answers[: part + 1]) + "\n", closing="")
                self.assertEqual(
                    result.stdout,
                    TO_MAIN_PROMPT + CLEAR_AFTER_PROMPT + BANNER_AFTER_CLEAR + b"".join(prompts[: part + 1])
                    + RUN_ENDS,
                )
                self.assertEqual(result.stderr, LETTERS_REPORT)
                self.assertEqual(result.status, 1)

    def test_the_printer_gets_its_line_end_but_no_form_feed(self):
        result, printed = run_dialogue("30\n0\n0\n1\nx\n", printer=True, closing="")
        self.assertEqual(
            result.stdout,
            TO_MAIN_PROMPT + BANNER_AND_ANGLE_ENTRY_AFTER_PROMPT + ON_THE_PRINTER
            + DEGREES_PROMPT_AFTER_PROMPT  # 1: the degrees again, answered "x"
            + RUN_ENDS,
        )
        # A new job is at a line start; the end of the run closes it with the
        # line end of its empty record.
        self.assertEqual(
            printed,
            sj("\r\n      **** 計算結果 ****"
               "\r\n"
               "\r\n  角度（度）:  30.0000   勾配係数:  1.1547010"
               "\r\n"
               "\r\n"),
        )
        self.assertEqual(result.stderr, LETTERS_REPORT)
        self.assertEqual(result.status, 1)


class Recalculation(unittest.TestCase):
    """Answer 1 asks the three parts again, 2 starts afresh from the banner; a
    rejected answer shows this menu's own message and the prompt, one out of
    range the prompt alone; 3 leaves, although its entry reads 終了."""

    ANSWERS = "30\n0\n0\nx\n4\n10003\n1\n45\n0\n0\n2\n60\n0\n0\n3\n"
    RESULTS = ((b"  30.0000", b"  1.1547010"), (b"  45.0000", b"  1.4142140"), (b"  60.0000", b"  2.0000000"))

    def console(self, shown):
        """The console of the run, `shown` being what it shows for each of the
        three results after the seconds prompt."""
        first, second, third = shown
        return (
            TO_MAIN_PROMPT + BANNER_AND_ANGLE_ENTRY_AFTER_PROMPT  # 30 0 0
            + first  # "x"
            + MENU_ERROR_AFTER_PROMPT + RECALCULATION_PROMPT  # the rest of "x"
            + RECALCULATION_PROMPT_AFTER_PROMPT * 3  # 4, 10003, 1
            + ANGLE_ENTRY_AFTER_PROMPT  # 45 0 0
            + second  # 2
            + BANNER_AND_ANGLE_ENTRY_AFTER_PROMPT  # 60 0 0
            + third  # 3
            + CLOSING_SCREEN_AFTER_PROMPT + STOP_AFTER_PROMPT
        )

    def test_on_the_screen(self):
        result, printed = run_dialogue(self.ANSWERS)
        self.assertEqual(result.stdout, self.console([on_the_screen(*r) for r in self.RESULTS]))
        self.assertEqual(printed, b"")
        self.assertEqual(result.status, 0)

    def test_on_the_printer_with_no_pause(self):
        result, printed = run_dialogue(self.ANSWERS, printer=True)
        self.assertEqual(result.stdout, self.console([ON_THE_PRINTER] * 3))
        # The new job owes no line: the first title has one line end before
        # it, the later ones two; the leave writes the form feed, the end of
        # the run the close's line end.
        self.assertEqual(
            printed,
            sj("\r\n      **** 計算結果 ****"
               "\r\n"
               "\r\n  角度（度）:  30.0000   勾配係数:  1.1547010"
               "\r\n"
               "\r\n"
               "\r\n      **** 計算結果 ****"
               "\r\n"
               "\r\n  角度（度）:  45.0000   勾配係数:  1.4142140"
               "\r\n"
               "\r\n"
               "\r\n      **** 計算結果 ****"
               "\r\n"
               "\r\n  角度（度）:  60.0000   勾配係数:  2.0000000"
               "\r\n"
               "\r\n\x0c\x08 \r"
               "\r\n"),
        )
        self.assertEqual(result.status, 0)


if __name__ == "__main__":
    unittest.main()
