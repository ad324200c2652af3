"""windload.exe against the Linux build, byte for byte, over dense sweeps of
the calculators' inputs, of windload pressure's heights and of windload
building's tall buildings, each sweep one long run of each program.

The Linux build's bytes are the reference. The results go through the C
library's extended-precision sine and tangent, and its pow, there, and
through the Windows build's own here, so a last digit that turns differently
shows as a byte that differs; the first one is reported with the input that
led to it.

    WINDLOAD_REFERENCE_BIN   the Linux build's windload
    WINDLOAD_COMMAND         the command that starts windload.exe (Wine)

A sweep is its command line, its input and what starts each of its passes
in the output.
"""

import concurrent.futures
import math
import os
import shlex
import struct
import subprocess
import sys
import tempfile
import unittest
from dataclasses import dataclass

# The end-to-end tests' environment of a run, kept from the machine's printers.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from windload_run import program_environment  # noqa: E402

REFERENCE = os.environ.get("WINDLOAD_REFERENCE_BIN", "")
CANDIDATE = shlex.split(os.environ.get("WINDLOAD_COMMAND", ""))
RESULT_TITLE = "**** 計算結果 ****".encode("cp932")  # the first line of every result
TIMEOUT = 1200

# The calculators' factor, π/180 stored as a 32-bit real.
RADIAN_FACTOR = struct.unpack("f", struct.pack("f", math.pi / 180))[0]
# The widest field an angle is read from.
ANGLE_COLUMNS = 10


@dataclass
class Sweep:
    name: str
    arguments: list
    answers: str
    passes: list  # one label per pass, in order
    pass_start: bytes  # what each pass writes first that is its own

    def pass_at(self, offset, output):
        """The label of the pass whose output holds `offset`."""
        index = output.count(self.pass_start, 0, offset + len(self.pass_start)) - 1
        return self.passes[index] if 0 <= index < len(self.passes) else "before the first pass"


def as_float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def neighbours(value, count):
    """The 32-bit reals around `value`: `count` on each side and its own."""
    bits = struct.unpack("<i", struct.pack("<f", value))[0]
    step = 1 if value >= 0 else -1
    return [struct.unpack("<f", struct.pack("<i", bits + step * k))[0] for k in range(-count, count + 1)]


def written(value):
    """The shortest answer that reads back as exactly the 32-bit real
    `value`, or None when none fits the angle's ten columns."""
    for digits in range(6, 10):
        text = f"{value:.{digits}g}"
        if "e" not in text and len(text) <= ANGLE_COLUMNS and as_float32(float(text)) == value:
            return text
    return None


def written_neighbours(value, count):
    return [text for text in map(written, neighbours(as_float32(value), count)) if text is not None]


def crossing(function, target, low, high):
    """Where the increasing or decreasing `function` crosses `target` in
    [low, high], by bisection in double precision."""
    rising = function(high) > function(low)
    for _ in range(200):
        middle = (low + high) / 2
        if (function(middle) < target) == rising:
            low = middle
        else:
            high = middle
    return (low + high) / 2


def digit_edges(function, start, stop, samples, decimals):
    """Inputs in [start, stop] where `function`'s value shown with `decimals`
    decimals turns its last digit: one edge after each of `samples` points."""
    unit = 10.0 ** -decimals
    edges = []
    for i in range(samples):
        low = start + (stop - start) * i / samples
        high = low + (stop - start) / samples / 4
        a, b = function(low), function(high)
        if a == b:
            continue
        boundary = (math.floor(min(a, b) / unit + 0.5) + 0.5) * unit
        if min(a, b) < boundary < max(a, b):
            edges.append(crossing(function, boundary, low, high))
    return edges


# The wind force coefficient: formula 1 and 2 are 1.3·sin θ less 0.1 or 0.5,
# formula 3 is 1.3 less 1.3·sin θ; shown with four decimals.
def wind_force(formula, degrees):
    scaled = 1.3 * math.sin(degrees * RADIAN_FACTOR)
    return (scaled - 0.1, scaled - 0.5, 1.3 - scaled)[formula - 1]


def wind_force_sweep(formula):
    """Every 0.01° from -720° to 720°, then around the digit edges of the
    coefficient, each edge's nearest 32-bit angles."""
    angles = [f"{hundredths / 100:.2f}" for hundredths in range(-72000, 72001)]
    for edge in digit_edges(lambda degrees: wind_force(formula, degrees), -719.0, 719.0, 1500, 4):
        angles += written_neighbours(edge, 3)
    # The screen (2), the calculator (2), the formula; the angles, a new
    # angle (1) between them; the calculation menu (3) and the stop (2).
    answers = f"2\n2\n{formula}\n" + "1\n".join(f"{angle}\n" for angle in angles) + "3\n2\n"
    return Sweep(f"wind force formula {formula}", [], answers, [f"angle {angle}" for angle in angles],
                 RESULT_TITLE)


def large_angles(count):
    """Angles from 1000° up to the largest 32-bit real, in even steps of their
    logarithm, written with an exponent: where the argument of the sine or
    tangent runs far beyond 2π, the reduction of it shows."""
    largest = 3.4e38
    return [f"{10 ** (3 + math.log10(largest / 1e3) * k / (count - 1)):.5e}".replace("e+", "E") for k in range(count)]


def wind_force_large_angles_sweep():
    angles = large_angles(20000)
    answers = "2\n2\n1\n" + "1\n".join(f"{angle}\n" for angle in angles) + "3\n2\n"
    return Sweep("wind force formula 1, large angles", [], answers, [f"angle {angle}" for angle in angles],
                 RESULT_TITLE)


def slope_coefficient(degrees, minutes, seconds):
    return 1 / abs(math.cos((degrees + minutes / 60 + seconds / 3600) * RADIAN_FACTOR))


def slope_answers(angles):
    # The screen (2), the calculator (3); degrees, minutes and seconds, a new
    # angle (1) between them; the end (3) and the stop (2).
    answers = "2\n3\n" + "1\n".join(f"{d}\n{m}\n{s}\n" for d, m, s in angles) + "3\n2\n"
    return answers, [f"angle {d}° {m}' {s}\"" for d, m, s in angles]


def slope_sweep():
    """Every whole second of every degree from 0° to 90°."""
    angles = [(d, m, s) for d in range(0, 91) for m in range(60) for s in range(60)]
    answers, labels = slope_answers(angles)
    return Sweep("slope, every second", [], answers, labels, RESULT_TITLE)


def slope_large_angles_sweep():
    answers, labels = slope_answers([(degrees, 0, 0) for degrees in large_angles(20000)])
    return Sweep("slope, large angles", [], answers, labels, RESULT_TITLE)


def slope_edges_sweep():
    """Around the seconds where the decimal angle's fourth decimal or the
    coefficient's seventh turns, for each degree and a few minutes: the
    nearest 32-bit seconds on either side."""
    angles = []
    for degrees in range(0, 90):
        for minutes in (0, 17, 33, 59):
            edges = digit_edges(lambda s: degrees + minutes / 60 + s / 3600, 1.0, 59.0, 3, 4)
            edges += digit_edges(lambda s: slope_coefficient(degrees, minutes, s), 1.0, 59.0, 3, 7)
            for edge in edges:
                angles += [(degrees, minutes, s) for s in written_neighbours(edge, 4)]
    answers, labels = slope_answers(angles)
    return Sweep("slope, the digit edges", [], answers, labels, RESULT_TITLE)


# The gradient height ZG of each terrain category, in hundredths of a metre:
# the highest height that windload pressure takes for it.
GRADIENT_HEIGHTS = {"I": 25000, "II": 35000, "III": 45000, "IV": 55000}


def heights(first, last, step):
    """Heights in hundredths, written as windload pressure reads them."""
    return [f"{n // 100}.{n % 100:02d}" for n in range(first, last + 1, step)]


def pressure_sweep(name, options, first, last, step):
    """windload pressure's CSV for the heights from `first` hundredths in
    steps of `step` up to `last`, and `last` itself: a header, then a row for
    each height, each line ending with CR LF, the header's before the first
    row."""
    swept = heights(first, last, step)
    arguments = ["pressure", "--csv", *options, f"{swept[0]}:{swept[-1]}:{heights(step, step, 1)[0]}"]
    if swept[-1] != heights(last, last, 1)[0]:
        swept += heights(last, last, 1)
        arguments.append(swept[-1])
    return Sweep(name, arguments, "", [f"height {h} m" for h in swept] + ["after the last row"], b"\r\n")


def pressure_sweeps():
    """For each terrain category at the lowest and highest base wind speed,
    every hundredth up to 100 m (Zb, 10 m and 40 m among them), then steps of
    0.07 m to the gradient height; for the code of 1950, every hundredth to
    100 m and every metre on to 9999 m. pow differs between the systems' C
    libraries in the last bit."""
    sweeps = []
    for terrain, gradient_height in GRADIENT_HEIGHTS.items():
        for v0 in (30, 46):
            options = [f"--v0={v0}", f"--terrain={terrain}"]
            sweeps.append(pressure_sweep(f"pressure, terrain {terrain}, V0 {v0}, to 100 m", options, 1, 9999, 1))
            sweeps.append(pressure_sweep(f"pressure, terrain {terrain}, V0 {v0}, to ZG", options, 10000,
                                         gradient_height, 7))
    sweeps.append(pressure_sweep("pressure, code of 1950, to 100 m", ["--code=1950"], 1, 9999, 1))
    sweeps.append(pressure_sweep("pressure, code of 1950, to 9999 m", ["--code=1950"], 10000, 999900, 100))
    return sweeps


def building_sweep(terrain, v0, height_at_gradient):
    """windload building's CSV for a tall building of 200 storeys of fifty heights
    in turn, up to near the terrain's gradient height, both widths: a header,
    then a row for each storey from the top down. H is the top level, or the
    gradient height, which puts every level below it."""
    gradient_height = GRADIENT_HEIGHTS[terrain]
    storeys = [gradient_height // 200 - 25 + (k * 37) % 50 for k in range(200)]
    options = [f"--v0={v0}", f"--terrain={terrain}", "--width=37.45,12.03"]
    if height_at_gradient:
        options.append(f"--height={heights(gradient_height, gradient_height, 1)[0]}")
    name = f"building, terrain {terrain}, V0 {v0}, H {'ZG' if height_at_gradient else 'the top level'}"
    return Sweep(name, ["building", "--csv", *options, *(heights(h, h, 1)[0] for h in storeys)], "",
                 [f"storey {n}" for n in range(200, 0, -1)] + ["after the last row"], b"\r\n")


def building_sweeps():
    """A tall building of each terrain, at both ends of V0: kz's pow, like
    q's, differs between the systems' C libraries in the last bit."""
    return [building_sweep(terrain, v0, v0 == 46) for terrain in GRADIENT_HEIGHTS for v0 in (30, 46)]


def output_of(command, sweep):
    with tempfile.TemporaryDirectory() as scratch:
        return subprocess.run([*command, *sweep.arguments], input=sweep.answers.encode("ascii"),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=scratch, timeout=TIMEOUT,
                              env=program_environment())


def first_difference(a, b):
    for offset, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return offset
    return min(len(a), len(b))


class SameDigitsAsLinux(unittest.TestCase):
    SWEEPS = (wind_force_sweep(1), wind_force_sweep(2), wind_force_sweep(3), wind_force_large_angles_sweep(),
              slope_sweep(), slope_edges_sweep(), slope_large_angles_sweep(), *pressure_sweeps(),
              *building_sweeps())

    def setUp(self):
        if not (REFERENCE and os.access(REFERENCE, os.X_OK)):
            self.fail(f"no Linux build to compare with: WINDLOAD_REFERENCE_BIN={REFERENCE!r} "
                      "(cmake --preset default && cmake --build --preset default)")
        self.assertTrue(CANDIDATE, "WINDLOAD_COMMAND names no program")

    def test_every_sweep_gives_the_linux_builds_bytes(self):
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            runs = {sweep.name: (sweep, pool.submit(output_of, [REFERENCE], sweep), pool.submit(output_of, CANDIDATE, sweep))
                    for sweep in self.SWEEPS}
            for name, (sweep, reference_run, candidate_run) in runs.items():
                with self.subTest(sweep=name, passes=len(sweep.passes)):
                    reference, candidate = reference_run.result(), candidate_run.result()
                    self.assertEqual((reference.returncode, reference.stderr), (0, b""), "the Linux build's run")
                    self.assertEqual(reference.stdout.count(sweep.pass_start), len(sweep.passes))
                    if candidate.stdout != reference.stdout:
                        offset = first_difference(candidate.stdout, reference.stdout)
                        self.fail(f"first difference at byte {offset}, in the pass of "
                                  f"{sweep.pass_at(offset, reference.stdout)}: "
                                  f"{candidate.stdout[offset - 40:offset + 40]!r} where Linux has "
                                  f"{reference.stdout[offset - 40:offset + 40]!r}")
                    self.assertEqual((candidate.returncode, candidate.stderr), (0, b""))


if __name__ == "__main__":
    unittest.main()
