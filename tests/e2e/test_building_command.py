"""windload building through the built binary: CSV of many buildings against
the computation worked here, the text table's bytes and digits, the usage
errors and a failed write."""

import random
import unittest
from dataclasses import dataclass, field

from code_of_2000 import TERRAINS, csv_rows, factors, metres, rounded
from command_checks import CommandChecks, command
from windload_run import linux_only


def building(*arguments):
    return command("building", *arguments)


@dataclass
class Building:
    terrain: str
    v0: int
    storeys: list  # hundredths, the lowest first
    widths: list  # hundredths: BX, and BY where given
    height: int = None  # H in hundredths; the top level when None
    parapet: int = 0
    storey_arguments: list = field(default_factory=list)  # how the storeys are written, when not one by one

    def arguments(self):
        options = [f"--v0={self.v0}", f"--terrain={self.terrain}", "--width=" + ",".join(map(metres, self.widths))]
        if self.height is not None:
            options.append(f"--height={metres(self.height)}")
        if self.parapet:
            options += ["--parapet", metres(self.parapet)]
        return [*options, *(self.storey_arguments or map(metres, self.storeys))]

    def rows(self):
        """The CSV rows, from the top down: the levels and bands in whole
        hundredths, the rest in doubles in the computation's order."""
        zb, _, alpha, _, _ = TERRAINS[self.terrain]
        levels = [sum(self.storeys[:i + 1]) for i in range(len(self.storeys))]
        height = levels[-1] if self.height is None else self.height
        q = factors(height, self.terrain, self.v0)[3]
        rows, shears = [], [0.0] * len(self.widths)
        for i in reversed(range(len(self.storeys))):
            kz = 1.0 if height <= zb * 100 else (max(levels[i], zb * 100) / height) ** (2 * alpha)
            cf = 0.8 * kz + 0.4
            w = q * cf
            above = self.storeys[i + 1] if i + 1 < len(self.storeys) else 2 * self.parapet
            band = (self.storeys[i] + above) / 200.0
            loads = [w * (width / 100) * band / 1000 for width in self.widths]
            shears = [shear + load for shear, load in zip(shears, loads)]
            row = [str(i + 1), metres(levels[i]), rounded(kz, 4), rounded(cf, 4), rounded(w, 1), rounded(band, 3)]
            for load, shear in zip(loads, shears):
                row += [rounded(load, 2), rounded(shear, 2)]
            rows.append(row)
        return rows


def header(directions):
    return ["storey", "Z_m", "kz", "Cf", "w_N_m2", "band_m", "PX_kN", "QX_kN", "PY_kN", "QY_kN"][:6 + 2 * directions]


def varied_buildings():
    """For each terrain and V0 at both ends, buildings of their own storey
    heights, one or two widths and a parapet or none, with H the top level,
    below it, above it and at most Zb; and for each terrain a tall one of 200
    storeys up to its ZG, written NxHEIGHT."""
    generator = random.Random(2000)
    buildings = []
    for terrain, (zb, zg, *_) in TERRAINS.items():
        for v0 in (30, 46):
            for kind in ("top level", "below", "above", "at most Zb"):
                storeys = [generator.randrange(250, 601) for _ in range(generator.randrange(1, 25))]
                top = sum(storeys)
                height = {"top level": None, "below": max(1, top - generator.randrange(1, 301)),
                          "above": top + generator.randrange(1, 301),
                          "at most Zb": generator.randrange(1, zb * 100 + 1)}[kind]
                widths = [generator.randrange(100, 5001) for _ in range(generator.randrange(1, 3))]
                parapet = generator.choice([0, 1, 95, 120])
                buildings.append(Building(terrain, v0, storeys, widths, height, parapet))
        tall = zg * 100 // 200
        buildings.append(Building(terrain, 38, [tall] * 200, [4000, 2500], storey_arguments=[f"200x{metres(tall)}"]))
    return buildings


class Computation(unittest.TestCase):
    def test_every_figure_of_varied_buildings(self):
        for case in varied_buildings():
            with self.subTest(arguments=case.arguments()):
                result = building(*case.arguments(), "--csv")
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(result.stdout.count(b"\r\n"), result.stdout.count(b"\n"))
                self.assertEqual(csv_rows(result.stdout), [header(len(case.widths)), *case.rows()])

    def test_the_example_worked_by_hand(self):
        # One storey of 6 m, terrain III, V0 30 m/s, a width of 10 m: P is
        # 24.975 24 kN, near the tie, and shows 24.98.
        self.assertEqual(building("--v0=30", "--terrain=III", "--width=10", "6").stdout,
                         b"# wind load by storey, code of 2000: V0 = 30 m/s, terrain category III, H = 6.00 m, "
                         b"q = 693.8 N/m2\n"
                         b"# width: X 10.00 m; parapet 0.00 m\n"
                         b"storey    Z (m)      kz      Cf  w (N/m2)  band (m)    PX (kN)    QX (kN)\n"
                         b"     1     6.00  1.0000  1.2000     832.5     3.000      24.98      24.98\n"
                         b"# base shear: X 24.98 kN\n")


class TextTable(unittest.TestCase):
    def test_has_the_digits_of_the_csv_and_the_base_shears(self):
        arguments = ("--v0=34", "--terrain=III", "--width=24,12", "4.2", "3x3.6")
        text = building(*arguments).stdout.decode("ascii").splitlines()
        records = csv_rows(building(*arguments, "--csv").stdout)
        self.assertEqual(text[0], "# wind load by storey, code of 2000: V0 = 34 m/s, terrain category III, "
                                  "H = 15.00 m, q = 1251.3 N/m2")
        self.assertEqual(text[1], "# widths: X 24.00 m, Y 12.00 m; parapet 0.00 m")
        self.assertEqual([line.split() for line in text[3:-1]], records[1:])
        self.assertEqual(text[-1], f"# base shears: X {records[-1][7]} kN, Y {records[-1][9]} kN")


class UsageErrors(CommandChecks, unittest.TestCase):
    NAME = "building"

    def test_each_is_one_line_exit_2_and_no_output(self):
        site = ["--v0=34", "--terrain=III"]
        cases = [
            ([], "needs --v0: 30, 32, 34"),
            ([*site, "--width=24"], "no storey given"),
            ([*site, "4.2"], "the building needs --width: BX[,BY] in metres"),
            ([*site, "--width=24", "--code=2000", "4.2"], "the options are --width, --height, --parapet, --v0"),
            ([*site, "--width=24", "--heigh=20", "4.2"], "unknown option '--heigh'"),
            ([*site, "--width=24", "4,2"], "storey '4,2' is not HEIGHT or NxHEIGHT"),
            ([*site, "--width=24", "3*3.6"], "storey '3*3.6' is not HEIGHT or NxHEIGHT"),
            ([*site, "--width=24", "0x3.6"], "N is from 1 to 200"),
            ([*site, "--width=24", "0"], "storey heights are above 0 and at most 9999 m"),
            ([*site, "--width=24", "100x3", "101x3"], "201 storeys given: at most 200 in all"),
            ([*site, "--width=24", "9999", "1"], "the top level is at most 9999 m"),
            ([*site, "--width=24,12,6", "4.2"], "is not BX[,BY], each written DIGITS or DIGITS.DIGITS"),
            ([*site, "--width=0", "4.2"], "widths are above 0 and at most 9999 m"),
            ([*site, "--width=24", "--height=12.345", "4.2"], "--height '12.345' is not H"),
            ([*site, "--width=24", "--height=450.01", "4.2"], "heights up to ZG = 450 m"),
            ([*site, "--width=24", "150x3.01"], "H = 451.50 m, the top level, is above the gradient height"),
            ([*site, "--width=24", "--parapet=1e1", "4.2"], "--parapet '1e1' is not P"),
            ([*site, "--width=24", "--parapet=10000", "4.2"], "a parapet is 0 to 9999 m"),
            (["--v0=35", "--terrain=III", "--width=24", "4.2"], "--v0 must be one of 30, 32, 34"),
        ]
        self.check_usage_errors(cases)


class HelpVersionAndWriteErrors(CommandChecks, unittest.TestCase):
    NAME = "building"

    def test_help_and_version(self):
        self.check_help_and_version()

    @linux_only("/dev/full and a closed descriptor through /bin/sh")
    def test_a_failed_write_is_reported_with_exit_1(self):
        self.check_write_errors((('"$0" building --v0=34 --terrain=3 --width=9 200x2 --csv >/dev/full',
                                  "No space left on device"),
                                 ('"$0" building --help >/dev/full', "No space left on device"),
                                 ('"$0" building --v0=34 --terrain=3 --width=9 5 >&-', "Bad file descriptor")))


if __name__ == "__main__":
    unittest.main()
