"""Every manual page of the build formats without a warning from either
formatter: mandoc's lint, and groff on a UTF-8 and on an ASCII terminal (where
the formulas fall back to their ASCII spellings); and each example of
windload(1) that shows a command's output is what the program writes. The
pages are the ones the build configured into WINDLOAD_MAN_DIR (default:
build/man)."""

import os
import pathlib
import re
import shlex
import subprocess
import unittest

from tools import GROFF, MANDOC, needs
from windload_run import PROGRAM, program_environment

MAN_DIR = pathlib.Path(os.environ.get("WINDLOAD_MAN_DIR",
                                      pathlib.Path(__file__).resolve().parents[2] / "build" / "man"))
MAN_PAGES = sorted(MAN_DIR.glob("*.[1-9]"))


def run_formatter(command):
    return subprocess.run(command, capture_output=True, text=True, timeout=60)


class ManPageTest(unittest.TestCase):
    def test_pages_are_configured(self):
        for name in ("windload.1", "windload-pdf.1"):
            self.assertIn(name, [page.name for page in MAN_PAGES], f"no manual page {name} in {MAN_DIR}")
        for page in MAN_PAGES:
            with self.subTest(page=page.name):
                self.assertEqual(re.findall(r"@[A-Za-z_]+@", page.read_text(encoding="utf-8")), [])

    @needs(MANDOC)
    def test_mandoc_lint_finds_nothing(self):
        for page in MAN_PAGES:
            with self.subTest(page=page.name):
                result = run_formatter(["mandoc", "-T", "lint", "-W", "warning", str(page)])
                self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

    @needs(GROFF)
    def test_groff_formats_without_warnings(self):
        for page in MAN_PAGES:
            for device in ("utf8", "ascii"):
                with self.subTest(page=page.name, device=device):
                    result = run_formatter(["groff", "-man", "-ww", "-K", "utf8", "-T", device, str(page)])
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                    # Bold text comes overstruck: each character, a backspace, the character.
                    self.assertIn("NAME", re.sub(".\x08", "", result.stdout))


def shown_commands(page):
    """The examples of a page that show a command and its output, as
    (arguments, output): in each .EX block, a line "$ windload ..." and the
    lines after it up to the next "$" line or the block's end."""
    examples, output = [], None
    for line in page.read_text(encoding="utf-8").splitlines():
        text = line.replace("\\-", "-").replace("\\(aq", "'").replace("\\e", "\\")
        if line in (".EX", ".EE"):
            output = None
        elif text.startswith("$ "):
            output = []
            examples.append((shlex.split(text[2:]), output))
        elif output is not None:
            output.append(text)
    return [(arguments, "".join(f"{line}\n" for line in lines)) for arguments, lines in examples]


class ExamplesTest(unittest.TestCase):
    def test_each_shown_output_is_the_programs(self):
        examples = shown_commands(MAN_DIR / "windload.1")
        self.assertIn(["windload", "building", "--v0=30", "--terrain=III", "--width=10", "6"],
                      [arguments for arguments, _ in examples])
        for arguments, output in examples:
            with self.subTest(command=shlex.join(arguments)):
                self.assertEqual(arguments[0], "windload")
                result = subprocess.run([*PROGRAM, *arguments[1:]], capture_output=True, stdin=subprocess.DEVNULL,
                                        env=program_environment())
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(result.stdout.replace(b"\r\n", b"\n").decode("ascii"), output)


if __name__ == "__main__":
    unittest.main()
