#!/usr/bin/env python3
"""Sorts the include blocks of the C and C++ sources by .clang-format, and
nothing else of them: the layout tables keep the alignment that shows their
columns, which a whole-file clang-format would undo.

    scripts/sort-includes.py [--check] [FILE...]

With no FILE, every C and C++ source git tracks. With --check, changes
nothing and exits 1 naming each file whose includes are out of order."""
import subprocess
import sys
from pathlib import Path


def include_blocks(lines):
    """Line ranges (1-based, inclusive) from a run's first #include to its
    last, blank lines between them taken in."""
    ranges, start, end = [], None, None
    for number, line in enumerate(lines, 1):
        if line.startswith("#include"):
            start = start or number
            end = number
        elif start and line.strip():
            ranges.append((start, end))
            start = None
    if start:
        ranges.append((start, end))
    return ranges


def sorted_text(path, text):
    blocks = include_blocks(text.split("\n"))
    if not blocks:
        return text
    arguments = ["clang-format", f"--assume-filename={path}"] + [f"--lines={a}:{b}" for a, b in blocks]
    return subprocess.run(arguments, input=text, capture_output=True, text=True, check=True).stdout


def main(arguments):
    check = "--check" in arguments
    files = [a for a in arguments if a != "--check"]
    if not files:
        listed = subprocess.run(["git", "ls-files", "--deduplicate", "*.c", "*.cpp", "*.h"], capture_output=True, text=True, check=True)
        files = listed.stdout.split()
    unsorted = []
    for name in files:
        path = Path(name)
        text = path.read_text(encoding="utf-8")
        result = sorted_text(name, text)
        if result == text:
            continue
        unsorted.append(name)
        if not check:
            path.write_text(result, encoding="utf-8")
    for name in unsorted if check else []:
        print(f"{name}: includes out of order (scripts/sort-includes.py sorts them)", file=sys.stderr)
    return 1 if check and unsorted else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
