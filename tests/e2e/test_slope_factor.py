"""The slope coefficient calculator (main-menu entry 3) through the built
binary, answers on a pipe: the result fields, the angle reads without
recovery, the re-calculation menu, on the screen and on the printer."""

import os
import tempfile
import unittest

from console_model import CR_LF, Channel, box
from test_program_driver import closing_menu, first_pass_to_main_menu, main_menu_prompt
from windload_run import run, sj

BANNER = box(
    b" ",
    "********************************",
    "*  角度から勾配係数を計算する  *",
    "* windload - slope coefficient *",
    "*    Ver.2.00 (H4.09.15)       *",
    "********************************",
)
RECALCULATION_MENU = box(
    b"0",
    "************************",
    "*  再 計 算 メニュー   *",
    "************************",
    "*  1 ･･･ 再計算する    *",
    "*  2 ･･･ つぎの計算    *",
    "*  3 ･･･ 終\u3000了\u3000\u3000\u3000  *",
    "************************",
) + [b""]
ANGLE_PROMPTS = (" 角度（度）を入力：", " 角度（分）を入力：", " 角度（秒）を入力：")
RECALCULATION_PROMPT = " 番号(1 ･･･ 3)を選択してください。"
MENU_ERROR = " 入力エラーです"  # without the "。" of the other dialogues
FORM_FEED = b"1"
LETTERS_REPORT = b"\r\nrun-time error F6103: READ(CON)\r\n- invalid characters in real field\r\n"


def result_records(angle_field, coefficient_field):
    """Layout 5: the title, the decimal angle and the coefficient, and the
    empty record after them."""
    return [
        b"0      " + sj("**** 計算結果 ****"),
        b"0  " + sj("角度（度）:") + angle_field + b"   " + sj("勾配係数:") + coefficient_field,
        b"",
    ]


def banner(console):
    console.clear().records(BANNER)


def angle_entry(console, parts=3):
    for prompt in ANGLE_PROMPTS[:parts]:
        console.prompt(prompt).read()


def recalculation_prompt(console):
    console.prompt(RECALCULATION_PROMPT).read()


class Dialogue:
    """The expected bytes of one run that enters the calculator from the main
    menu; with `printer`, also those of the printer, which unit 6 reaches."""

    def __init__(self, printer=False):
        self.console = Channel()
        self.printer = Channel() if printer else None
        first_pass_to_main_menu(self.console)
        main_menu_prompt(self.console)

    def result(self, angle_field, coefficient_field):
        """The result on the output unit, then the re-calculation menu."""
        (self.printer or self.console).records(result_records(angle_field, coefficient_field))
        self.console.records(RECALCULATION_MENU)

    def leave_and_stop(self):
        if self.printer:
            self.printer.record(FORM_FEED)
        closing_menu(self.console)
        self.console.stop()
        self.end_of_run()

    def end_of_run(self):
        if self.printer:
            self.printer.close()


def run_dialogue(answers, printer=False, closing="2\n"):
    """Runs entry 3 with `answers` after the print question and the main menu,
    then `closing`. Returns the result and the bytes the printer received."""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "printer")
        env = {"WINDLOAD_PRINTER": path} if printer else None
        result = run(("1" if printer else "2") + "\n3\n" + answers + closing, env=env)
        printed = b""
        if os.path.exists(path):
            with open(path, "rb") as file:
                printed = file.read()
    return result, printed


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
                expected = Dialogue()
                banner(expected.console)
                angle_entry(expected.console)
                # With the screen the result follows on the seconds prompt's
                # line: its first record is written whole as text.
                expected.result(angle_field, coefficient_field)
                recalculation_prompt(expected.console)
                expected.leave_and_stop()
                self.assertEqual(result.stdout, expected.console.out)
                self.assertEqual(result.status, 0)


class AngleReadsWithoutRecovery(unittest.TestCase):
    def test_letters_at_any_part_end_the_program_with_the_report(self):
        for part in range(3):
            with self.subTest(part=part):
                answers = ["10", "20", "30"]
                answers[part] = "abc"
                result, _ = run_dialogue("\n".join(answers[: part + 1]) + "\n", closing="")
                expected = Dialogue()
                banner(expected.console)
                angle_entry(expected.console, parts=part + 1)
                # The end of the run ends the prompt's line.
                self.assertEqual(result.stdout, expected.console.out + CR_LF)
                self.assertEqual(result.stderr, LETTERS_REPORT)
                self.assertEqual(result.status, 1)

    def test_the_printer_gets_its_line_end_but_no_form_feed(self):
        result, printed = run_dialogue("30\n0\n0\n1\nx\n", printer=True, closing="")
        expected = Dialogue(printer=True)
        banner(expected.console)
        angle_entry(expected.console)
        expected.result(b"  30.0000", b"  1.1547010")
        recalculation_prompt(expected.console)
        angle_entry(expected.console, parts=1)
        expected.end_of_run()
        self.assertEqual(result.stdout, expected.console.out + CR_LF)
        self.assertEqual(printed, expected.printer.out)
        self.assertEqual(result.stderr, LETTERS_REPORT)
        self.assertEqual(result.status, 1)


class Recalculation(unittest.TestCase):
    """Answer 1 asks the three parts again, 2 starts afresh from the banner; a
    rejected answer shows this menu's own message and the prompt, one out of
    range the prompt alone; 3 leaves, although its entry reads 終了."""

    ANSWERS = "30\n0\n0\nx\n4\n10003\n1\n45\n0\n0\n2\n60\n0\n0\n3\n"

    def expected(self, printer):
        dialogue = Dialogue(printer=printer)
        console = dialogue.console
        banner(console)
        angle_entry(console)
        dialogue.result(b"  30.0000", b"  1.1547010")
        recalculation_prompt(console)
        console.plain(MENU_ERROR)
        for _ in range(4):  # the empty rest of "x", 4, 10003 and 1
            recalculation_prompt(console)
        angle_entry(console)
        dialogue.result(b"  45.0000", b"  1.4142140")
        recalculation_prompt(console)
        banner(console)
        angle_entry(console)
        dialogue.result(b"  60.0000", b"  2.0000000")
        recalculation_prompt(console)
        dialogue.leave_and_stop()
        return dialogue

    def test_on_the_screen(self):
        result, printed = run_dialogue(self.ANSWERS)
        self.assertEqual(result.stdout, self.expected(printer=False).console.out)
        self.assertEqual(printed, b"")
        self.assertEqual(result.status, 0)

    def test_on_the_printer_with_no_pause(self):
        result, printed = run_dialogue(self.ANSWERS, printer=True)
        expected = self.expected(printer=True)
        self.assertEqual(result.stdout, expected.console.out)
        self.assertEqual(printed, expected.printer.out)
        # The fresh connection owes no line: the first "0" record writes a
        # single CR LF; the leave writes the form feed, the end of the run its
        # CR LF.
        self.assertTrue(printed.startswith(b"\r\n      ****"))
        self.assertTrue(printed.endswith(b"  2.0000000\r\n\r\n\x0c\x08 \r\r\n"))
        self.assertEqual(result.status, 0)


if __name__ == "__main__":
    unittest.main()
