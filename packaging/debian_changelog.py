"""Writes the Debian changelog of a native package from CHANGELOG.md.

CHANGELOG.md holds, after its introduction, one section per release
("## VERSION - YYYY-MM-DD"), with "### Category" headings and "- " items whose
lines go on indented by two blanks. Each release becomes one changelog entry
signed by the maintainer at midnight UTC of its date; a release that follows
another on the same day is signed a minute after it, since Debian's tools
take an entry no later than the one before it for a mistake.

Usage: debian_changelog.py CHANGELOG.md OUTPUT PACKAGE MAINTAINER
"""

import dataclasses
import datetime
import email.utils
import re
import sys
import textwrap

RELEASE = re.compile(r"## (\S+) - (\d{4})-(\d{2})-(\d{2})")
CODE_SPAN = re.compile(r"`([^`]*)`")
WIDTH = 80
# Holds a code span's blanks while its item is wrapped, so that the span stays on one line.
NO_BREAK = "\N{NO-BREAK SPACE}"


@dataclasses.dataclass
class Release:
    version: str
    date: datetime.date
    categories: list = dataclasses.field(default_factory=list)  # of (name, [item])


def parse(lines):
    releases = []
    for number, line in enumerate(lines, 1):
        line = line.rstrip()
        heading = RELEASE.fullmatch(line)
        categories = releases[-1].categories if releases else []
        items = categories[-1][1] if categories else []
        if heading:
            year, month, day = map(int, heading.group(2, 3, 4))
            releases.append(Release(heading.group(1), datetime.date(year, month, day)))
        elif not releases or not line:
            continue
        elif line.startswith("### "):
            categories.append((line[4:], []))
        elif line.startswith("- ") and categories:
            items.append(line[2:])
        elif line.startswith("  ") and items:
            items[-1] += " " + line.strip()
        else:
            raise ValueError(f"line {number}: not a release, a category or an item: {line!r}")
    if not releases:
        raise ValueError("no release")
    return releases


def signature_dates(releases):
    """The signatures' times of RELEASES, newest first, as the file lists them."""
    times = []
    for newer, release in enumerate(releases):
        earlier_that_day = sum(1 for older in releases[newer + 1:] if older.date == release.date)
        midnight = datetime.datetime(release.date.year, release.date.month, release.date.day,
                                     tzinfo=datetime.timezone.utc)
        times.append(email.utils.format_datetime(midnight + datetime.timedelta(minutes=earlier_that_day)))
    return times


def wrap_item(item):
    unbroken_spans = CODE_SPAN.sub(lambda span: span.group(1).replace(" ", NO_BREAK), item)
    return textwrap.wrap(unbroken_spans, WIDTH, initial_indent="    - ", subsequent_indent="      ",
                         break_long_words=False, break_on_hyphens=False)


def entry(package, maintainer, release, signed):
    lines = [f"{package} ({release.version}) unstable; urgency=medium", ""]
    for category, items in release.categories:
        lines.append(f"  * {category}:")
        for item in items:
            lines += [line.replace(NO_BREAK, " ") for line in wrap_item(item)]
    lines += ["", f" -- {maintainer}  {signed}", ""]
    return "\n".join(lines)


def main(source, output, package, maintainer):
    with open(source, encoding="utf-8") as markdown:
        releases = parse(markdown)
    with open(output, "w", encoding="utf-8") as changelog:
        changelog.write("\n".join(entry(package, maintainer, release, signed)
                                   for release, signed in zip(releases, signature_dates(releases))))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__.rstrip().rsplit("\n", 1)[-1])
    try:
        main(*sys.argv[1:])
    except ValueError as error:
        sys.exit(f"{sys.argv[1]}: {error}")
