"""windload.exe printing under Wine beside windload-pdf on Linux, for the same
sheets: the wind pressure table of 9999 m of column set 1 (223 sheets), and
the table of 1 m (one sheet), whose time is what every job costs whatever
its sheets: under Wine, mostly Wine's own start and the printer's set-up.

  Linux, NAME.pdf       the Linux build's windload printing to NAME.pdf,
                        windload-pdf included
  Wine, PostScript      windload.exe printing to the tests' default printer
                        (Wine's PostScript driver, its port appending the job
                        to a file), in the build's Wine prefix
  Wine, EMF             bench_emf_sheets drawing the same printer byte stream
                        (the Linux build's printer file) into metafiles, one
                        for each sheet, as windload.exe draws a printer's
                        pages: its whole run, and the drawing alone, which it
                        times itself

Each figure is the median of RUNS runs in wall time, since Wine does part of
the work in its server, outside the program's CPU time, beside the peak of
resident memory and the size of what the job makes (the PDF, the PostScript
job, the metafiles). One Wine server
stays up for the whole measurement, as in the tests. There is no target: a
measurement only. The runs print on the prefix's printers, so the Windows
tests must not run meanwhile.

    python3 bench/windows_print.py [--runs N]   after bench/windows_print.sh has built both
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LINUX = os.path.join(ROOT, "build", "windload")
WINE_RUN = os.path.join(ROOT, "build-windows", "wine-run")
WINDOWS = os.path.join(ROOT, "build-windows", "windload.exe")
EMF_SHEETS = os.path.join(ROOT, "build-windows", "bench_emf_sheets.exe")
FONT = "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"
# Printer, the Low table of HEIGHT m, its pause, leave, stop.
ANSWERS = "1\n1\n1\n{height}\n\n3\n2\n"
JOBS = (("223 sheets", 9999, 223), ("1 sheet", 1, 1))


def windows_path(path):
    """Under Wine, / is drive Z:."""
    return "Z:" + path.replace("/", "\\")


def environment(**settings):
    """This environment kept from the machine's printers, with `settings`."""
    env = {name: value for name, value in os.environ.items() if name not in ("WINDLOAD_PRINTER", "LPDEST", "PRINTER")}
    env["CUPS_SERVER"] = os.path.join(tempfile.gettempdir(), "windload-bench-no-cupsd.sock")
    env.update(settings)
    return env


def timed(command, answers, env, scratch, output=None):
    """Wall seconds and peak resident memory (KiB) of one run, and its
    standard output; `output`, a file that the run makes, is removed first.
    The peak is the largest of the process and of those it waited for (under
    Wine the program runs in the loader's process; the server is not counted)."""
    if output and os.path.exists(output):
        os.unlink(output)
    paths = {name: os.path.join(scratch, name) for name in ("stdin", "stdout", "stderr")}
    with open(paths["stdin"], "wb") as stdin:
        stdin.write(answers.encode())
    with open(paths["stdin"], "rb") as stdin, open(paths["stdout"], "wb") as stdout, \
            open(paths["stderr"], "wb") as stderr:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdin=stdin, stdout=stdout, stderr=stderr, env=env)
        _, status, usage = os.wait4(process.pid, 0)
        seconds = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        with open(paths["stderr"], "rb") as stderr:
            sys.exit(f"{' '.join(command)} failed with status {process.returncode}: {stderr.read()[-300:]!r}")
    with open(paths["stdout"], "rb") as stdout:
        return seconds, usage.ru_maxrss, stdout.read()


def median_of(runs, command, answers, env, scratch, output=None):
    """The median wall time and peak after one unmeasured run, and the last
    run's standard output."""
    timed(command, answers, env, scratch, output)
    times, peaks = [], []
    for _ in range(runs):
        seconds, peak, stdout = timed(command, answers, env, scratch, output)
        times.append(seconds)
        peaks.append(peak)
    return statistics.median(times), statistics.median(peaks), stdout


def pdf_pages(path):
    if not shutil.which("pdfinfo"):
        return None
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)$", info, re.M).group(1))


def measure_job(runs, height, sheets, scratch):
    """{figure name: (seconds, peak KiB or None, output bytes)} for one job."""
    answers = ANSWERS.format(height=height)
    figures = {}

    pdf = os.path.join(scratch, "table.pdf")
    env = environment(WINDLOAD_PRINTER=pdf, WINDLOAD_FONT=FONT)
    seconds, peak, _ = median_of(runs, [LINUX], answers, env, scratch, pdf)
    if pdf_pages(pdf) not in (None, sheets):
        sys.exit(f"the PDF of {height} m has {pdf_pages(pdf)} pages, not {sheets}")
    figures["Linux, NAME.pdf"] = (seconds, peak, os.path.getsize(pdf))

    postscript = os.path.join(scratch, "job.ps")
    env = environment(WINDLOAD_PRINTER="lp:", WINDLOAD_TEST_PRINTOUT=postscript, WINDLOAD_FONT=windows_path(FONT))
    seconds, peak, _ = median_of(runs, [WINE_RUN, WINDOWS], answers, env, scratch, postscript)
    with open(postscript, "rb") as job:
        pages = len(re.findall(rb"^%%Page: ", job.read(), re.M))
    if pages != sheets:
        sys.exit(f"the PostScript job of {height} m has {pages} pages, not {sheets}")
    figures["Wine, PostScript"] = (seconds, peak, os.path.getsize(postscript))

    stream = os.path.join(scratch, "stream.prn")
    timed([LINUX], answers, environment(WINDLOAD_PRINTER=stream), scratch, stream)
    command = [WINE_RUN, EMF_SHEETS, windows_path(stream)]
    env = environment(WINDLOAD_FONT=windows_path(FONT))
    timed(command, "", env, scratch)
    times, peaks, drawing = [], [], []
    for _ in range(runs):
        seconds, peak, stdout = timed(command, "", env, scratch)
        drawn, metafile_bytes, drawing_seconds = stdout.split()
        if int(drawn) != sheets:
            sys.exit(f"bench_emf_sheets drew {drawn} sheets of {height} m, not {sheets}")
        times.append(seconds)
        peaks.append(peak)
        drawing.append(float(drawing_seconds))
    figures["Wine, EMF (whole run)"] = (statistics.median(times), statistics.median(peaks), int(metafile_bytes))
    figures["Wine, EMF (drawing alone)"] = (statistics.median(drawing), None, int(metafile_bytes))
    return figures


def size_text(size):
    return f"{size / 1024 / 1024:6.1f} MiB" if size >= 1024 * 1024 else f"{size / 1024:6.1f} KiB"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=11)
    runs = parser.parse_args().runs
    subprocess.run([WINE_RUN, "--start-server"], check=True)
    try:
        with tempfile.TemporaryDirectory() as scratch:
            measured = {name: measure_job(runs, height, sheets, scratch) for name, height, sheets in JOBS}
    finally:
        subprocess.run([WINE_RUN, "--stop-server"], check=False)
    print(f"the 9999 m table (223 sheets) and the 1 m table (1 sheet) printed; medians of {runs} runs:")
    print(f"  {'':27}{'wall time, 223 sheets':>22}{'1 sheet':>10}{'difference':>12}"
          f"{'peak, 223 sheets':>18}{'output, 223 sheets':>20}{'1 sheet':>12}")
    for figure in measured["223 sheets"]:
        (tall, tall_peak, tall_size) = measured["223 sheets"][figure]
        (short, _, short_size) = measured["1 sheet"][figure]
        peak = f"{tall_peak / 1024:12.1f} MiB" if tall_peak else f"{'':16}"
        print(f"  {figure:27}{tall:20.3f} s{short:8.3f} s{tall - short:10.3f} s{peak}  "
              f"{size_text(tall_size):>18}{size_text(short_size):>12}")

if __name__ == "__main__":
    main()
