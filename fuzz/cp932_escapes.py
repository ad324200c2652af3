"""Copies a C++ source of the program for clang, which writes narrow string
literals in UTF-8 only: every non-ASCII character becomes the octal escapes of
its code page 932 bytes, so the literals hold the bytes that g++ gives them
with -fexec-charset=CP932. Outside literals such characters stand only in
comments, where the escapes are as harmless as the text.

Usage: cp932_escapes.py SOURCE COPY
"""

import pathlib
import re
import sys

# A prefixed or raw literal would not take the escapes as g++ takes the text.
PREFIXED_LITERAL = re.compile(r'(?<![A-Za-z0-9_])(?:u8|u|U|L)?R?"(?=[^"\n]*[^\x00-\x7f])')


def escaped(character):
    try:
        data = character.encode("cp932")
    except UnicodeEncodeError:
        return "?"  # not in code page 932: a comment's, since g++ would refuse it in a literal
    return "".join("\\%03o" % byte for byte in data)


def convert(text, name):
    for match in PREFIXED_LITERAL.finditer(text):
        if match.group(0) != '"':
            sys.exit(f"{name}: a prefixed or raw literal with non-ASCII text: {match.group(0)}")
    return "".join(c if ord(c) < 128 else escaped(c) for c in text)


def main():
    source, copy = map(pathlib.Path, sys.argv[1:3])
    copy.parent.mkdir(parents=True, exist_ok=True)
    copy.write_text(convert(source.read_text(encoding="utf-8"), source), encoding="ascii")


if __name__ == "__main__":
    main()
