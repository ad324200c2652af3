"""The wind pressure tables and their dialogue through the built binary,
answers on a pipe: the rows and their values, the page structure, the printer
preparation and the dialogue's repeated questions.

The expected tables are built here from the header and row layouts, with a
reference for q and the products (double precision with the two roundings to
32 bits gives the same stored values for every whole height up to 9999 m) and
for the fixed-point fields of these values."""

import decimal
import math
import os
import re
import struct
import tempfile
import unittest

from console_model import CR_LF, PAUSE_MESSAGE, Channel
from test_program_driver import INPUT_ERROR, MAIN_PROMPT
from test_program_driver import WIND_PRESSURE_MENU as SUBMENU
from test_program_driver import WIND_PRESSURE_PROMPT as SUBMENU_PROMPT
from windload_run import run, sj

HEIGHT_PROMPT = " 地上高 H(m) を入力(整数 200 m まで): "
PAPER_MESSAGE = " 用紙をセットして下さい："
FORM_FEED = b"1"

TITLE = sj("*** 建 築 物 の 風 圧 力 計 算 表 ***")


def column_titles(*coefficients):
    return b"0  H(m)   C=1.0" + b"".join(b"  C=" + c for c in coefficients)


HEADERS = {
    "low": [
        b"0" + b" " * 15 + TITLE,
        b" " + b" " * 19 + b"windload: wind loads on buildings" + b" " * 15 + b"Unit:Kg/m2",
        column_titles(b"0.2", b"0.3", b"0.4", b"0.5", b"0.6", b".65", b"0.7", b"0.8", b"0.9"),
        b"",
    ],
    "high": [
        b"0" + b" " * 7 + TITLE,
        b" " + b" " * 11 + b"windload - wind loads on buildings" + b" " * 2 + b"Unit:Kg/m2",
        column_titles(b"1.1", b"1.2", b"1.3", b"1.4", b"1.5", b"1.6"),
        b"",
    ],
}
MENU_ANSWER = {"low": "1", "high": "2"}


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


COEFFICIENTS = {
    "low": [f32(c) for c in (0.2, 0.3, 0.4, 0.5, 0.6, 0.65, 0.7, 0.8, 0.9)],
    "high": [f32(c) for c in (1.1, 1.2, 1.3, 1.4, 1.5, 1.6)],
}


def velocity_pressure(h):
    s = f32(math.sqrt(h))
    return f32(math.sqrt(s) * 120.0) if h > 16.0 else f32(s * 60.0)


def field(x, width, decimals):
    """Fw.d of a value of at least 1 that shows at most seven digits: sixteen
    digits first (a tie to even), then the shown decimals with a half away
    from zero."""
    first = decimal.Context(prec=16, rounding=decimal.ROUND_HALF_EVEN).plus(decimal.Decimal(x))
    text = format(first.quantize(decimal.Decimal(1).scaleb(-decimals), rounding=decimal.ROUND_HALF_UP), "f")
    return text.rjust(width).encode() if len(text) <= width else b"*" * width


def row(column_set, n):
    q = velocity_pressure(float(n))
    values = [q] + [f32(q * c) for c in COEFFICIENTS[column_set]]
    return b" " + field(float(n), 6, 2) + b"  " + b" ".join(field(v, 6, 1) for v in values)


def table(channel, column_set, pages):
    """Each page: the header, then its rows with an empty line after every
    fifth; a form-feed record between pages and after the last; the close."""
    for index, rows in enumerate(pages):
        if index:
            channel.record(FORM_FEED)
        channel.records(HEADERS[column_set])
        for n in rows:
            channel.record(row(column_set, n))
            if n % 5 == 0:
                channel.plain()
    return channel.record(FORM_FEED).close()


def pages_of(height):
    """Rows 1 to `height` in pages of 45; a table that fills its last page
    ends with one more page, the header alone."""
    return [range(1 + 45 * page, min(46 + 45 * page, height + 1)) for page in range(height // 45 + 1)]


def after_prompt():
    """The console right after a prompt: on a pipe the next record is text."""
    console = Channel()
    console.state = "continued"
    return console


def screen_tables(stdout):
    """The bytes of each screen table: from its height prompt to the pause."""
    return [part.split(PAUSE_MESSAGE, 1)[0] for part in stdout.split(sj(HEIGHT_PROMPT))[1:]]


def expected_screen_table(column_set, height):
    console = after_prompt().clear()
    return table(console, column_set, pages_of(height)).out


def answers_for_screen_tables(*tables):
    """Print question 2, main menu 1, one table per (set, height) with the
    pause answered by an empty line, then submenu 3 and closing 2."""
    body = "".join(f"{MENU_ANSWER[s]}\n{h}\n\n" for s, h in tables)
    return f"2\n1\n{body}3\n2\n"


def assert_same_lines(test, actual, expected):
    """Whole tables compared line by line, reporting the first difference
    (a diff of ten thousand lines would take minutes)."""
    actual_lines, expected_lines = actual.split(CR_LF), expected.split(CR_LF)
    for number, (got, wanted) in enumerate(zip(actual_lines, expected_lines), 1):
        if got != wanted:
            test.fail(f"line {number}: {got!r} != {wanted!r}")
    test.assertEqual(len(actual_lines), len(expected_lines), "line count")


ROW_LINE = re.compile(rb"(\*{6}| *\d+\.\d\d)  ")


def row_fields(line):
    """The height field and the F6.1 fields of a row as shown on a line."""
    return [line[0:6]] + [line[8 + 7 * k : 14 + 7 * k] for k in range((len(line) - 6) // 7)]


def worked_rows(*rows):
    """Row records from their field texts, each right-aligned in its columns."""
    return [b" " + h.rjust(6) + b"  " + b" ".join(v.rjust(6) for v in values) for h, *values in rows]


class FirstRows(unittest.TestCase):
    """The first rows of both sets, whole records, as the worked examples give them."""

    def test_first_rows_of_each_set(self):
        low = worked_rows(
            b"1.00 60.0 12.0 18.0 24.0 30.0 36.0 39.0 42.0 48.0 54.0".split(),
            b"2.00 84.9 17.0 25.5 33.9 42.4 50.9 55.2 59.4 67.9 76.4".split(),
            b"3.00 103.9 20.8 31.2 41.6 52.0 62.4 67.5 72.7 83.1 93.5".split(),
            b"4.00 120.0 24.0 36.0 48.0 60.0 72.0 78.0 84.0 96.0 108.0".split(),
            b"5.00 134.2 26.8 40.2 53.7 67.1 80.5 87.2 93.9 107.3 120.7".split(),
        )
        high = worked_rows(
            b"1.00 60.0 66.0 72.0 78.0 84.0 90.0 96.0".split(),
            b"2.00 84.9 93.3 101.8 110.3 118.8 127.3 135.8".split(),
            b"3.00 103.9 114.3 124.7 135.1 145.5 155.9 166.3".split(),
        )
        self.assertEqual({len(r) for r in low}, {78})
        self.assertEqual({len(r) for r in high}, {57})
        low_table, high_table = screen_tables(run(answers_for_screen_tables(("low", 5), ("high", 3))).stdout)
        # After the header's empty fourth record each row starts a new line.
        self.assertIn(b"".join(CR_LF + r[1:] for r in low) + CR_LF + b"\r\n\x0c\x08 \r", low_table)
        self.assertIn(b"".join(CR_LF + r[1:] for r in high) + b"\r\n\x0c\x08 \r", high_table)


class TallTables(unittest.TestCase):
    """Both sets up to 9999 m, built once."""

    @classmethod
    def setUpClass(cls):
        result = run(answers_for_screen_tables(("low", 9999), ("high", 9999)), timeout=120)
        cls.status = result.status
        cls.tables = dict(zip(("low", "high"), screen_tables(result.stdout)))
        cls.rows = {
            s: [line for line in t.split(CR_LF) if ROW_LINE.match(line)]
            for s, t in cls.tables.items()
        }

    def field(self, column_set, n, column):
        """Column 0 is H(m), 1 is C=1.0, then the coefficients in order."""
        return row_fields(self.rows[column_set][n - 1])[column]

    def test_every_row_is_there(self):
        self.assertEqual(self.status, 0)
        self.assertEqual([len(self.rows["low"]), len(self.rows["high"])], [9999, 9999])

    def test_rows_around_the_threshold(self):
        for column_set in ("low", "high"):
            self.assertEqual(self.field(column_set, 16, 1), b" 240.0")
            self.assertEqual(self.field(column_set, 17, 1), b" 243.7")

    def test_products_that_depend_on_the_32_bit_values(self):
        self.assertEqual(self.field("high", 106, 3), b" 462.1")
        self.assertEqual(self.field("high", 115, 6), b" 589.5")
        self.assertEqual(self.field("high", 414, 3), b" 649.6")

    def test_row_1815_rounds_its_half_up_and_overflows_its_height(self):
        for column_set in ("low", "high"):
            self.assertEqual(self.field(column_set, 1815, 0), b"******")
            self.assertEqual(self.field(column_set, 1815, 1), b" 783.3")
        self.assertEqual(self.field("high", 999, 0), b"999.00")

    def test_largest_value_fits_at_9999(self):
        self.assertEqual(self.field("high", 9999, 7), b"1920.0")
        for column_set, rows in self.rows.items():
            self.assertFalse([line for line in rows if b"*" in line[6:]], column_set)

    def test_whole_tables_match_the_reference(self):
        for column_set in ("low", "high"):
            with self.subTest(column_set):
                assert_same_lines(self, self.tables[column_set], expected_screen_table(column_set, 9999))


class PageStructure(unittest.TestCase):
    """Groups of five, pages of 45, the closing form-feed record and the close."""

    def test_heights_around_the_page_length(self):
        cases = [
            ("low", 1, [range(1, 2)]),
            ("low", 5, [range(1, 6)]),
            # The last page of a multiple of 45 carries the header alone.
            ("low", 45, [range(1, 46), range(0)]),
            ("high", 46, [range(1, 46), range(46, 47)]),
        ]
        tables = screen_tables(run(answers_for_screen_tables(*[(s, h) for s, h, _ in cases])).stdout)
        self.assertEqual(len(tables), len(cases))
        for (column_set, height, pages), actual in zip(cases, tables):
            with self.subTest(height=height):
                assert_same_lines(self, actual, table(after_prompt().clear(), column_set, pages).out)


class PrinterPreparation(unittest.TestCase):
    """The table goes to the printer; the console gets the paper message and
    the pause before it, and no pause after it."""

    def print_table(self, column_set, height):
        with tempfile.TemporaryDirectory() as scratch:
            printer = os.path.join(scratch, "printer.out")
            result = run(f"1\n1\n{MENU_ANSWER[column_set]}\n{height}\n\n3\n2\n", env={"WINDLOAD_PRINTER": printer})
            with open(printer, "rb") as printed:
                return result, printed.read()

    def test_printed_tables_and_their_console(self):
        for column_set, height, empty_line in (("low", 46, True), ("high", 5, False)):
            with self.subTest(column_set):
                result, printed = self.print_table(column_set, height)
                assert_same_lines(self, printed, table(Channel(), column_set, pages_of(height)).out)
                console = after_prompt()
                if empty_line:
                    console.plain()
                console.plain(PAPER_MESSAGE).pause().records(SUBMENU).prompt(SUBMENU_PROMPT)
                self.assertEqual(result.stdout.split(sj(HEIGHT_PROMPT), 1)[1][: len(console.out)], console.out)
                self.assertEqual(result.stdout.count(PAUSE_MESSAGE), 1)
                self.assertEqual(result.status, 0)


class DialogueRepeats(unittest.TestCase):
    def test_submenu_answers_that_are_rejected_or_out_of_range(self):
        # "x" is rejected; the empty rest of its line then reads 0. Out of
        # range, 4, 0 and an empty line bring back the prompt alone.
        result = run("2\n1\nx\n4\n0\n\n3\n2\n")
        console = after_prompt().records(SUBMENU).prompt(SUBMENU_PROMPT).plain(INPUT_ERROR)
        for _ in ("rest of x", "4", "0", "empty", "3"):
            console.prompt(SUBMENU_PROMPT)
        console.clear()  # the driver's closing menu
        self.assertEqual(result.stdout.split(sj(MAIN_PROMPT), 1)[1][: len(console.out)], console.out)

    def test_heights_of_0_or_less_letters_and_empty_lines_ask_the_height_again(self):
        # 0, -5, "ab" (rejected), the empty rest of its line, an empty line;
        # then 7 gives the table of the set chosen before.
        result = run("2\n1\n1\n0\n-5\nab\n\n7\n\n3\n2\n")
        console = after_prompt()
        for _ in ("0", "-5", "ab", "rest of ab", "empty"):
            console.plain().prompt(HEIGHT_PROMPT).plain(INPUT_ERROR)
        console.plain().prompt(HEIGHT_PROMPT).clear()
        table(console, "low", pages_of(7))
        console.pause().records(SUBMENU).prompt(SUBMENU_PROMPT).clear()
        self.assertEqual(result.stdout.split(sj(SUBMENU_PROMPT), 1)[1][: len(console.out)], console.out)
        self.assertEqual(result.status, 0)

    def test_heights_above_200_are_accepted(self):
        result = run(answers_for_screen_tables(("high", 250), ("high", 1000)))
        self.assertNotIn(sj(INPUT_ERROR), result.stdout)
        tables = screen_tables(result.stdout)
        self.assertEqual(len(tables), 2)
        assert_same_lines(self, tables[0], expected_screen_table("high", 250))
        assert_same_lines(self, tables[1], expected_screen_table("high", 1000))
        self.assertIn(CR_LF + b"250.00 ", tables[0])
        self.assertNotIn(CR_LF + b"251.00 ", tables[0])
        self.assertIn(CR_LF + b"999.00 ", tables[1])
        self.assertEqual(tables[1].count(CR_LF + b"****** "), 1)  # row 1000


if __name__ == "__main__":
    unittest.main()
