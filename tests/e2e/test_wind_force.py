"""The wind force coefficient calculator (main-menu entry 2) through the built
binary, answers on a pipe: the result fields, the formula and angle
questions, the re-calculation menu, on the screen and on the printer."""

import os
import tempfile
import unittest

from console_model import Channel, box
from test_program_driver import INPUT_ERROR, closing_menu, first_pass_to_main_menu, main_menu_prompt
from windload_run import run, sj

FORMULA_MENU = box(
    b" ",
    "*****************************",
    "*  風力係数の計算メニュー   *",
    "*****************************",
    "*  1 -- 1.3*Sin(Theta)-0.1  *",
    "*  2 -- 1.3*Sin(Theta)-0.5  *",
    "*  3 -- 1.3-1.3*Sin(Theta)  *",
    "*****************************",
)
RECALCULATION_MENU = box(
    b"0",
    "************************",
    "*  再 計 算 メニュー   *",
    "************************",
    "*  1 ･･･ 再計算する    *",
    "*  2 ･･･ つぎの計算    *",
    "*  3 ･･･ 計算メニュー  *",
    "************************",
) + [b""]
FORMULA_PROMPT = " 番号(1 -- 3)を選択して下さい。"
ANGLE_PROMPT = " 角度(Deg.)を入力して下さい："
RECALCULATION_PROMPT = " 番号(1 -- 3) を選択してください。"
PAPER_MESSAGE = " 用紙をセットして下さい："
FORMULA_TEXTS = {1: b"(1.3*Sin(Theta) - 0.1)", 2: b"(1.3*Sin(Theta) - 0.5)", 3: b"(1.3 - 1.3*Sin(Theta)"}
FORM_FEED = b"1"


def heading_and_result(formula, angle_field, coefficient_field):
    """Layouts 4 and 5: the title, the formula text, the result record and
    the empty record after it."""
    return [
        b"0      " + sj("**** 計算結果 ****"),
        b"0      " + FORMULA_TEXTS[formula],
        b"0      " + sj("角度（度）:") + angle_field + b"   " + sj("風力係数(C):") + coefficient_field,
        b"",
    ]


def formula_menu(console):
    console.clear().records(FORMULA_MENU)


def formula_prompt(console):
    console.prompt(FORMULA_PROMPT).read()


def angle_question(console):
    console.plain().prompt(ANGLE_PROMPT).read()


def recalculation_prompt(console):
    console.prompt(RECALCULATION_PROMPT).read()


class Dialogue:
    """The expected bytes of one run that enters the calculator from the main
    menu and stops at the closing menu; with `printer`, also those of the
    printer, which unit 6 reaches."""

    def __init__(self, printer=False):
        self.console = Channel()
        self.printer = Channel() if printer else None
        first_pass_to_main_menu(self.console)
        main_menu_prompt(self.console)

    def result(self, formula, angle_field, coefficient_field):
        """Output preparation, heading and result, then the re-calculation menu."""
        records = heading_and_result(formula, angle_field, coefficient_field)
        if self.printer:
            self.console.plain().plain(PAPER_MESSAGE).pause()
            self.printer.records(records)
        else:
            self.console.clear().records(records)
        self.console.records(RECALCULATION_MENU)

    def leave_and_stop(self):
        if self.printer:
            self.printer.record(FORM_FEED)
        closing_menu(self.console)
        self.console.stop()
        if self.printer:
            self.printer.close()  # the end of the run


def run_dialogue(answers, printer=False):
    """Runs entry 2 with `answers` after the print question and the main menu,
    and the closing answer 2 after them. Returns the result and the bytes the
    printer received."""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "printer")
        env = {"WINDLOAD_PRINTER": path} if printer else None
        result = run(("1" if printer else "2") + "\n2\n" + answers + "2\n", env=env)
        printed = b""
        if os.path.exists(path):
            with open(path, "rb") as file:
                printed = file.read()
    return result, printed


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
                expected = Dialogue()
                formula_menu(expected.console)
                formula_prompt(expected.console)
                angle_question(expected.console)
                expected.result(formula, angle_field, coefficient_field)
                recalculation_prompt(expected.console)
                expected.leave_and_stop()
                self.assertEqual(result.stdout, expected.console.out)
                self.assertEqual(result.status, 0)


class Questions(unittest.TestCase):
    def test_formula_answers_out_of_range_repeat_the_prompt_alone(self):
        # 10003 converts in four columns as 1000.
        result, _ = run_dialogue("0\n4\n-1\n10003\n2\n45\n3\n")
        expected = Dialogue()
        formula_menu(expected.console)
        for _ in range(5):
            formula_prompt(expected.console)
        angle_question(expected.console)
        expected.result(2, b" 45.0000", b"  .4192")
        recalculation_prompt(expected.console)
        expected.leave_and_stop()
        self.assertEqual(result.stdout, expected.console.out)

    def test_rejected_formula_and_angle_show_the_input_error_message(self):
        # On a pipe the read after a rejected one takes the empty rest of the
        # rejected line: 0, out of range for the formula, an angle of 0.
        result, _ = run_dialogue("x\n1\nabc\n3\n")
        expected = Dialogue()
        console = expected.console
        formula_menu(console)
        formula_prompt(console)
        console.plain(INPUT_ERROR)
        formula_prompt(console)
        formula_prompt(console)
        angle_question(console)
        console.plain(INPUT_ERROR)
        angle_question(console)
        expected.result(1, b"   .0000", b" -.1000")  # formula 1 still in force
        recalculation_prompt(console)
        expected.leave_and_stop()
        self.assertEqual(result.stdout, console.out)
        self.assertEqual(result.status, 0)


class Recalculation(unittest.TestCase):
    """Answer 1 asks the angle again, 2 the formula; a rejected answer shows
    the message and the prompt, one out of range the prompt alone; 3 leaves."""

    ANSWERS = "1\n30\n{pause}1\n45\n{pause}x\n4\n10003\n2\n3\n60\n{pause}3\n"

    def expected(self, printer):
        dialogue = Dialogue(printer=printer)
        console = dialogue.console
        formula_menu(console)
        formula_prompt(console)
        angle_question(console)
        dialogue.result(1, b" 30.0000", b"  .5500")
        recalculation_prompt(console)
        angle_question(console)
        dialogue.result(1, b" 45.0000", b"  .8192")
        recalculation_prompt(console)
        console.plain(INPUT_ERROR)
        for _ in range(4):  # the empty rest of "x", 4, 10003 and 2
            recalculation_prompt(console)
        formula_menu(console)
        formula_prompt(console)
        angle_question(console)
        dialogue.result(3, b" 60.0000", b"  .1742")
        recalculation_prompt(console)
        dialogue.leave_and_stop()
        return dialogue

    def test_on_the_screen(self):
        result, printed = run_dialogue(self.ANSWERS.format(pause=""))
        self.assertEqual(result.stdout, self.expected(printer=False).console.out)
        self.assertEqual(printed, b"")
        self.assertEqual(result.status, 0)

    def test_on_the_printer_every_pass_waits_for_the_paper(self):
        # Each result is preceded by the pause, which takes an empty line.
        result, printed = run_dialogue(self.ANSWERS.format(pause="\n"), printer=True)
        expected = self.expected(printer=True)
        self.assertEqual(result.stdout, expected.console.out)
        self.assertEqual(printed, expected.printer.out)
        # The fresh connection owes no line: the first "0" record writes one
        # CR LF; the leave writes the form feed, the end of the run its CR LF.
        self.assertTrue(printed.startswith(b"\r\n      ****"))
        self.assertTrue(printed.endswith(b"  .1742\r\n\r\n\x0c\x08 \r\r\n"))
        self.assertEqual(result.status, 0)


if __name__ == "__main__":
    unittest.main()
