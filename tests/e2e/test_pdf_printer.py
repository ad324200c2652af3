"""WINDLOAD_PRINTER=NAME.pdf through the built binaries: the run's jobs kept
and rendered by windload-pdf into a new file that replaces NAME.pdf at each
job's end; the checks when a job starts; a job cut by a signal or refused at
its end leaves NAME.pdf as it was and no new file."""

import glob
import os
import shutil
import signal
import stat
import subprocess
import tempfile
import unittest

from tools import POPPLER, needs
from windload_run import BINARY, CR_LF, Running, linux_only, program_environment, run, sj

# A table of 50 m (two sheets), the next pass, a wind force result (one sheet), stop.
TABLE_THEN_WIND_FORCE = "1\n1\n1\n50\n\n3\n1\n1\n2\n1\n30\n\n3\n2\n"
TABLE = "1\n1\n1\n50\n\n3\n2\n"
RECALCULATION_PROMPT = sj(" 番号(1 -- 3) を選択してください。")
PAPER_MESSAGE = sj(" 用紙をセットして下さい：")
MISSING_FONT = "no Japanese font for PDF (install fonts-ipafont-gothic or set WINDLOAD_FONT)"


def report(label):
    return f"\r\nrun-time error F6421: {label}(PRN)\r\n- write refused by the device\r\n".encode()


def cause(text):
    return b"windload: PRN: " + text.encode() + CR_LF


def pages(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    return int(next(line.split()[1] for line in info.splitlines() if line.startswith("Pages:")))


def text_of(pdf):
    return subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout


@linux_only("PDF: the build for Windows has no windload-pdf; test_windows.py checks its refusal")
class PdfPrinterTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.directory)
        self.pdf = os.path.join(self.directory, "out.pdf")

    def new_files(self):
        return glob.glob(os.path.join(self.directory, ".*"))


class Documents(PdfPrinterTest):
    @needs(POPPLER)
    def test_every_job_of_the_run_lands_in_the_document_on_sheets_of_its_own(self):
        result = run(TABLE_THEN_WIND_FORCE, env={"WINDLOAD_PRINTER": self.pdf})
        self.assertEqual((result.status, result.stderr), (0, b""))
        self.assertEqual(pages(self.pdf), 3)
        text = text_of(self.pdf).split("\f")
        self.assertIn("建 築 物 の 風 圧 力 計 算 表", text[0])
        self.assertIn("50.00", text[1])
        self.assertIn("風力係数(C):", text[2])
        self.assertEqual(self.new_files(), [])

    @needs(POPPLER)
    def test_a_document_there_before_is_replaced_and_a_link_is_not_followed(self):
        elsewhere = os.path.join(self.directory, "elsewhere")
        with open(elsewhere, "w") as file:
            file.write("kept")
        os.symlink(elsewhere, self.pdf)
        self.assertEqual(run(TABLE, env={"WINDLOAD_PRINTER": self.pdf}).status, 0)
        self.assertFalse(os.path.islink(self.pdf))
        self.assertEqual(pages(self.pdf), 2)
        with open(elsewhere) as file:
            self.assertEqual(file.read(), "kept")

    def test_the_document_takes_the_umask(self):
        result = subprocess.run(["/bin/sh", "-c", 'umask 027 && exec "$0"', os.path.abspath(BINARY)],
                                input=TABLE.encode(), capture_output=True, timeout=60,
                                env=program_environment({"WINDLOAD_PRINTER": self.pdf}))
        self.assertEqual(result.returncode, 0)
        self.assertEqual(stat.S_IMODE(os.stat(self.pdf).st_mode), 0o640)

    @needs(POPPLER)
    def test_a_second_job_cut_by_a_signal_leaves_the_first(self):
        # The wind force job stays open at its re-calculation prompt.
        program = Running(env={"WINDLOAD_PRINTER": self.pdf})
        program.answer("1\n1\n1\n50\n\n3\n1\n1\n2\n1\n30\n\n")
        program.read_until(RECALCULATION_PROMPT)
        self.assertEqual(len(self.new_files()), 1)  # the open job's new file
        program.process.send_signal(signal.SIGTERM)
        status, stderr = program.finish()
        self.assertEqual((status, stderr), (-signal.SIGTERM, b""))
        self.assertEqual(pages(self.pdf), 2)
        self.assertEqual(self.new_files(), [])


class RefusedJobs(PdfPrinterTest):
    def test_no_font_or_no_directory_is_refused_before_anything_is_printed(self):
        settings = tempfile.TemporaryDirectory()
        self.addCleanup(settings.cleanup)
        no_fonts = os.path.join(settings.name, "fonts.conf")
        with open(no_fonts, "w") as file:
            file.write('<?xml version="1.0"?>\n<fontconfig></fontconfig>\n')
        missing = os.path.join(self.directory, "no", "such", "out.pdf")
        for printer, env, why in ((self.pdf, {"FONTCONFIG_FILE": no_fonts}, MISSING_FONT),
                                  (missing, {}, f"{missing}: No such file or directory")):
            with self.subTest(why=why):
                result = run(TABLE, env={"WINDLOAD_PRINTER": printer, **env})
                self.assertEqual(result.stderr, cause(why) + report("WRITE"))
                self.assertEqual(result.status, 1)
                self.assertFalse(os.path.exists(printer))
                self.assertEqual(self.new_files(), [])

    def with_renderer(self, script):
        """windload copied into a directory of its own, with `script` as the
        windload-pdf beside it (or none when `script` is None)."""
        programs = os.path.join(self.directory, "bin")
        os.mkdir(programs)
        shutil.copy(os.path.abspath(BINARY), programs)
        if script is not None:
            renderer = os.path.join(programs, "windload-pdf")
            with open(renderer, "w") as file:
                file.write("#!/bin/sh\n" + script)
            os.chmod(renderer, 0o755)
        return os.path.join(programs, "windload")

    def run_with(self, program, answers, env):
        return subprocess.run([program], input=answers.encode(), capture_output=True, timeout=60,
                              env=program_environment(env))

    def test_a_renderer_that_fails_at_the_end_of_the_job_is_a_refused_close(self):
        program = self.with_renderer('[ "$1" = --check-font ] && exit 0\n'
                                     'cat >/dev/null; echo "windload-pdf: cairo: out of memory" >&2; exit 1\n')
        with open(self.pdf, "w") as file:
            file.write("earlier")
        result = self.run_with(program, TABLE, {"WINDLOAD_PRINTER": self.pdf})
        self.assertEqual(result.stderr, cause("cairo: out of memory") + report("CLOSE"))
        self.assertEqual(result.returncode, 1)
        with open(self.pdf) as file:
            self.assertEqual(file.read(), "earlier")
        self.assertEqual(self.new_files(), [])

    def test_a_renderer_that_cannot_be_run_is_refused_when_the_job_starts(self):
        program = self.with_renderer(None)
        result = self.run_with(program, TABLE, {"WINDLOAD_PRINTER": self.pdf, "PATH": "/usr/bin:/bin"})
        self.assertEqual(result.stderr, cause("windload-pdf cannot be run: No such file or directory") + report("WRITE"))
        self.assertEqual(self.new_files(), [])


if __name__ == "__main__":
    unittest.main()
