"""The wind force coefficient calculator (main-menu entry 2) through the built
binary, answers on a pipe: the result fields, the formula and angle
questions, the re-calculation menu, on the screen and on the printer."""

import unittest

from screens import (
    CLEAR_AFTER_PROMPT,
    CLOSING_SCREEN_AFTER_PROMPT,
    EMPTY_LINE_PAPER_AND_PAUSE_AFTER_PROMPT,
    INPUT_ERROR_AFTER_PROMPT,
    STOP_AFTER_PROMPT,
    TO_MAIN_PROMPT,
)
from windload_run import run_printing, sj

# The formula menu after the clear: " " records, no empty record.
FORMULA_MENU_AFTER_CLEAR = sj(
    "\r\n *****************************"
    "\r\n *  風力係数の計算メニュー   *"
    "\r\n *****************************"
    "\r\n *  1 -- 1.3*Sin(Theta)-0.1  *"
    "\r\n *  2 -- 1.3*Sin(Theta)-0.5  *"
    "\r\n *  3 -- 1.3-1.3*Sin(Theta)  *"
    "\r\n *****************************"
)
FORMULA_PROMPT = sj("\r\n 番号(1 -- 3)を選択して下さい。")
FORMULA_PROMPT_AFTER_PROMPT = sj("  番号(1 -- 3)を選択して下さい。")
# Entered after a prompt (the main menu's or the re-calculation menu's).
FORMULA_SCREEN_AFTER_PROMPT = CLEAR_AFTER_PROMPT + FORMULA_MENU_AFTER_CLEAR + FORMULA_PROMPT

ANGLE_PROMPT = sj("\r\n 角度(Deg.)を入力して下さい：")
# The empty plain line before it: its blank as text after a prompt, a line
# end after the input error message.
ANGLE_QUESTION_AFTER_PROMPT = b" " + ANGLE_PROMPT
ANGLE_QUESTION = b"\r\n" + ANGLE_PROMPT

# Always on an open line: after the result's empty record, or after the pause.
RECALCULATION_MENU = sj(
    "\r\n"
    "\r\n ************************"
    "\r\n *  再 計 算 メニュー   *"
    "\r\n ************************"
    "\r\n *  1 ･･･ 再計算する    *"
    "\r\n *  2 ･･･ つぎの計算    *"
    "\r\n *  3 ･･･ 計算メニュー  *"
    "\r\n ************************"
    "\r\n"
    "\r\n 番号(1 -- 3) を選択してください。"
)
RECALCULATION_PROMPT = sj("\r\n 番号(1 -- 3) を選択してください。")
RECALCULATION_PROMPT_AFTER_PROMPT = sj("  番号(1 -- 3) を選択してください。")

FORMULA_TEXTS = {1: b"(1.3*Sin(Theta) - 0.1)", 2: b"(1.3*Sin(Theta) - 0.5)", 3: b"(1.3 - 1.3*Sin(Theta)"}


def on_the_screen(formula, angle_field, coefficient_field):
    """A result on the screen after the angle prompt: the clear on the
    prompt's line, the heading, the result and the re-calculation menu."""
    return (
        sj(" \x1b[2J"
           "\r\n"
           "\r\n      **** 計算結果 ****"
           "\r\n"
           "\r\n      ") + FORMULA_TEXTS[formula]
        + sj("\r\n"
             "\r\n      角度（度）:") + angle_field + sj("   風力係数(C):") + coefficient_field
        + sj("\r\n") + RECALCULATION_MENU
    )


# A result on the printer, as the console shows it: the paper message and
# the pause, then the re-calculation menu.
ON_THE_PRINTER = EMPTY_LINE_PAPER_AND_PAUSE_AFTER_PROMPT + RECALCULATION_MENU


def run_dialogue(answers, printer=False):
    """Runs entry 2 with `answers` after the print question and the main menu,
    and the closing answer 2 after them. Returns the result and the bytes the
    printer received."""
    return run_printing(("1" if printer else "2") + "\n2\n" + answers + "2\n", printer=printer)


class ResultFields(unittest.TestCase):
    def test_each_formula_and_angle_gives_its_result_record(self):
        cases = [
            (1, "30", b" 30.0000", b"  .5500"),
            (2, "45", b" 45.0000", b"  .4192"),
            (3, "60", b" 60.0000", b"  .1742"),
            (1, "-30", b"-30.0000", b" -.7500"),
            (3, "0", b"   .0000", b" 1.3000"),
            (1, "60", b" 60.0000", b" 1.0258"),
            (1, "120", b"120.0000", b" 1.0258"),  # sin 120° = sin 60°
            (3, "90", b" 90.0000", b"  .0000"),  # a tiny positive C
            (1, "90", b" 90.0000", b" 1.2000"),
            (3, "-100.5", b"********", b" 2.5782"),  # the angle does not fit F8.4
            (2, "3.05E1", b" 30.5000", b"  .1598"),
        ]
        for formula, angle, angle_field, coefficient_field in cases:
            with self.subTest(formula=formula, angle=angle):
                result, _ = run_dialogue(f"{formula}\n{angle}\n3\n")
                self.assertEqual(
                    result.stdout,
                    TO_MAIN_PROMPT + FORMULA_SCREEN_AFTER_PROMPT + ANGLE_QUESTION_AFTER_PROMPT
                    + on_the_screen(formula, angle_field, coefficient_field)
                    + CLOSING_SCREEN_AFTER_PROMPT + STOP_AFTER_PROMPT,
                )
                self.assertEqual(result.status, 0)


class Questions(unittest.TestCase):
    def test_formula_answers_out_of_range_repeat_the_prompt_alone(self):
        # 10003 converts in four columns as 1000.
        result, _ = run_dialogue("0\n4\n-1\n10003\n2\n45\n3\n")
        self.assertEqual(
            result.stdout,
            TO_MAIN_PROMPT + FORMULA_SCREEN_AFTER_PROMPT  # 0
            + FORMULA_PROMPT_AFTER_PROMPT * 4  # 4, -1, 10003, 2
            + ANGLE_QUESTION_AFTER_PROMPT + on_the_screen(2, b" 45.0000", b"  .4192")
            + CLOSING_SCREEN_AFTER_PROMPT + STOP_AFTER_PROMPT,
        )

    def test_rejected_formula_and_angle_show_the_input_error_message(self):
        # On a pipe the read after a rejected one takes the empty rest of the
        # rejected line: 0, out of range for the formula, an angle of 0.
        result, _ = run_dialogue("x\n1\nabc\n3\n")
        self.assertEqual(
            result.stdout,
            TO_MAIN_PROMPT + FORMULA_SCREEN_AFTER_PROMPT  # "x"
            + INPUT_ERROR_AFTER_PROMPT + FORMULA_PROMPT  # the rest of "x"
            + FORMULA_PROMPT_AFTER_PROMPT  # 1
            + ANGLE_QUESTION_AFTER_PROMPT  # "abc"
            + INPUT_ERROR_AFTER_PROMPT + ANGLE_QUESTION  # the rest of "abc"
            + on_the_screen(1, b"   .0000", b" -.1000")  # formula 1 still in force
            + CLOSING_SCREEN_AFTER_PROMPT + STOP_AFTER_PROMPT,
        )
        self.assertEqual(result.status, 0)


class Recalculation(unittest.TestCase):
    """Answer 1 asks the angle again, 2 the formula; a rejected answer shows
    the message and the prompt, one out of range the prompt alone; 3 leaves."""

    ANSWERS = "1\n30\n{pause}1\n45\n{pause}x\n4\n10003\n2\n3\n60\n{pause}3\n"
    RESULTS = ((1, b" 30.0000", b"  .5500"), (1, b" 45.0000", b"  .8192"), (3, b" 60.0000", b"  .1742"))

    def console(self, shown):
        """The console of the run, `shown` being what it shows for each of the
        three results from the angle prompt to the re-calculation menu."""
        first, second, third = shown
        return (
            TO_MAIN_PROMPT + FORMULA_SCREEN_AFTER_PROMPT + ANGLE_QUESTION_AFTER_PROMPT  # 1
            + first  # 30
            + ANGLE_QUESTION_AFTER_PROMPT + second  # 1, 45
            + INPUT_ERROR_AFTER_PROMPT + RECALCULATION_PROMPT  # "x"
            + RECALCULATION_PROMPT_AFTER_PROMPT * 3  # the rest of "x", 4, 10003
            + FORMULA_SCREEN_AFTER_PROMPT + ANGLE_QUESTION_AFTER_PROMPT  # 2, 3
            + third  # 60
            + CLOSING_SCREEN_AFTER_PROMPT + STOP_AFTER_PROMPT  # 3, then closing 2
        )

    def test_on_the_screen(self):
        result, printed = run_dialogue(self.ANSWERS.format(pause=""))
        self.assertEqual(result.stdout, self.console([on_the_screen(*r) for r in self.RESULTS]))
        self.assertEqual(printed, b"")
        self.assertEqual(result.status, 0)

    def test_on_the_printer_every_pass_waits_for_the_paper(self):
        # Each result is preceded by the pause, which takes an empty line.
        result, printed = run_dialogue(self.ANSWERS.format(pause="\n"), printer=True)
        self.assertEqual(result.stdout, self.console([ON_THE_PRINTER] * 3))
        # The new job owes no line: the first heading has one line end before
        # it, the later ones two; the leave writes the form feed, the end of
        # the run the close's line end.
        self.assertEqual(
            printed,
            sj("\r\n      **** 計算結果 ****"
               "\r\n"
               "\r\n      (1.3*Sin(Theta) - 0.1)"
               "\r\n"
               "\r\n      角度（度）: 30.0000   風力係数(C):  .5500"
               "\r\n"
               "\r\n"
               "\r\n      **** 計算結果 ****"
               "\r\n"
               "\r\n      (1.3*Sin(Theta) - 0.1)"
               "\r\n"
               "\r\n      角度（度）: 45.0000   風力係数(C):  .8192"
               "\r\n"
               "\r\n"
               "\r\n      **** 計算結果 ****"
               "\r\n"
               "\r\n      (1.3 - 1.3*Sin(Theta)"
               "\r\n"
               "\r\n      角度（度）: 60.0000   風力係数(C):  .1742"
               "\r\n"
               "\r\n\x0c\x08 \r"
               "\r\n"),
        )
        self.assertEqual(result.status, 0)


if __name__ == "__main__":
    unittest.main()
