"""windload pressure through the built binary: the code of 1950 against the
dialogue's own table, CSV as a CSV reader reads it, the text table's bytes,
the usage errors and a failed write."""

import decimal
import math
import re
import struct
import unittest

from code_of_2000 import TERRAINS, csv_rows, factors, metres, rounded
from command_checks import CommandChecks, command
from windload_run import linux_only, run


def pressure(*arguments):
    return command("pressure", *arguments)


def stored(value):
    """The 32-bit real nearest to a double."""
    return struct.unpack("f", struct.pack("f", value))[0]


def code_of_2000_row(hundredths, terrain, v0):
    er, gf, e, q = factors(hundredths, terrain, v0)
    return [metres(hundredths), rounded(er, 4), rounded(gf, 4), rounded(e, 4), rounded(q, 1),
            rounded(q / 9.80665, 2)]


def code_of_1950_row(hundredths):
    # The table's steps: the square roots stored in 32 bits, q stored once;
    # its field rounds half away from zero.
    h = stored(hundredths / 100)
    root = stored(math.sqrt(h))
    q = stored(math.sqrt(root) * 120) if h > 16 else stored(root * 60)
    return [metres(hundredths), rounded(q, 1, decimal.ROUND_HALF_UP), rounded(q * 9.80665, 1)]


class Sweep(unittest.TestCase):
    """Every column of a sweep of heights against the formulas worked here,
    each double result rounded exactly."""

    def test_code_of_2000_for_each_terrain(self):
        for terrain, v0 in (("I", 30), ("II", 36), ("III", 40), ("IV", 46)):
            zg_hundredths = TERRAINS[terrain][1] * 100
            with self.subTest(terrain=terrain):
                result = pressure(f"--terrain={terrain}", f"--v0={v0}", "--csv", f"0.01:{zg_hundredths // 100}:0.07")
                expected = [code_of_2000_row(h, terrain, v0) for h in range(1, zg_hundredths + 1, 7)]
                self.assertEqual(csv_rows(result.stdout)[1:], expected)

    def test_code_of_1950(self):
        result = pressure("--code=1950", "--csv", "0.01:9999:1.13")
        self.assertEqual(csv_rows(result.stdout)[1:], [code_of_1950_row(h) for h in range(1, 999901, 113)])


class CodeOf1950(unittest.TestCase):
    def test_gives_the_digits_of_the_dialogues_table_for_1_to_45_m(self):
        # The wind pressure table on the screen, C = 0.2 to 0.9, up to 45 m.
        table = run("2\n1\n1\n45\n\n3\n2\n").stdout.decode("cp932")
        rows = re.findall(r"^ +(\d+)\.00 +(\d+\.\d) ", table, re.MULTILINE)
        self.assertEqual([int(h) for h, _ in rows], list(range(1, 46)))
        result = pressure("--code=1950", "1:45", "--csv")
        self.assertEqual(result.returncode, 0)
        records = csv_rows(result.stdout)
        self.assertEqual(records[0], ["H_m", "q_kgf_m2", "q_N_m2"])
        self.assertEqual([(h_m, q) for h_m, q, _ in records[1:]], [(f"{h}.00", q) for h, q in rows])

    def test_1815_m_is_the_tables_tie_rounded_away_from_zero(self):
        self.assertEqual(pressure("--code=1950", "1815", "--csv").stdout,
                         b"H_m,q_kgf_m2,q_N_m2\r\n1815.00,783.3,7681.1\r\n")


class Csv(unittest.TestCase):
    def test_code_of_2000_read_back(self):
        result = pressure("--terrain=III", "6", "1:60", "--csv", "--v0", "30")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout.count(b"\r\n"), result.stdout.count(b"\n"))
        records = csv_rows(result.stdout)
        self.assertEqual(records[0], ["H_m", "Er", "Gf", "E", "q_N_m2", "q_kgf_m2"])
        self.assertEqual(records[1], ["6.00", "0.7169", "2.5000", "1.2847", "693.8", "70.74"])
        self.assertEqual([record[0] for record in records[2:]], [f"{h}.00" for h in range(1, 61)])
        for record in records[1:]:
            self.assertEqual(len(record), 6)
            self.assertEqual([len(value.partition(".")[2]) for value in record], [2, 4, 4, 4, 1, 2])
            # Each rounded from the same q: apart by at most the two half units.
            self.assertAlmostEqual(float(record[4]) / 9.80665, float(record[5]), delta=0.05 / 9.80665 + 0.005)

    def test_code_of_1950_read_back(self):
        # The expected digits: the table's steps in 32 bits, its field half away from zero.
        records = csv_rows(pressure("--code=1950", "--csv", "0.25:1:0.25", "12.5").stdout)
        self.assertEqual(records, [["H_m", "q_kgf_m2", "q_N_m2"], ["0.25", "30.0", "294.2"], ["0.50", "42.4", "416.1"],
                                   ["0.75", "52.0", "509.6"], ["1.00", "60.0", "588.4"], ["12.50", "212.1", "2080.3"]])


class TextTable(unittest.TestCase):
    def test_is_ascii_with_lf_line_ends(self):
        result = pressure("--v0=34", "--terrain=III", "12.5", "450")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout,
                         b"# velocity pressure, code of 2000: V0 = 34 m/s, terrain category III\n"
                         b"  H (m)      Er      Gf       E  q (N/m2)  q (kgf/m2)\n"
                         b"  12.50  0.8302  2.4667  1.7002    1179.2      120.25\n"
                         b" 450.00  1.7000  2.1000  6.0690    4209.5      429.25\n")

    def test_its_digits_are_those_of_the_csv(self):
        arguments = ("--v0=46", "--terrain=IV", "0.01:550:7.77")
        text_rows = [line.split() for line in pressure(*arguments).stdout.decode("ascii").splitlines()[2:]]
        self.assertEqual(text_rows, csv_rows(pressure(*arguments, "--csv").stdout)[1:])


class UsageErrors(CommandChecks, unittest.TestCase):
    NAME = "pressure"

    def test_each_is_one_line_exit_2_and_no_output(self):
        cases = [
            (["--v0=34", "--terrain=III", "--colour", "5"], "the options are --code, --v0, --terrain, --csv"),
            (["--terrain=III", "5"], "needs --v0: 30, 32, 34"),
            (["--v0=34", "5"], "needs --terrain: I, II, III or IV"),
            (["--v0=31", "--terrain=III", "5"], "--v0 must be one of 30, 32, 34"),
            (["--v0=34", "--terrain=V", "5"], "--terrain must be I, II, III or IV"),
            (["--code=2020", "5"], "--code must be 2000 or 1950"),
            (["--code=1950", "--v0=34", "5"], "for the code of 2000, not with --code=1950"),
            (["--code=1950", "--terrain", "III", "5"], "for the code of 2000, not with --code=1950"),
            (["--code=1950", "5", "--code"], "needs a value: 2000 or 1950"),
            (["--code=1950", "--csv=1", "5"], "'--csv' takes no value"),
            (["--code=1950"], "no height given: H or FROM:TO[:STEP]"),
            ([], "needs --v0: 30, 32, 34"),
            (["--code=1950", "12.345"], "each written DIGITS or DIGITS.DIGITS with at most two decimals"),
            (["--code=1950", "1,5"], "each written DIGITS or DIGITS.DIGITS"),
            (["--code=1950", "0"], "above 0 and at most 9999 m"),
            (["--code=1950", "1:10000"], "above 0 and at most 9999 m"),
            (["--v0=34", "--terrain=I", "250.01"], "heights up to ZG = 250 m"),
            (["--code=1950", "60:1"], "FROM must not be above TO"),
            (["--code=1950", "1:60:0"], "STEP must be above 0"),
            (["--code=1950", "1:5000", "1:5001"], "10001 heights asked for: at most 10000 in all"),
            (["--code=1950", "0.01:9999:0.01", "--csv"], "999900 heights asked for: at most 10000 in all"),
        ]
        self.check_usage_errors(cases)


class HelpVersionAndWriteErrors(CommandChecks, unittest.TestCase):
    NAME = "pressure"

    def test_help_and_version(self):
        self.check_help_and_version()

    @linux_only("/dev/full and a closed descriptor through /bin/sh")
    def test_a_failed_write_is_reported_with_exit_1(self):
        self.check_write_errors((('"$0" pressure --code=1950 1:9999 >/dev/full', "No space left on device"),
                                 ('"$0" pressure --help >/dev/full', "No space left on device"),
                                 ('"$0" pressure --code=1950 5 >&-', "Bad file descriptor")))


if __name__ == "__main__":
    unittest.main()
