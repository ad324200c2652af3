"""windload.exe under Wine beside the Linux build on the same machine: the
wind pressure table of 9999 rows of column set 1, its answers from a file
and the screen's byte stream to a file, run in turn. The figure is the
median of the ratios of each pair of runs, in wall time, since Wine does
part of the program's work in its server, outside the program's CPU time.
The start-up (--version) is paired the same way, so that Wine's fixed cost
can be told from the table's. There is no target: Wine's cost is not the
program's.

    python3 bench/windows.py [--runs N]   after bench/windows.sh has built both
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LINUX = [os.path.join(ROOT, "build", "windload")]
WINDOWS = [os.path.join(ROOT, "build-windows", "wine-run"), os.path.join(ROOT, "build-windows", "windload.exe")]
TABLE_ANSWERS = b"2\n1\n1\n9999\n\n3\n2\n"


def wall_time(command, arguments, answers_path, output_path):
    with open(answers_path, "rb") as answers, open(output_path, "wb") as output:
        start = time.perf_counter()
        status = subprocess.run([*command, *arguments], stdin=answers, stdout=output, stderr=subprocess.PIPE).returncode
        seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{' '.join(command)} failed with status {status}")
    return seconds


def paired(runs, arguments, answers_path, scratch):
    """(median Linux seconds, median Windows seconds, median ratio), after one
    unmeasured run of each."""
    outputs = {name: os.path.join(scratch, name) for name in ("linux", "windows")}
    wall_time(LINUX, arguments, answers_path, outputs["linux"])
    wall_time(WINDOWS, arguments, answers_path, outputs["windows"])
    linux, windows, ratios = [], [], []
    for _ in range(runs):
        linux.append(wall_time(LINUX, arguments, answers_path, outputs["linux"]))
        windows.append(wall_time(WINDOWS, arguments, answers_path, outputs["windows"]))
        ratios.append(windows[-1] / linux[-1])
    with open(outputs["linux"], "rb") as a, open(outputs["windows"], "rb") as b:
        if a.read() != b.read():
            sys.exit("the two builds wrote different bytes")
    return statistics.median(linux), statistics.median(windows), statistics.median(ratios)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=21)
    runs = parser.parse_args().runs
    with tempfile.TemporaryDirectory() as scratch:
        answers_path = os.path.join(scratch, "answers")
        with open(answers_path, "wb") as answers:
            answers.write(TABLE_ANSWERS)
        table = paired(runs, [], answers_path, scratch)
        start_up = paired(runs, ["--version"], os.devnull, scratch)
    print(f"9999-row table to a file, {runs} paired runs (wall time, medians):")
    print(f"  Linux build          {table[0] * 1000:8.1f} ms")
    print(f"  windload.exe (Wine)  {table[1] * 1000:8.1f} ms")
    print(f"  ratio                {table[2]:8.2f} x")
    print("start-up, windload --version:")
    print(f"  Linux build          {start_up[0] * 1000:8.1f} ms")
    print(f"  windload.exe (Wine)  {start_up[1] * 1000:8.1f} ms")
    print(f"  ratio                {start_up[2]:8.2f} x")
    print(f"the table less the start-up: {(table[1] - start_up[1]) * 1000:.1f} ms under Wine, "
          f"{(table[0] - start_up[0]) * 1000:.1f} ms on Linux")


if __name__ == "__main__":
    main()
