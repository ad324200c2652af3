"""What the build for Windows does where the build for Linux does otherwise:
the printer settings it refuses, names that are not ASCII, and --help."""

import os
import subprocess
import tempfile
import unittest

from windload_run import CR_LF, PROGRAM, program_environment, run, sj, system_path, windows_only

# Printer (1), the Low table of 3 rows after its pause, leave, stop.
TABLE_PRINTED = "1\n1\n1\n3\n\n3\n2\n"
REFUSED_WRITE = b"\r\nrun-time error F6421: WRITE(PRN)\r\n- write refused by the device\r\n"


def scratch(test):
    directory = tempfile.TemporaryDirectory()
    test.addCleanup(directory.cleanup)
    return directory.name


@windows_only("the build for Windows")
class WindowsPrinter(unittest.TestCase):
    def test_pdf_and_lp_are_refused_when_the_job_starts(self):
        directory = scratch(self)
        for setting in (system_path(os.path.join(directory, "plans.PDF")), "lp:", "lp:office"):
            with self.subTest(setting=setting):
                result = run(TABLE_PRINTED, env={"WINDLOAD_PRINTER": setting})
                self.assertEqual(result.stderr, b"windload: PRN: " + setting.encode()
                                 + b": printing to PDF needs windload-pdf, which this build does not include\r\n"
                                 + REFUSED_WRITE)
                self.assertEqual(result.status, 1)
        self.assertEqual(os.listdir(directory), [])

    def test_a_name_beyond_ascii_is_the_files_and_its_cause_line_is_code_page_932(self):
        directory = scratch(self)
        # "計算" is in code page 932, "ü" and "€" are not: the file takes the
        # whole name, the cause line "?" for each character the page lacks.
        printed = os.path.join(directory, "計算ü.prn")
        self.assertEqual(run(TABLE_PRINTED, env={"WINDLOAD_PRINTER": printed}).status, 0)
        self.assertEqual(os.listdir(directory), ["計算ü.prn"])
        missing = system_path(os.path.join(directory, "無€", "out.txt"))
        result = run(TABLE_PRINTED, env={"WINDLOAD_PRINTER": missing})
        self.assertEqual(result.stderr, b"windload: PRN: " + sj(missing.replace("€", "?")) + b": Path not found"
                         + CR_LF + REFUSED_WRITE)


@windows_only("the build for Windows")
class WindowsHelp(unittest.TestCase):
    def test_help_describes_the_printer_on_windows(self):
        result = subprocess.run([*PROGRAM, "--help"], capture_output=True, stdin=subprocess.DEVNULL, timeout=20,
                                env=program_environment())
        self.assertEqual(result.returncode, 0)
        for text in (b"WINDLOAD.PRN", b"LPT1", b"cmd.exe", b"windload.exe < answers.txt"):
            self.assertIn(text, result.stdout)
        for text in (b"PRN.TXT", b"/bin/sh", b"windload-pdf |"):
            self.assertNotIn(text, result.stdout)


if __name__ == "__main__":
    unittest.main()
