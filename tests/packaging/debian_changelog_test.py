"""The Debian changelog made from CHANGELOG.md: entries, items and signatures."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "packaging", "debian_changelog.py")

# Two releases on one day after one the day before, newest first as the file has them.
SOURCE = """# Changelog

Introduction, not part of any release.

## 1.2.0 - 2026-12-21

### Added

- `windload pressure`: the velocity pressure of a code whose description goes
  past one line of the changelog, `--code=1950` kept whole.

## 1.1.0 - 2026-12-21

### Fixed

- One item.

## 1.0.0 - 2026-12-20

### Added

- The first release.
"""


def changelog(source):
    with tempfile.TemporaryDirectory() as directory:
        markdown = os.path.join(directory, "CHANGELOG.md")
        output = os.path.join(directory, "changelog")
        with open(markdown, "w", encoding="utf-8") as file:
            file.write(source)
        run = subprocess.run([sys.executable, SCRIPT, markdown, output, "windload", "team <t@example>"],
                             capture_output=True, text=True)
        if run.returncode != 0:
            return None, run.stderr
        with open(output, encoding="utf-8") as file:
            return file.read(), run.stderr


class DebianChangelog(unittest.TestCase):
    def test_entries_are_signed_later_for_each_newer_release(self):
        text, _ = changelog(SOURCE)
        signatures = [line for line in text.splitlines() if line.startswith(" -- ")]
        self.assertEqual(signatures, [
            " -- team <t@example>  Mon, 21 Dec 2026 00:01:00 +0000",
            " -- team <t@example>  Mon, 21 Dec 2026 00:00:00 +0000",
            " -- team <t@example>  Sun, 20 Dec 2026 00:00:00 +0000",
        ])

    def test_an_entry_has_its_heading_categories_and_wrapped_items(self):
        text, _ = changelog(SOURCE)
        first_entry = text.split("\n\n windload (")[0].split(" -- ")[0]
        self.assertEqual(first_entry, "\n".join([
            "windload (1.2.0) unstable; urgency=medium",
            "",
            "  * Added:",
            "    - windload pressure: the velocity pressure of a code whose description goes",
            "      past one line of the changelog, --code=1950 kept whole.",
            "",
            "",
        ]))

    def test_a_line_outside_the_shape_is_refused_with_its_number(self):
        text, error = changelog(SOURCE.replace("- One item.", "One item."))
        self.assertIsNone(text)
        self.assertIn("line 16: not a release, a category or an item: 'One item.'", error)


if __name__ == "__main__":
    unittest.main()
