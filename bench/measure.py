"""The benchmark's measurements and targets; bench/run.sh builds the tree and
runs this.

The tree is the default preset's build, the one the README's command makes,
with the floors beside it. The wind pressure table of 9999 rows (9999 and
1000 for the growth) of each column set, driven by piped answers to the
screen's byte stream (/dev/null), is set beside floors that write the same
bytes with the same write(2) calls and do nothing else: bench/floor.c, a C
program linked to the C library alone, which is the floor the targets are
set against; bench/floor.cpp, linked with the program's own link options,
whose ratio is printed beside and not judged: it loads what the program
loads, so it cannot show what the program's linking costs; and floor.c once
more, linked with the mathematics library too, whose ratio to floor.c,
printed and not judged, is what loading that library costs a run: the
program needs it (pow, sinl, tanl, fegetround), and it stays the system's.
The benchmark stops if a floor does not reproduce the bytes, if floor.c
loads more than the C library, if floor.c with libm loads more than the two,
or if floor.cpp does not load the same shared libraries as the program.

Targets:
  start-up     windload --version within 1.3 x /bin/true
  floor        the 9999-row table within 1.05 x floor.c, for both column sets
  instructions at most 300 instructions a record of the 9999-row table, for
               both column sets: the run's count less that of the same
               dialogue without a table, over the table's records
  writes       exactly one write(2) per record of the table (strace)
  memory       peak at most 1 MiB above floor.c's (GNU time %M, from sh -c)
  growth       the 9999-row run less the start-up within 20 % of 9.999 times
               the 1000-row run less the start-up, the start-up being a run of
               the same dialogue without a table
  pdf          the 9999-row table of column set 1 printed to NAME.pdf: 223
               sheets, within 2 s and 64 MiB peak, windload-pdf included; the
               PDF of a 50 m table under 150 KB

How a figure is measured:
  ratio of time  The program and its references (/bin/true, the floors) run
               in turn RUNS times, the order turned by one from round to
               round. Each round gives the ratio of their CPU times (user +
               system, from wait4), and the figure is the median of those
               ratios: other work on the machine slows the runs of a round
               alike, so the ratio holds where single times do not. Its
               spread is the interquartile range of the ratios.
  count        Instructions are counted by valgrind's callgrind, whose count
               is the same from run to run for the same program and input;
               writes, sheets and bytes are counted too. A count is its own
               spread.
  peak, PDF time  The median of 11 runs, the spread their interquartile range.

A target is met when the whole spread lies within it, missed when the whole
spread lies outside it, and undecided otherwise; an undecided target fails the
benchmark as a missed one does. The output names the method of each figure.

Beside the targets, not judged: windload building over 200 storeys with both
widths, as CSV, as a ratio of CPU time to windload pressure at one height.
Start-up dominates both, so the ratio stays near 1.

The growth is decided on counted instructions. In CPU time the 1000-row run
less the start-up is under a millisecond, near the noise, and it carries the
one-time cost of a first table (its pages faulted in), which the ratio weighs
ten times in the 1000-row run against once in the 9999-row run. The ratio of
CPU times is printed under the counted one, not judged.
The ratios to the floor and to /bin/true are decided on time alone: the
floor's time is nearly all the kernel's writing, and /bin/true's the kernel's
start of a process, which user-space counts do not see.

The C++ runtime is linked into the program, and the C and mathematics
libraries stay the system's, because of what the shared runtime costs at each
start: loading and relocating libstdc++ measured 1.6 million instructions
(callgrind: windload --version 1.76 M with it shared, 0.18 M with it linked
in, /bin/true 0.14 M), about 0.7 ms of CPU time a run, which made
windload --version 2.1 x /bin/true against 1.2 x with the runtime linked in.
Linked in, that cost is gone from every run, and floor.c, which loads no C++
runtime, is a floor the program can reach.
"""

import argparse
import math
import os
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

TALL = 9999
SHORT = 1000
UNPAIRED_RUNS = 11  # of the peaks and of the PDF's time, which have no reference to pair with
C_LIBRARY_ALONE = {"libc.so.6", "ld-linux-x86-64.so.2"}  # what floor.c may load
WITH_LIBM = C_LIBRARY_ALONE | {"libm.so.6"}  # what floor.c with libm loads


def answers(column_set, height, printer=False):
    """Print question, main menu 1, the set, the height, the pause (after a
    screen table, or after the paper message), submenu 3, closing menu 2."""
    return f"{1 if printer else 2}\n1\n{column_set}\n{height}\n\n3\n2\n".encode()


def table_records(height):
    """The records of one table: the rows, an empty line after every fifth,
    and on each page four header records and a form-feed record."""
    return height + height // 5 + 5 * (height // 45 + 1)


@dataclass(frozen=True)
class Figure:
    """A measured value and its spread (low, high), named by `spread`; a
    count is its own spread."""
    value: float
    low: float
    high: float
    spread: str = ""


def counted(value):
    return Figure(value, value, value)


def quartiles(values):
    first, median, third = statistics.quantiles(values, n=4, method="inclusive")
    return Figure(median, first, third, "IQR")


@dataclass(frozen=True)
class Target:
    text: str
    lower: float = -math.inf
    upper: float = math.inf

    def verdict(self, figure):
        if self.lower <= figure.low and figure.high <= self.upper:
            return "met"
        if figure.high < self.lower or figure.low > self.upper:
            return "MISSED"
        return "UNDECIDED"


class Verdicts:
    def __init__(self):
        self.failed = False

    def line(self, name, figure, target, method, show):
        verdict = target.verdict(figure)
        self.failed = self.failed or verdict != "met"
        spread = f"{figure.spread} [{show(figure.low)}, {show(figure.high)}]" if figure.spread else ""
        print(f"  {name:<30} {show(figure.value):>10} {spread:<30} {target.text:<12} {verdict:<9} {method}")

    def skipped(self, name, reason, target):
        print(f"  {name:<30} {reason:>41} {target.text:<12} skipped")


def run_once(argv, stdin_path, env=None):
    """One run, its output to /dev/null: (wall seconds, CPU seconds)."""
    stdin = os.open(stdin_path or os.devnull, os.O_RDONLY)
    stdout = os.open(os.devnull, os.O_WRONLY)
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env or os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, stdin, 0), (os.POSIX_SPAWN_DUP2, stdout, 1)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    os.close(stdin)
    os.close(stdout)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed with status {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_utime + usage.ru_stime


def interleaved(runs, commands):
    """The CPU seconds of each command, the commands run in turn `runs` times:
    one tuple per round, in the commands' order. The order of running turns
    by one each round, so that no command always runs first."""
    rounds = []
    for number in range(runs):
        shift = number % len(commands)
        order = [*range(shift, len(commands)), *range(shift)]
        cpu = {index: run_once(*commands[index])[1] for index in order}
        rounds.append(tuple(cpu[index] for index in range(len(commands))))
    return rounds


def ratio(a, b):
    return a / b if b else math.inf


def milliseconds(rounds, index):
    figure = quartiles([cpu[index] for cpu in rounds])
    return f"{1000 * figure.value:.2f} ms (IQR {1000 * figure.low:.2f} to {1000 * figure.high:.2f})"


def write_sizes(argv, stdin_path):
    """The sizes of the write(2) calls to the standard output, by strace."""
    with tempfile.NamedTemporaryFile() as trace, open(stdin_path, "rb") as stdin:
        subprocess.run(["strace", "-o", trace.name, "-e", "trace=write", "-e", "signal=none", *argv],
                       stdin=stdin, stdout=subprocess.DEVNULL, check=True)
        lines = open(trace.name).read().splitlines()
    return [int(m.group(1)) for line in lines if (m := re.match(r"write\(1, .*= (\d+)$", line))]


def peak_kib(argv, stdin_path, env=None):
    """GNU time's %M of a few runs, each started from sh -c."""
    peaks = []
    for _ in range(UNPAIRED_RUNS):
        with tempfile.NamedTemporaryFile() as report:
            command = '"$@" < "$STDIN" > /dev/null'
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, "sh", "-c", command, "sh", *argv],
                           env={**(env or os.environ), "STDIN": stdin_path or os.devnull}, check=True)
            peaks.append(int(open(report.name).read().split()[-1]))
    return peaks


def callgrind_instructions(argv, stdin_path):
    """callgrind's count of the instructions a simulated processor runs: the
    user-space instructions, from the dynamic loader's first on."""
    with tempfile.NamedTemporaryFile() as out, open(stdin_path, "rb") as stdin:
        result = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out.name}", *argv],
                                stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    found = re.search(r"Collected : (\d+)", result.stderr)
    if not found:
        sys.exit(f"callgrind counted nothing for {argv[0]}:\n{result.stderr}")
    return int(found.group(1))


def loaded_libraries(path):
    """The names of the shared objects the dynamic loader maps for a program."""
    listing = subprocess.run(["ldd", path], capture_output=True, text=True).stdout
    return {os.path.basename(line.split()[0]) for line in listing.splitlines()
            if "(0x" in line and not line.split()[0].startswith("linux-vdso")}


def pdf_pages(path):
    """pdfinfo's page count, or None without poppler-utils."""
    if not shutil.which("pdfinfo"):
        return None
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


def mib(kib):
    return f"{kib / 1024:.2f} MiB"


def ratio_text(value):
    return f"{value:.3f}"


def measure_start_up(verdicts, runs, windload):
    rounds = interleaved(runs, [([windload, "--version"], None), (["/bin/true"], None)])
    print(f"start-up: windload --version {milliseconds(rounds, 0)}, /bin/true {milliseconds(rounds, 1)} (CPU)")
    verdicts.line("start-up / /bin/true", quartiles([ratio(a, b) for a, b in rounds]),
                  Target("<= 1.3", upper=1.3), f"CPU time, {runs} pairs", ratio_text)


def record_run(windload, work, column_set, height):
    """A run's input, its output, and the sizes of its writes (in a file, for the floor)."""
    stdin_path = os.path.join(work, f"{column_set}.{height}.in")
    with open(stdin_path, "wb") as file:
        file.write(answers(column_set, height))
    output_path = os.path.join(work, f"{column_set}.{height}.out")
    with open(stdin_path, "rb") as stdin, open(output_path, "wb") as out:
        subprocess.run([windload], stdin=stdin, stdout=out, check=True)
    sizes = write_sizes([windload], stdin_path)
    sizes_path = os.path.join(work, f"{column_set}.{height}.sizes")
    with open(sizes_path, "wb") as file:
        file.write(struct.pack(f"<{len(sizes)}I", *sizes))
    return stdin_path, output_path, sizes_path, sizes


def measure_table(verdicts, runs, windload, floors, work, column_set, no_table, fixed_count):
    print(f"column set {column_set}:")
    tall_in, tall_out, tall_sizes, tall_writes = record_run(windload, work, column_set, TALL)
    short_in, _, _, short_writes = record_run(windload, work, column_set, SHORT)

    floor_runs = [[floor, tall_out, tall_sizes] for floor in floors]
    for floor_run in floor_runs:
        if subprocess.run(floor_run, stdout=subprocess.PIPE, check=True).stdout != open(tall_out, "rb").read():
            sys.exit(f"{floor_run[0]} does not reproduce the run's bytes")
    tall_count = callgrind_instructions([windload], tall_in)
    per_record = (tall_count - fixed_count) / table_records(TALL)
    rounds = interleaved(runs, [([windload], tall_in), *[(floor_run, None) for floor_run in floor_runs]])
    print(f"  {TALL} rows: windload {milliseconds(rounds, 0)}, {per_record:.0f} instructions a record;"
          f" floor.c {milliseconds(rounds, 1)}; floor.cpp {milliseconds(rounds, 2)};"
          f" floor.c with libm {milliseconds(rounds, 3)} (CPU)")
    verdicts.line(f"{TALL} rows / floor.c", quartiles([ratio(cpu[0], cpu[1]) for cpu in rounds]),
                  Target("<= 1.05", upper=1.05), f"CPU time, {runs} rounds", ratio_text)
    linked = quartiles([ratio(cpu[0], cpu[2]) for cpu in rounds])
    print(f"  {f'{TALL} rows / floor.cpp, not judged':<30} {ratio_text(linked.value):>10} "
          f"IQR [{ratio_text(linked.low)}, {ratio_text(linked.high)}]")
    libm = quartiles([ratio(cpu[3], cpu[1]) for cpu in rounds])
    print(f"  {'floor.c with libm / floor.c, not judged':<30} {ratio_text(libm.value):>10} "
          f"IQR [{ratio_text(libm.low)}, {ratio_text(libm.high)}]")
    verdicts.line("instructions a record", counted(per_record), Target("<= 300", upper=300), "callgrind",
                  lambda n: f"{n:.0f}")

    extra_records = table_records(TALL) - table_records(SHORT)
    verdicts.line("write(2) per extra record", counted(len(tall_writes) - len(short_writes)),
                  Target(f"== {extra_records}", extra_records, extra_records), "strace", lambda n: f"{n:.0f}")

    peak, floor_peak = quartiles(peak_kib([windload], tall_in)), quartiles(peak_kib(floor_runs[0], None))
    linked_peak = quartiles(peak_kib(floor_runs[1], None))
    print(f"  peak: windload {mib(peak.value)}, floor.c {mib(floor_peak.value)}, floor.cpp {mib(linked_peak.value)}")
    above_floor = Figure(peak.value - floor_peak.value, peak.low - floor_peak.high, peak.high - floor_peak.low, "IQR")
    verdicts.line("peak memory above floor.c", above_floor, Target("<= 1 MiB", upper=1024),
                  f"GNU time, {UNPAIRED_RUNS} runs", mib)

    short_count = callgrind_instructions([windload], short_in)
    verdicts.line(f"growth: {TALL} / {SHORT} rows", counted(growth(tall_count, short_count, fixed_count)),
                  Target("0.8 to 1.2", 0.8, 1.2), "callgrind instructions", ratio_text)
    timed = quartiles([growth(*cpu) for cpu in interleaved(runs, [([windload], tall_in), ([windload], short_in),
                                                                  ([windload], no_table)])])
    print(f"  {'  in CPU time, not judged':<30} {ratio_text(timed.value):>10} "
          f"IQR [{ratio_text(timed.low)}, {ratio_text(timed.high)}]")


def measure_building(runs, windload):
    building = [windload, "building", "--v0=34", "--terrain=IV", "--width=24,12", "--csv", "200x2.75"]
    pressure = [windload, "pressure", "--v0=34", "--terrain=IV", "--csv", "12.5"]
    rounds = interleaved(runs, [(building, None), (pressure, None)])
    print(f"windload building, 200 storeys, both widths, CSV: {milliseconds(rounds, 0)}; "
          f"windload pressure, one height: {milliseconds(rounds, 1)} (CPU)")
    figure = quartiles([ratio(a, b) for a, b in rounds])
    print(f"  {'building / pressure, not judged':<30} {ratio_text(figure.value):>10} "
          f"IQR [{ratio_text(figure.low)}, {ratio_text(figure.high)}]")


def growth(tall, short, fixed):
    """The tall run's cost beyond the start-up over 9.999 times the short run's."""
    return ratio(tall - fixed, (TALL / SHORT) * (short - fixed))


def measure_pdf(verdicts, windload, work, column_set=1):
    print("printing to PDF:")
    env = {**os.environ, "WINDLOAD_PRINTER": os.path.join(work, "table.pdf")}
    stdin_path = os.path.join(work, "pdf.in")
    with open(stdin_path, "wb") as file:
        file.write(answers(column_set, TALL, printer=True))
    walls = []
    for _ in range(UNPAIRED_RUNS):
        if os.path.exists(env["WINDLOAD_PRINTER"]):
            os.unlink(env["WINDLOAD_PRINTER"])
        walls.append(run_once([windload], stdin_path, env)[0])
    verdicts.line(f"{TALL} rows to NAME.pdf", quartiles(walls), Target("<= 2 s", upper=2.0),
                  f"wall time, {UNPAIRED_RUNS} runs", lambda s: f"{s:.2f} s")
    verdicts.line(f"{TALL} rows to NAME.pdf, peak", quartiles(peak_kib([windload], stdin_path, env)),
                  Target("<= 64 MiB", upper=64 * 1024), f"GNU time, {UNPAIRED_RUNS} runs",
                  lambda k: f"{k / 1024:.1f} MiB")
    sheets = pdf_pages(env["WINDLOAD_PRINTER"])
    if sheets is None:
        verdicts.skipped(f"{TALL} rows to NAME.pdf, sheets", "no pdfinfo", Target("== 223"))
    else:
        verdicts.line(f"{TALL} rows to NAME.pdf, sheets", counted(sheets), Target("== 223", 223, 223), "pdfinfo",
                      lambda n: f"{n:.0f}")
    with open(stdin_path, "wb") as file:
        file.write(answers(column_set, 50, printer=True))
    os.unlink(env["WINDLOAD_PRINTER"])
    run_once([windload], stdin_path, env)
    verdicts.line("PDF of a 50 m table", counted(os.path.getsize(env["WINDLOAD_PRINTER"])),
                  Target("< 150 KB", upper=149_999), "file size", lambda n: f"{n / 1000:.1f} KB")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--runs", type=int, default=31)
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    windload = os.path.join(build, "windload")
    floors = [os.path.join(build, name) for name in ("bench_floor", "bench_floor_linked", "bench_floor_libm")]
    if not loaded_libraries(floors[0]) <= C_LIBRARY_ALONE:
        sys.exit(f"floor.c loads {sorted(loaded_libraries(floors[0]))}: it must be linked to the C library alone")
    if loaded_libraries(floors[2]) != WITH_LIBM:
        sys.exit(f"floor.c with libm loads {sorted(loaded_libraries(floors[2]))}: it must load {sorted(WITH_LIBM)}")
    if loaded_libraries(floors[1]) != loaded_libraries(windload):
        sys.exit(f"floor.cpp loads {sorted(loaded_libraries(floors[1]))}, the program"
                 f" {sorted(loaded_libraries(windload))}: they must be linked alike")
    verdicts = Verdicts()
    work = tempfile.mkdtemp()
    os.chdir(work)  # where the program may leave nothing behind

    measure_start_up(verdicts, options.runs, windload)
    # The start-up of a table run: the same answers up to the submenu, which is left at once.
    no_table = os.path.join(work, "no-table.in")
    with open(no_table, "wb") as file:
        file.write(b"2\n1\n3\n2\n")
    fixed_count = callgrind_instructions([windload], no_table)  # the same for both column sets
    for column_set in (1, 2):
        measure_table(verdicts, options.runs, windload, floors, work, column_set, no_table, fixed_count)
    if os.path.exists(os.path.join(build, "windload-pdf")):
        measure_pdf(verdicts, windload, work)
    measure_building(options.runs, windload)

    shutil.rmtree(work)
    print(f"Ratios of time: medians of {options.runs} rounds of runs, the spread their interquartile range.")
    sys.exit(1 if verdicts.failed else 0)


if __name__ == "__main__":
    main()
