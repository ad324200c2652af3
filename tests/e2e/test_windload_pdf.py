"""windload-pdf end to end: printouts of the real program rendered and read
back with poppler-utils (pdftotext -bbox, pdfinfo, pdffonts) and qpdf, and
the command line on files, pipes, a terminal and broken settings.

Each word read back must stand at its column's x on the grid (its left edge
at the grid's left + 6 pt per column before it, its width 6 pt per cell) on
its line, with the characters of the printer byte stream decoded from code
page 932 by Python's own codec.
"""

import html
import os
import pty
import re
import resource
import stat
import subprocess
import tempfile
import unittest

import windload_run
from tools import POPPLER, QPDF, needs

PDF_BINARY = os.environ.get(
    "WINDLOAD_PDF_BIN", os.path.join(os.path.dirname(__file__), "..", "..", "build", "windload-pdf"))

GRID_LEFT = (595.275591 - 80 * 6) / 2
GRID_TOP = (841.889764 - 64 * 12) / 2
MISSING_FONT = b"windload-pdf: no Japanese font for PDF (install fonts-ipafont-gothic or set WINDLOAD_FONT)\n"
DEJAVU_MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
IPA_GOTHIC = "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"

TABLE_LOW_50 = "1\n1\n1\n50\n\n3\n2\n"
TABLE_HIGH_50 = "1\n1\n2\n50\n\n3\n2\n"
WIND_FORCE = "1\n2\n1\n30\n\n3\n2\n"
SLOPE = "1\n3\n30\n0\n0\n3\n2\n"


def printer_stream(answers):
    """The printer byte stream of a run of windload with `answers`."""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "job.prn")
        result = windload_run.run(answers, env={"WINDLOAD_PRINTER": path})
        assert result.status == 0, result.stderr
        with open(path, "rb") as job:
            return job.read()


def run_pdf(*arguments, stdin=b"", env=None, **options):
    """windload-pdf with `arguments`; `env` adds to the environment (None
    removes a variable). WINDLOAD_FONT and SOURCE_DATE_EPOCH start unset."""
    environment = windload_run.program_environment({"WINDLOAD_FONT": None, "SOURCE_DATE_EPOCH": None, **(env or {})})
    options.setdefault("stdout", subprocess.PIPE)
    return subprocess.run([os.path.abspath(PDF_BINARY), *arguments], input=stdin, stderr=subprocess.PIPE,
                          env=environment, timeout=60, **options)


def tool(*command):
    return subprocess.run(command, capture_output=True, text=True, timeout=60, check=True).stdout


def sheets_of(stream):
    """What a line printer prints for one of windload's streams: for each
    sheet, {(line, column): (character, cells)}. The streams stay inside the
    grid and never print over a cell, which this model checks."""
    sheets = [{}]
    line = column = 1
    form_fed = False
    for character in stream.decode("cp932"):
        if character == "\r":
            column = 1
        elif character == "\n":
            line += 1
        elif character == "\f":
            sheets.append({})
            line, form_fed = 1, True
        elif character == "\b":
            column = max(1, column - 1)
        elif character == " ":
            column += 1
        else:
            cells = len(character.encode("cp932"))
            assert (line, column) not in sheets[-1] and column + cells - 1 <= 80 and line <= 64
            sheets[-1][(line, column)] = (character, cells)
            column += cells
            form_fed = False
    if form_fed:
        sheets.pop()
    return sheets


def expected_words(stream):
    """(page, line, column, cells, text) of each run of adjacent characters."""
    words = []
    for page, sheet in enumerate(sheets_of(stream), start=1):
        for (line, column), (character, cells) in sorted(sheet.items()):
            last = words[-1] if words else None
            if last and last[:2] == (page, line) and last[2] + last[3] == column:
                words[-1] = (page, line, last[2], last[3] + cells, last[4] + character)
            else:
                words.append((page, line, column, cells, character))
    return words


WORD = re.compile(r'<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>')


def words_read_back(pdf_path):
    """(page, line, column, cells, text) of each word that pdftotext finds,
    the line and column as found on the grid (whole numbers when on it)."""
    words = []
    page = 0
    for match in WORD.finditer(tool("pdftotext", "-bbox", pdf_path, "-")):
        if match.group(1) is None:
            page += 1
            continue
        x_min, y_min, x_max = (float(match.group(i)) for i in (1, 2, 3))
        words.append((page, round((y_min - GRID_TOP) / 12 + 1, 2), round((x_min - GRID_LEFT) / 6 + 1, 3),
                      round((x_max - x_min) / 6, 3), html.unescape(match.group(4))))
    return sorted(words)


def page_count(pdf_path):
    return int(re.search(r"^Pages:\s+(\d+)$", tool("pdfinfo", pdf_path), re.M).group(1))


@windload_run.linux_only("windload-pdf, which the build for Windows does not include")
class Scratch(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.dir = scratch.name

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as out:
            out.write(data)
        return self.path(name)

    def render(self, stream, name="out.pdf"):
        result = run_pdf("-o", self.path(name), stdin=stream)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        return self.path(name)


@needs(POPPLER)
class PrintoutTest(Scratch):
    def test_every_word_at_its_columns_with_its_text(self):
        for name, answers in (("table, column set 1", TABLE_LOW_50), ("table, column set 2", TABLE_HIGH_50),
                              ("wind force", WIND_FORCE), ("slope", SLOPE)):
            with self.subTest(name):
                stream = printer_stream(answers)
                pdf = self.render(stream)
                expected = expected_words(stream)
                self.assertGreater(len(expected), 5)
                self.assertEqual(words_read_back(pdf), expected)
                self.assertEqual(page_count(pdf), len(sheets_of(stream)))

    def test_a_page_for_every_45_rows(self):
        for height, pages in ((50, 2), (100, 3)):
            with self.subTest(height=height):
                pdf = self.render(printer_stream(f"1\n1\n1\n{height}\n\n3\n2\n"))
                self.assertEqual(page_count(pdf), pages)

    def test_fonts_embedded_as_subsets(self):
        # A bad byte brings in the font of U+FFFD.
        pdf = self.render(printer_stream(TABLE_LOW_50) + b"\x80")
        fonts = tool("pdffonts", pdf).splitlines()[2:]
        self.assertTrue(any("IPAGothic" in font for font in fonts), fonts)
        self.assertTrue(any("DejaVuSansMono" in font for font in fonts), fonts)
        for font in fonts:
            self.assertRegex(font, r"\s+yes\s+yes\s+yes\s+\d+\s+\d+$")
        self.assertLess(os.path.getsize(self.render(printer_stream(TABLE_LOW_50), "small.pdf")), 150_000)

    @needs(QPDF)
    def test_the_file_is_sound(self):
        pdf = self.render(printer_stream(TABLE_LOW_50) + b"\x80")
        self.assertEqual(subprocess.run(["qpdf", "--check", pdf], capture_output=True).returncode, 0)

    def test_a_bad_byte_and_a_character_without_a_glyph_keep_their_cells(self):
        # A lead byte before LF, and a user-defined character (U+E000). The
        # smaller U+FFFD of DejaVu Sans Mono has a bounding box of its own: the
        # line is left out.
        pdf = self.render(b"A \x81\r\nB\xf0\x40C")
        self.assertEqual([word[:1] + word[2:] for word in words_read_back(pdf)],
                         [(1, 1.0, 1.0, "A"), (1, 3.0, 1.0, "\ufffd"), (1, 1.0, 4.0, "B\ue000C")])

    def test_without_dejavu_a_bad_byte_is_the_missing_glyph_box(self):
        ipa_only = self.write("fonts.conf", b'<?xml version="1.0"?>\n<fontconfig><dir>%s</dir>'
                              b'<cachedir>%s</cachedir></fontconfig>\n' % (
                                  os.path.dirname(os.path.realpath(IPA_GOTHIC)).encode(), self.dir.encode()))
        pdf = self.path("out.pdf")
        result = run_pdf("-o", pdf, stdin=b"A \x80", env={"FONTCONFIG_FILE": ipa_only})
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertNotIn("DejaVu", tool("pdffonts", pdf))
        self.assertEqual(words_read_back(pdf), [(1, 1.0, 1.0, 1.0, "A"), (1, 1.0, 3.0, 1.0, "\ufffd")])

    def test_empty_input_gives_one_blank_page(self):
        pdf = self.render(b"")
        self.assertEqual((page_count(pdf), words_read_back(pdf)), (1, []))

    def test_creator_and_dates(self):
        version = run_pdf("--version").stdout.decode().strip()
        self.assertRegex(version, r"^windload-pdf \d+\.\d+\.\d+$")
        for epoch, date in (("0", "1970-01-01T00:00:00Z"), ("1700000000", "2023-11-14T22:13:20Z")):
            with self.subTest(epoch=epoch):
                run_pdf("-o", self.path("dated.pdf"), stdin=b"A", env={"SOURCE_DATE_EPOCH": epoch})
                info = tool("pdfinfo", "-isodates", self.path("dated.pdf"))
                self.assertIn(f"Creator:         {version}\n", info)
                self.assertIn(f"CreationDate:    {date}\n", info)
                self.assertIn(f"ModDate:         {date}\n", info)
        run_pdf("-o", self.path("undated.pdf"), stdin=b"A", env={"SOURCE_DATE_EPOCH": "yesterday"})
        self.assertNotIn("1970", tool("pdfinfo", "-isodates", self.path("undated.pdf")))


class CommandLineTest(Scratch):
    def test_files_one_stream_standard_input_and_same_bytes_every_run(self):
        stream = printer_stream(TABLE_LOW_50)
        # Split inside the title's first double-byte character: one stream all the same.
        split = stream.index("建".encode("cp932")) + 1
        first = self.write("first.prn", stream[:split])
        second = self.write("second.prn", stream[split:])
        whole = self.write("whole.prn", stream)
        dated = {"SOURCE_DATE_EPOCH": "1700000000"}
        runs = {
            "one file": run_pdf(whole, env=dated),
            "again": run_pdf(whole, env=dated),
            "two files": run_pdf(first, second, env=dated),
            "standard input": run_pdf(stdin=stream, env=dated),
            "files and -": run_pdf(first, "-", stdin=stream[split:], env=dated),
        }
        for name, result in runs.items():
            with self.subTest(name):
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertTrue(result.stdout.startswith(b"%PDF-"))
                self.assertEqual(result.stdout, runs["one file"].stdout)
        self.assertNotEqual(run_pdf(whole).stdout, b"")

    def test_output_replaced_whole_keeping_its_mode(self):
        output = self.write("out.pdf", b"old contents")
        os.chmod(output, 0o640)
        result = run_pdf(self.write("in.prn", b"A\r\n"), "-o", output)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"", b""))
        with open(output, "rb") as pdf:
            self.assertTrue(pdf.read().startswith(b"%PDF-"))
        self.assertEqual(stat.S_IMODE(os.stat(output).st_mode), 0o640)
        self.assertEqual(sorted(os.listdir(self.dir)), ["in.prn", "out.pdf"])

    def test_new_output_takes_the_umask(self):
        for name, setup in (("absent", None), ("empty", b"")):
            with self.subTest(name):
                output = self.path(name + ".pdf")
                if setup is not None:
                    self.write(name + ".pdf", setup)
                    os.chmod(output, 0o666 & ~0o027)
                result = run_pdf("-o", output, stdin=b"A", preexec_fn=lambda: os.umask(0o027))
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(stat.S_IMODE(os.stat(output).st_mode), 0o640)

    def test_failures_leave_output_as_it_was_and_no_new_file(self):
        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))

        missing_input = self.path("missing.prn")
        cases = (
            ("unreadable input", [missing_input], {},
             f"windload-pdf: {missing_input}: No such file or directory\n"),
            ("input a directory", [self.dir], {}, f"windload-pdf: {self.dir}: Is a directory\n"),
            ("output too large", [], {"preexec_fn": limit_file_size},
             f"windload-pdf: {self.path('out.pdf')}: File too large\n"),
        )
        stream = printer_stream(TABLE_LOW_50)
        for name, files, options, message in cases:
            with self.subTest(name):
                output = self.write("out.pdf", b"old contents")
                result = run_pdf(*files, "-o", output, stdin=stream, **options)
                self.assertEqual((result.returncode, result.stderr.decode()), (1, message))
                with open(output, "rb") as kept:
                    self.assertEqual(kept.read(), b"old contents")
                self.assertEqual(os.listdir(self.dir), ["out.pdf"])

    def test_output_in_a_missing_directory(self):
        output = self.path("no/such/out.pdf")
        result = run_pdf("-o", output, stdin=b"A")
        self.assertEqual((result.returncode, result.stderr.decode()),
                         (1, f"windload-pdf: {output}: No such file or directory\n"))

    def test_refuses_a_terminal_as_its_output(self):
        pid, fd = pty.fork()
        if pid == 0:
            os.execve(os.path.abspath(PDF_BINARY), [PDF_BINARY], windload_run.program_environment())
        output = b""
        while True:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            output += chunk
        _, status = os.waitpid(pid, 0)
        os.close(fd)
        self.assertEqual(os.waitstatus_to_exitcode(status), 1)
        self.assertEqual(output, b"windload-pdf: the standard output is a terminal: give -o OUTPUT or a pipe\r\n")

    def test_check_font(self):
        not_a_font = self.write("font.ttf", b"not a font at all")
        no_fonts = self.write("fonts.conf", b'<?xml version="1.0"?>\n<fontconfig></fontconfig>\n')
        # Found, the font's file is shown: the one fontconfig matches, or the
        # one WINDLOAD_FONT names.
        found = IPA_GOTHIC.encode() + b"\n"
        cases = (
            ("IPAGothic", {}, 0, found, b""),
            ("empty WINDLOAD_FONT", {"WINDLOAD_FONT": ""}, 0, found, b""),
            ("WINDLOAD_FONT", {"WINDLOAD_FONT": IPA_GOTHIC, "FONTCONFIG_FILE": no_fonts}, 0, found, b""),
            # A font without the program's Japanese characters would print
            # empty boxes for them.
            ("no Japanese glyphs", {"WINDLOAD_FONT": DEJAVU_MONO}, 1, b"",
             f"windload-pdf: WINDLOAD_FONT {DEJAVU_MONO} has no Japanese glyphs\n".encode()),
            ("not a font", {"WINDLOAD_FONT": not_a_font}, 1, b"",
             f"windload-pdf: WINDLOAD_FONT {not_a_font}: not a font FreeType can load (unknown file format)\n"
             .encode()),
            ("no such file", {"WINDLOAD_FONT": self.path("a\tb.ttf")}, 1, b"",
             f"windload-pdf: WINDLOAD_FONT {self.path('a?b.ttf')}: No such file or directory\n".encode()),
            ("no IPAGothic", {"FONTCONFIG_FILE": no_fonts}, 1, b"", MISSING_FONT),
        )
        for name, env, status, stdout, message in cases:
            with self.subTest(name):
                result = run_pdf("--check-font", env=env)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (status, stdout, message))
        # Printing is refused for the same causes, and leaves no file.
        for env, message in (({"FONTCONFIG_FILE": no_fonts}, MISSING_FONT),
                             ({"WINDLOAD_FONT": DEJAVU_MONO},
                              f"windload-pdf: WINDLOAD_FONT {DEJAVU_MONO} has no Japanese glyphs\n".encode())):
            printing = run_pdf("-o", self.path("out.pdf"), stdin=b"A", env=env)
            self.assertEqual((printing.returncode, printing.stderr), (1, message))
            self.assertFalse(os.path.exists(self.path("out.pdf")))

    @needs(POPPLER)
    def test_windload_font_names_the_font(self):
        # With no font for fontconfig to find, only WINDLOAD_FONT's can print.
        no_fonts = self.write("fonts.conf", b'<?xml version="1.0"?>\n<fontconfig></fontconfig>\n')
        pdf = self.path("out.pdf")
        result = run_pdf("-o", pdf, stdin=windload_run.sj("計算"), env={"WINDLOAD_FONT": IPA_GOTHIC, "FONTCONFIG_FILE": no_fonts})
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertIn("IPAGothic", tool("pdffonts", pdf))

    def test_help_and_version(self):
        help_text = run_pdf("--help")
        self.assertEqual((help_text.returncode, help_text.stderr), (0, b""))
        self.assertTrue(help_text.stdout.startswith(b"Usage: windload-pdf [FILE...] [-o OUTPUT]\n"))
        version = run_pdf("--version")
        self.assertEqual((version.returncode, version.stderr), (0, b""))
        self.assertRegex(version.stdout, rb"^windload-pdf \d+\.\d+\.\d+\n$")
        # A full standard output is a failure, reported.
        for argument in ("--help", "--version"):
            with open("/dev/full", "wb") as full:
                result = run_pdf(argument, stdout=full)
            self.assertEqual((result.returncode, result.stderr),
                             (1, b"windload-pdf: standard output: No space left on device\n"))

    def test_wrong_command_line(self):
        for arguments in (["--bogus"], ["-x"], ["-o"], ["-o", ""], ["-o", "a", "-o", "b"],
                          ["--help", "file"], ["--version", "--help"], ["--check-font", "-o", "a"],
                          ["--default-printer", "file"],
                          # Long options are written in full.
                          ["--he"], ["--vers"], ["--check"], ["--check-font=x"], ["--default"]):
            with self.subTest(arguments=arguments):
                result = run_pdf(*arguments, cwd=self.dir)
                self.assertEqual((result.returncode, result.stdout), (2, b""))
                self.assertRegex(result.stderr, rb"^windload-pdf: [^\n]+\n$")
        self.assertEqual(os.listdir(self.dir), [])


if __name__ == "__main__":
    unittest.main()
