"""Every manual page of the build formats without a warning from either
formatter: mandoc's lint, and groff on a UTF-8 and on an ASCII terminal (where
the formulas fall back to their ASCII spellings). The pages are the ones the
build configured into WINDLOAD_MAN_DIR (default: build/man)."""

import os
import pathlib
import re
import subprocess
import unittest

from tools import GROFF, MANDOC, needs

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


if __name__ == "__main__":
    unittest.main()
