"""The wind pressure tables and their dialogue through the built binary,
answers on a pipe: the rows and their values, the page structure, the printer
preparation and the dialogue's repeated questions.

The console around the tables, the headers, the page breaks and the rows of
chosen heights are literal bytes, each checked at its line in the output, and
the layout of a whole table is checked with the text of each row masked.
Every row is held to a reference computed apart from the program: exact
integer arithmetic of the steps in extended precision (√h, the second root
and its product with 120 rounded to 64 bits, then to 32-bit reals; each
product q×C rounded once to a 32-bit real) and of the fixed-point field. The
literal rows came from that reference, checked against a second computation
in decimal arithmetic that rounds each value once and against the worked
examples of the tables."""

import fractions
import functools
import math
import re
import unittest

from screens import (
    CLEAR_AFTER_PROMPT,
    CLOSING_SCREEN_AFTER_PROMPT,
    EMPTY_LINE_PAPER_AND_PAUSE_AFTER_PROMPT,
    FORM_FEED,
    INPUT_ERROR,
    INPUT_ERROR_AFTER_PROMPT,
    PAUSE_MESSAGE,
    STOP_AFTER_PROMPT,
    SUBMENU,
    SUBMENU_AFTER_PROMPT,
    SUBMENU_PROMPT,
    TO_MAIN_PROMPT,
)
from windload_run import CR_LF, run, run_printing, sj

HEIGHT_PROMPT = sj(" 地上高 H(m) を入力(整数 200 m まで): ")
HEIGHT_QUESTION_AFTER_PROMPT = sj(" \r\n 地上高 H(m) を入力(整数 200 m まで): ")
HEIGHT_QUESTION = sj("\r\n\r\n 地上高 H(m) を入力(整数 200 m まで): ")  # after the input error message
SUBMENU_PROMPT_AFTER_PROMPT = sj("  番号(1 -- 3)を選択して下さい。")

# The pause after a screen table, at the line start that the close left, and
# the submenu after it.
PAUSE_AND_SUBMENU_AFTER_TABLE = PAUSE_MESSAGE + b"\r\n\r\n" + SUBMENU
# The High table's printer preparation: the paper message after the prompt.
PAPER_AND_PAUSE_AFTER_PROMPT = sj(
    "  用紙をセットして下さい："
    "\r\nPause - Please enter a blank line (to continue) or a DOS command."
    "\r\n"
)
# The submenu after the printer preparation, whose line the pause left open.
SUBMENU_ON_OPEN_LINE = b"\r\n\r\n" + SUBMENU

# The table's header records as a print job's first header has them, at a
# line start.
JOB_HEADERS = {
    "low": sj(
        "\r\n               *** 建 築 物 の 風 圧 力 計 算 表 ***"
        "\r\n                   windload: wind loads on buildings               Unit:Kg/m2"
        "\r\n"
        "\r\n  H(m)   C=1.0  C=0.2  C=0.3  C=0.4  C=0.5  C=0.6  C=.65  C=0.7  C=0.8  C=0.9"
        "\r\n"
    ),
    "high": sj(
        "\r\n       *** 建 築 物 の 風 圧 力 計 算 表 ***"
        "\r\n           windload - wind loads on buildings  Unit:Kg/m2"
        "\r\n"
        "\r\n  H(m)   C=1.0  C=1.1  C=1.2  C=1.3  C=1.4  C=1.5  C=1.6"
        "\r\n"
    ),
}
# A header on an open line, after the screen clear or a form feed, ends that
# line first.
HEADERS = {set_name: b"\r\n" + header for set_name, header in JOB_HEADERS.items()}

# Whole short tables on the screen, from the clear after the height prompt to
# the close, which ends the line of the closing form feed.
LOW_TABLE_1 = CLEAR_AFTER_PROMPT + HEADERS["low"] + sj(
    "\r\n  1.00    60.0   12.0   18.0   24.0   30.0   36.0   39.0   42.0   48.0   54.0"
    "\r\n\x0c\x08 \r"
    "\r\n"
)
LOW_TABLE_5 = CLEAR_AFTER_PROMPT + HEADERS["low"] + sj(
    "\r\n  1.00    60.0   12.0   18.0   24.0   30.0   36.0   39.0   42.0   48.0   54.0"
    "\r\n  2.00    84.9   17.0   25.5   33.9   42.4   50.9   55.2   59.4   67.9   76.4"
    "\r\n  3.00   103.9   20.8   31.2   41.6   52.0   62.4   67.5   72.7   83.1   93.5"
    "\r\n  4.00   120.0   24.0   36.0   48.0   60.0   72.0   78.0   84.0   96.0  108.0"
    "\r\n  5.00   134.2   26.8   40.2   53.7   67.1   80.5   87.2   93.9  107.3  120.7"
    "\r\n"
    "\r\n\x0c\x08 \r"
    "\r\n"
)
LOW_TABLE_7 = CLEAR_AFTER_PROMPT + HEADERS["low"] + sj(
    "\r\n  1.00    60.0   12.0   18.0   24.0   30.0   36.0   39.0   42.0   48.0   54.0"
    "\r\n  2.00    84.9   17.0   25.5   33.9   42.4   50.9   55.2   59.4   67.9   76.4"
    "\r\n  3.00   103.9   20.8   31.2   41.6   52.0   62.4   67.5   72.7   83.1   93.5"
    "\r\n  4.00   120.0   24.0   36.0   48.0   60.0   72.0   78.0   84.0   96.0  108.0"
    "\r\n  5.00   134.2   26.8   40.2   53.7   67.1   80.5   87.2   93.9  107.3  120.7"
    "\r\n"
    "\r\n  6.00   147.0   29.4   44.1   58.8   73.5   88.2   95.5  102.9  117.6  132.3"
    "\r\n  7.00   158.7   31.7   47.6   63.5   79.4   95.2  103.2  111.1  127.0  142.9"
    "\r\n\x0c\x08 \r"
    "\r\n"
)
HIGH_TABLE_3 = CLEAR_AFTER_PROMPT + HEADERS["high"] + sj(
    "\r\n  1.00    60.0   66.0   72.0   78.0   84.0   90.0   96.0"
    "\r\n  2.00    84.9   93.3  101.8  110.3  118.8  127.3  135.8"
    "\r\n  3.00   103.9  114.3  124.7  135.1  145.5  155.9  166.3"
    "\r\n\x0c\x08 \r"
    "\r\n"
)
HIGH_JOB_5 = JOB_HEADERS["high"] + sj(
    "\r\n  1.00    60.0   66.0   72.0   78.0   84.0   90.0   96.0"
    "\r\n  2.00    84.9   93.3  101.8  110.3  118.8  127.3  135.8"
    "\r\n  3.00   103.9  114.3  124.7  135.1  145.5  155.9  166.3"
    "\r\n  4.00   120.0  132.0  144.0  156.0  168.0  180.0  192.0"
    "\r\n  5.00   134.2  147.6  161.0  174.4  187.8  201.2  214.7"
    "\r\n"
    "\r\n\x0c\x08 \r"
    "\r\n"
)

# Pieces of longer tables. A screen table's lines, counted from 0 at the
# clear's line: the header takes lines 1 to 6 and row 1 stands on line 7;
# each group of five rows is followed by its empty line, and a page of 45
# rows with the form feed and the next header takes 61 lines.
FIRST_ROWS = {  # rows 1 to 6, from the line end before row 1
    "low": sj(
        "\r\n  1.00    60.0   12.0   18.0   24.0   30.0   36.0   39.0   42.0   48.0   54.0"
        "\r\n  2.00    84.9   17.0   25.5   33.9   42.4   50.9   55.2   59.4   67.9   76.4"
        "\r\n  3.00   103.9   20.8   31.2   41.6   52.0   62.4   67.5   72.7   83.1   93.5"
        "\r\n  4.00   120.0   24.0   36.0   48.0   60.0   72.0   78.0   84.0   96.0  108.0"
        "\r\n  5.00   134.2   26.8   40.2   53.7   67.1   80.5   87.2   93.9  107.3  120.7"
        "\r\n"
        "\r\n  6.00   147.0   29.4   44.1   58.8   73.5   88.2   95.5  102.9  117.6  132.3"
    ),
    "high": sj(
        "\r\n  1.00    60.0   66.0   72.0   78.0   84.0   90.0   96.0"
        "\r\n  2.00    84.9   93.3  101.8  110.3  118.8  127.3  135.8"
        "\r\n  3.00   103.9  114.3  124.7  135.1  145.5  155.9  166.3"
        "\r\n  4.00   120.0  132.0  144.0  156.0  168.0  180.0  192.0"
        "\r\n  5.00   134.2  147.6  161.0  174.4  187.8  201.2  214.7"
        "\r\n"
        "\r\n  6.00   147.0  161.7  176.4  191.1  205.8  220.5  235.2"
    ),
}
THRESHOLD_ROWS = {  # rows 15 to 17, on lines 23 to 26
    "low": sj(
        "\r\n 15.00   232.4   46.5   69.7   93.0  116.2  139.4  151.0  162.7  185.9  209.1"
        "\r\n"
        "\r\n 16.00   240.0   48.0   72.0   96.0  120.0  144.0  156.0  168.0  192.0  216.0"
        "\r\n 17.00   243.7   48.7   73.1   97.5  121.8  146.2  158.4  170.6  194.9  219.3"
    ),
    "high": sj(
        "\r\n 15.00   232.4  255.6  278.9  302.1  325.3  348.6  371.8"
        "\r\n"
        "\r\n 16.00   240.0  264.0  288.0  312.0  336.0  360.0  384.0"
        "\r\n 17.00   243.7  268.0  292.4  316.8  341.1  365.5  389.9"
    ),
}
FIRST_PAGE_END = {  # rows 44 and 45 on lines 58 and 59, the empty line, the form feed on line 61
    "low": sj(
        "\r\n 44.00   309.1   61.8   92.7  123.6  154.5  185.4  200.9  216.3  247.2  278.2"
        "\r\n 45.00   310.8   62.2   93.2  124.3  155.4  186.5  202.0  217.6  248.6  279.7"
        "\r\n"
        "\r\n\x0c\x08 \r"
    ),
    "high": sj(
        "\r\n 44.00   309.1  340.0  370.9  401.8  432.7  463.6  494.5"
        "\r\n 45.00   310.8  341.9  373.0  404.0  435.1  466.2  497.3"
        "\r\n"
        "\r\n\x0c\x08 \r"
    ),
}
ROW_46 = {  # after the second header, on line 68
    "low": sj("\r\n 46.00   312.5   62.5   93.8  125.0  156.3  187.5  203.1  218.8  250.0  281.3"),
    "high": sj("\r\n 46.00   312.5  343.8  375.0  406.3  437.5  468.8  500.0"),
}
SECOND_PAGE_BREAK = {  # rows 89 and 90 on lines 119 and 120, the header, row 91 on line 129
    "low": sj(
        "\r\n 89.00   368.6   73.7  110.6  147.4  184.3  221.1  239.6  258.0  294.9  331.7"
        "\r\n 90.00   369.6   73.9  110.9  147.8  184.8  221.8  240.2  258.7  295.7  332.6"
        "\r\n"
        "\r\n\x0c\x08 \r"
    ) + HEADERS["low"] + sj(
        "\r\n 91.00   370.6   74.1  111.2  148.3  185.3  222.4  240.9  259.4  296.5  333.6"
    ),
    "high": sj(
        "\r\n 89.00   368.6  405.4  442.3  479.2  516.0  552.9  589.7"
        "\r\n 90.00   369.6  406.6  443.5  480.5  517.5  554.4  591.4"
        "\r\n"
        "\r\n\x0c\x08 \r"
    ) + HEADERS["high"] + sj(
        "\r\n 91.00   370.6  407.7  444.8  481.8  518.9  555.9  593.0"
    ),
}
# Rows 9989 to 9999 and the end of the table: row 9989 on line 13539, the
# last page's header after row 9990, row 9999 on line 13558, the closing form
# feed and the close.
END_OF_9999 = {
    "low": sj(
        "\r\n******  1199.7  239.9  359.9  479.9  599.8  719.8  779.8  839.8  959.7 1079.7"
        "\r\n******  1199.7  239.9  359.9  479.9  599.8  719.8  779.8  839.8  959.8 1079.7"
        "\r\n"
        "\r\n\x0c\x08 \r"
    ) + HEADERS["low"] + sj(
        "\r\n******  1199.7  239.9  359.9  479.9  599.9  719.8  779.8  839.8  959.8 1079.8"
        "\r\n******  1199.8  240.0  359.9  479.9  599.9  719.9  779.8  839.8  959.8 1079.8"
        "\r\n******  1199.8  240.0  359.9  479.9  599.9  719.9  779.9  839.9  959.8 1079.8"
        "\r\n******  1199.8  240.0  359.9  479.9  599.9  719.9  779.9  839.9  959.9 1079.8"
        "\r\n******  1199.8  240.0  360.0  479.9  599.9  719.9  779.9  839.9  959.9 1079.9"
        "\r\n"
        "\r\n******  1199.9  240.0  360.0  480.0  599.9  719.9  779.9  839.9  959.9 1079.9"
        "\r\n******  1199.9  240.0  360.0  480.0  600.0  719.9  779.9  839.9  959.9 1079.9"
        "\r\n******  1199.9  240.0  360.0  480.0  600.0  720.0  780.0  840.0  960.0 1079.9"
        "\r\n******  1200.0  240.0  360.0  480.0  600.0  720.0  780.0  840.0  960.0 1080.0"
        "\r\n\x0c\x08 \r"
        "\r\n"
    ),
    "high": sj(
        "\r\n******  1199.7 1319.6 1439.6 1559.6 1679.5 1799.5 1919.5"
        "\r\n******  1199.7 1319.7 1439.6 1559.6 1679.6 1799.5 1919.5"
        "\r\n"
        "\r\n\x0c\x08 \r"
    ) + HEADERS["high"] + sj(
        "\r\n******  1199.7 1319.7 1439.7 1559.6 1679.6 1799.6 1919.6"
        "\r\n******  1199.8 1319.7 1439.7 1559.7 1679.7 1799.6 1919.6"
        "\r\n******  1199.8 1319.8 1439.7 1559.7 1679.7 1799.7 1919.7"
        "\r\n******  1199.8 1319.8 1439.8 1559.8 1679.7 1799.7 1919.7"
        "\r\n******  1199.8 1319.8 1439.8 1559.8 1679.8 1799.8 1919.8"
        "\r\n"
        "\r\n******  1199.9 1319.9 1439.9 1559.8 1679.8 1799.8 1919.8"
        "\r\n******  1199.9 1319.9 1439.9 1559.9 1679.9 1799.9 1919.9"
        "\r\n******  1199.9 1319.9 1439.9 1559.9 1679.9 1799.9 1919.9"
        "\r\n******  1200.0 1320.0 1440.0 1560.0 1680.0 1800.0 1920.0"
        "\r\n\x0c\x08 \r"
        "\r\n"
    ),
}
HIGH_END_OF_250 = sj(  # row 246 on line 336, on the sixth page
    "\r\n246.00   475.2  522.8  570.3  617.8  665.3  712.9  760.4"
    "\r\n247.00   475.7  523.3  570.9  618.4  666.0  713.6  761.2"
    "\r\n248.00   476.2  523.8  571.4  619.1  666.7  714.3  761.9"
    "\r\n249.00   476.7  524.4  572.0  619.7  667.4  715.0  762.7"
    "\r\n250.00   477.2  524.9  572.6  620.3  668.0  715.7  763.5"
    "\r\n"
    "\r\n\x0c\x08 \r"
    "\r\n"
)
HIGH_END_OF_1000 = sj(  # row 996 on line 1355, on the 23rd page; 1000 no longer fits F6.2
    "\r\n996.00   674.1  741.5  809.0  876.4  943.8 1011.2 1078.6"
    "\r\n997.00   674.3  741.7  809.2  876.6  944.0 1011.5 1078.9"
    "\r\n998.00   674.5  741.9  809.4  876.8  944.3 1011.7 1079.2"
    "\r\n999.00   674.6  742.1  809.6  877.0  944.5 1012.0 1079.4"
    "\r\n******   674.8  742.3  809.8  877.3  944.7 1012.2 1079.7"
    "\r\n"
    "\r\n\x0c\x08 \r"
    "\r\n"
)
CLOSE = b"\r\n"  # the close of the unit ends the closing form feed's line
# The layout of a table with the text of each row as "R": a group is five rows
# and its empty line, a full page nine groups.
GROUP = b"\r\nR\r\nR\r\nR\r\nR\r\nR\r\n"
FULL_PAGE = GROUP * 9
MENU_ANSWER = {"low": "1", "high": "2"}
TABLE = b"<table>"  # stands for a screen table in a run's console


# The reference, in exact arithmetic: a value is a pair (m, e) of integers,
# m·2^e with m > 0, as every 32-bit and extended value of the table is.

EXTENDED_BITS = 64
SINGLE_BITS = 24


def rounded(value, bits, exact=True):
    """The value to `bits` significant bits, the nearest, a tie to even.
    exact=False says the value stands for one a little above it."""
    m, e = value
    drop = m.bit_length() - bits
    if drop <= 0:
        return value
    kept, rest, half = m >> drop, m & ((1 << drop) - 1), 1 << (drop - 1)
    if rest > half or rest == half and (not exact or kept & 1):
        kept += 1
    return kept, e + drop


def square_root(value, bits):
    """√value to `bits` significant bits, the nearest: the integer root of m
    scaled by an even power of 2, two bits longer than asked, and whether
    that root is exact."""
    m, e = value
    shift = 2 * bits + 4 - m.bit_length()
    shift += (e - shift) % 2  # an even power of 2 left over
    scaled = m << shift
    root = math.isqrt(scaled)
    return rounded((root, (e - shift) // 2), bits, exact=root * root == scaled)


def times(a, b):
    return a[0] * b[0], a[1] + b[1]


def nearest_single(decimal_text):
    """The 32-bit real nearest to a decimal text: its value scaled by a power
    of 2 to two bits more, the rest kept as whether any was left."""
    x = fractions.Fraction(decimal_text)
    e = x.numerator.bit_length() - x.denominator.bit_length() - SINGLE_BITS - 2
    scaled = x / fractions.Fraction(2) ** e
    return rounded((math.floor(scaled), e), SINGLE_BITS, exact=scaled == math.floor(scaled))


@functools.lru_cache(maxsize=None)
def velocity_pressure(h):
    s = rounded(square_root((h, 0), EXTENDED_BITS), SINGLE_BITS)
    if h > 16:
        return rounded(rounded(times(square_root(s, EXTENDED_BITS), (120, 0)), EXTENDED_BITS), SINGLE_BITS)
    return rounded(times(s, (60, 0)), SINGLE_BITS)  # exact in extended precision


COEFFICIENTS = {
    "low": [nearest_single(c) for c in ("0.2", "0.3", "0.4", "0.5", "0.6", "0.65", "0.7", "0.8", "0.9")],
    "high": [nearest_single(c) for c in ("1.1", "1.2", "1.3", "1.4", "1.5", "1.6")],
}


def field(value, width, decimals):
    """Fw.d of a value of at least 1 with at most seven digits shown: sixteen
    significant digits first (a tie to even), then the shown decimals, a half
    away from zero."""
    m, e = value
    places = max(-e, 0)  # the value is digits / 10^places exactly
    digits = m * 5**places if e < 0 else m << e
    drop = max(len(str(digits)) - 16, 0)
    kept, rest = divmod(digits, 10**drop)
    if 2 * rest > 10**drop or 2 * rest == 10**drop and kept % 2:
        kept += 1
    shown = (2 * kept * 10 ** (drop + decimals) + 10**places) // (2 * 10**places)
    whole, part = divmod(shown, 10**decimals)
    text = f"{whole}.{part:0{decimals}d}".encode()
    return text.rjust(width) if len(text) <= width else b"*" * width


def reference_fields(column_set, n):
    """The fields of row n: the height, q and q times each coefficient."""
    q = velocity_pressure(n)
    values = [q] + [rounded(times(q, c), SINGLE_BITS) for c in COEFFICIENTS[column_set]]
    return [field((n, 0), 6, 2)] + [field(v, 6, 1) for v in values]


# Reading the output.

ROW_TEXT = re.compile(rb"(?<=\r\n)(?:\*{6}| *\d+\.\d\d)  [^\r]*")  # a line that starts with a height field
SCREEN_TABLE = re.compile(
    rb"(?<=" + re.escape(HEIGHT_PROMPT) + rb") \x1b\[2J.*?(?=" + re.escape(PAUSE_MESSAGE) + rb")", re.S)


def cut_tables(stdout):
    """The screen tables of a run, each from the clear after its height
    prompt up to the pause, and the console with TABLE in their places."""
    return SCREEN_TABLE.sub(TABLE, stdout), SCREEN_TABLE.findall(stdout)


def table_rows(table):
    return ROW_TEXT.findall(table)


def row_fields(line):
    """The height field and the F6.1 fields of a row as shown on a line."""
    return [line[0:6]] + [line[8 + 7 * k : 14 + 7 * k] for k in range((len(line) - 6) // 7)]


def screen_run(*tables):
    """The console of a run that shows each table on the screen (its bytes,
    or TABLE), answers the pause with an empty line and then leaves."""
    stdout = TO_MAIN_PROMPT + SUBMENU_AFTER_PROMPT
    for table in tables:
        stdout += HEIGHT_QUESTION_AFTER_PROMPT + table + PAUSE_AND_SUBMENU_AFTER_TABLE
    return stdout + CLOSING_SCREEN_AFTER_PROMPT + STOP_AFTER_PROMPT


def answers_for_screen_tables(*tables):
    """Print question 2, main menu 1, one table per (set, height) with the
    pause answered by an empty line, then submenu 3 and closing 2."""
    body = "".join(f"{MENU_ANSWER[s]}\n{h}\n\n" for s, h in tables)
    return f"2\n1\n{body}3\n2\n"


def assert_table(test, table, column_set, height, pieces, layout=None):
    """A table of `height` rows: each (line, bytes) of `pieces` stands in it
    from the line end before that line (counted from 0; line 0 is the start),
    the last piece ends it, its layout is `layout` and every row has the
    reference's fields."""
    lines = table.split(CR_LF)
    for line, piece in pieces:
        start = len(CR_LF.join(lines[:line]))
        test.assertEqual(table[start : start + len(piece)], piece, f"at line {line}")
    test.assertEqual(table[len(table) - len(pieces[-1][1]) :], pieces[-1][1], "at the end")
    if layout is not None:
        test.assertEqual(ROW_TEXT.sub(b"R", table), layout)
    rows = table_rows(table)
    test.assertEqual(len(rows), height)
    for n, line in enumerate(rows, 1):
        if row_fields(line) != reference_fields(column_set, n):
            test.fail(f"row {n}: {line!r} != {reference_fields(column_set, n)!r}")


def start_of_screen_table(column_set):
    return CLEAR_AFTER_PROMPT + HEADERS[column_set] + FIRST_ROWS[column_set]


class FirstRows(unittest.TestCase):
    """The first rows of both sets, whole records, as the worked examples give them."""

    def test_first_rows_of_each_set(self):
        result = run(answers_for_screen_tables(("low", 5), ("high", 3)))
        self.assertEqual(result.stdout, screen_run(LOW_TABLE_5, HIGH_TABLE_3))
        # With the carriage control a Low row is 78 bytes, a High row 57.
        low_table, high_table = cut_tables(result.stdout)[1]
        self.assertEqual({1 + len(r) for r in table_rows(low_table)}, {78})
        self.assertEqual({1 + len(r) for r in table_rows(high_table)}, {57})


class TallTables(unittest.TestCase):
    """Both sets up to 9999 m, built once."""

    @classmethod
    def setUpClass(cls):
        result = run(answers_for_screen_tables(("low", 9999), ("high", 9999)), timeout=120)
        cls.status = result.status
        cls.console, tables = cut_tables(result.stdout)
        cls.tables = dict(zip(("low", "high"), tables))
        cls.rows = {s: table_rows(t) for s, t in cls.tables.items()}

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

    def test_whole_run_matches_the_reference(self):
        self.assertEqual(self.console, screen_run(TABLE, TABLE))
        for column_set, table in self.tables.items():
            with self.subTest(column_set):
                header = HEADERS[column_set]
                assert_table(self, table, column_set, 9999, [
                    (0, start_of_screen_table(column_set)),
                    (23, THRESHOLD_ROWS[column_set]),
                    (58, FIRST_PAGE_END[column_set] + header + ROW_46[column_set]),
                    (119, SECOND_PAGE_BREAK[column_set]),
                    (13539, END_OF_9999[column_set]),
                ], CLEAR_AFTER_PROMPT + (header + FULL_PAGE + FORM_FEED) * 222  # 9990 rows
                   + header + GROUP + b"\r\nR\r\nR\r\nR\r\nR" + FORM_FEED + CLOSE)


class PageStructure(unittest.TestCase):
    """Groups of five, pages of 45, the closing form-feed record and the close."""

    def test_heights_around_the_page_length(self):
        cases = [
            # One row and no empty line after it.
            ("low", 1, [(0, LOW_TABLE_1)], None),
            ("low", 5, [(0, LOW_TABLE_5)], None),
            # The last page of a multiple of 45 carries the header alone.
            ("low", 45, [(0, start_of_screen_table("low")),
                         (58, FIRST_PAGE_END["low"] + HEADERS["low"] + FORM_FEED + CLOSE)],
             CLEAR_AFTER_PROMPT + HEADERS["low"] + FULL_PAGE + FORM_FEED + HEADERS["low"] + FORM_FEED + CLOSE),
            ("high", 46, [(0, start_of_screen_table("high")),
                          (58, FIRST_PAGE_END["high"] + HEADERS["high"] + ROW_46["high"] + FORM_FEED + CLOSE)],
             CLEAR_AFTER_PROMPT + HEADERS["high"] + FULL_PAGE + FORM_FEED + HEADERS["high"] + b"\r\nR"
             + FORM_FEED + CLOSE),
        ]
        result = run(answers_for_screen_tables(*[(s, h) for s, h, _, _ in cases]))
        console, tables = cut_tables(result.stdout)
        self.assertEqual(console, screen_run(*[TABLE] * len(cases)))
        for (column_set, height, pieces, layout), table in zip(cases, tables):
            with self.subTest(height=height):
                assert_table(self, table, column_set, height, pieces, layout)


class PrinterPreparation(unittest.TestCase):
    """The table goes to the printer; the console gets the paper message and
    the pause before it, and no pause after it."""

    def print_table(self, column_set, height):
        return run_printing(f"1\n1\n{MENU_ANSWER[column_set]}\n{height}\n\n3\n2\n")

    def test_printed_tables_and_their_console(self):
        # A new job is at a line start: the first title has one line end
        # before it, and the job's lines count from 0 at that empty line.
        # Low has an empty line before the paper message, High has none.
        cases = (
            ("low", 46, EMPTY_LINE_PAPER_AND_PAUSE_AFTER_PROMPT,
             [(0, JOB_HEADERS["low"] + FIRST_ROWS["low"]),
              (57, FIRST_PAGE_END["low"] + HEADERS["low"] + ROW_46["low"] + FORM_FEED + CLOSE)],
             JOB_HEADERS["low"] + FULL_PAGE + FORM_FEED + HEADERS["low"] + b"\r\nR" + FORM_FEED + CLOSE),
            ("high", 5, PAPER_AND_PAUSE_AFTER_PROMPT, [(0, HIGH_JOB_5)], None),
        )
        for column_set, height, preparation, pieces, layout in cases:
            with self.subTest(column_set):
                result, printed = self.print_table(column_set, height)
                assert_table(self, printed, column_set, height, pieces, layout)
                self.assertEqual(
                    result.stdout,
                    TO_MAIN_PROMPT + SUBMENU_AFTER_PROMPT + HEIGHT_QUESTION_AFTER_PROMPT
                    + preparation + SUBMENU_ON_OPEN_LINE + CLOSING_SCREEN_AFTER_PROMPT + STOP_AFTER_PROMPT,
                )
                self.assertEqual(result.status, 0)


class DialogueRepeats(unittest.TestCase):
    def test_submenu_answers_that_are_rejected_or_out_of_range(self):
        # "x" is rejected; the empty rest of its line then reads 0. Out of
        # range, 4, 0 and an empty line bring back the prompt alone.
        result = run("2\n1\nx\n4\n0\n\n3\n2\n")
        self.assertEqual(
            result.stdout,
            TO_MAIN_PROMPT + SUBMENU_AFTER_PROMPT
            + INPUT_ERROR_AFTER_PROMPT + SUBMENU_PROMPT  # "x"
            + SUBMENU_PROMPT_AFTER_PROMPT * 4  # the rest of "x", 4, 0, the empty line
            + CLOSING_SCREEN_AFTER_PROMPT + STOP_AFTER_PROMPT,  # 3
        )

    def test_heights_of_0_or_less_letters_and_empty_lines_ask_the_height_again(self):
        # 0, -5, "ab" (rejected), the empty rest of its line, an empty line;
        # then 7 gives the table of the set chosen before.
        result = run("2\n1\n1\n0\n-5\nab\n\n7\n\n3\n2\n")
        self.assertEqual(
            result.stdout,
            TO_MAIN_PROMPT + SUBMENU_AFTER_PROMPT
            + HEIGHT_QUESTION_AFTER_PROMPT  # after the submenu's 1
            + (INPUT_ERROR_AFTER_PROMPT + HEIGHT_QUESTION) * 5
            + LOW_TABLE_7 + PAUSE_AND_SUBMENU_AFTER_TABLE
            + CLOSING_SCREEN_AFTER_PROMPT + STOP_AFTER_PROMPT,
        )
        self.assertEqual(result.status, 0)

    def test_heights_above_200_are_accepted(self):
        result = run(answers_for_screen_tables(("high", 250), ("high", 1000)))
        console, tables = cut_tables(result.stdout)
        self.assertEqual(console, screen_run(TABLE, TABLE))
        header = HEADERS["high"]
        # 250 rows: five full pages and five groups; 1000: 22 pages and two groups.
        assert_table(self, tables[0], "high", 250, [(0, start_of_screen_table("high")), (336, HIGH_END_OF_250)],
                     CLEAR_AFTER_PROMPT + (header + FULL_PAGE + FORM_FEED) * 5
                     + header + GROUP * 5 + FORM_FEED + CLOSE)
        assert_table(self, tables[1], "high", 1000, [(0, start_of_screen_table("high")), (1355, HIGH_END_OF_1000)],
                     CLEAR_AFTER_PROMPT + (header + FULL_PAGE + FORM_FEED) * 22
                     + header + GROUP * 2 + FORM_FEED + CLOSE)
        self.assertNotIn(INPUT_ERROR, result.stdout)
        self.assertNotIn(INPUT_ERROR_AFTER_PROMPT, result.stdout)
        self.assertIn(CR_LF + b"250.00 ", tables[0])
        self.assertNotIn(CR_LF + b"251.00 ", tables[0])
        self.assertIn(CR_LF + b"999.00 ", tables[1])
        self.assertEqual(tables[1].count(CR_LF + b"****** "), 1)  # row 1000


if __name__ == "__main__":
    unittest.main()
