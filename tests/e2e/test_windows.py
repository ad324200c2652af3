"""What the build for Windows does where the build for Linux does otherwise:
its own line printer on the Windows spooler (lp:, lp:NAME and NAME.pdf),
names that are not ASCII, and --help.

The printers are those of the tests' Wine prefix (tests/windows): Wine's
PostScript driver, its default printer "Test Printer" appending each job to
the file that WINDLOAD_TEST_PRINTOUT names. A job read back from its
PostScript must put every glyph at the cell where the Linux build's PDF puts
its character, for the same answers."""

import html
import os
import re
import subprocess
import tempfile
import unittest

from tools import POPPLER, needs
from windload_run import CR_LF, PROGRAM, program_environment, run, sj, system_path, windows_only

# Printer (1), the Low table of 3 rows after its pause, leave, stop.
TABLE_PRINTED = "1\n1\n1\n3\n\n3\n2\n"
REFUSED_WRITE = b"\r\nrun-time error F6421: WRITE(PRN)\r\n- write refused by the device\r\n"
REFUSED_CLOSE = b"\r\nrun-time error F6421: CLOSE(PRN)\r\n- write refused by the device\r\n"

TABLE_TITLE = sj("*** 建 築 物 の 風 圧 力 計 算 表 ***")
NO_PDF_PRINTER = b"the printer \"Microsoft Print to PDF\" is not installed"

REFERENCE_BIN = os.environ.get("WINDLOAD_REFERENCE_BIN", "")
# The build's other prefixes (tests/windows): one with no printer, one whose
# only printer, its default, prompts for a file name. WINDLOAD_WINE_PREFIX
# gives a run one of them; unset, the run has the tests' printers.
NO_PRINTER_PREFIX = os.environ.get("WINDLOAD_WINE_PREFIX_NO_PRINTER", "")
PROMPTING_PREFIX = os.environ.get("WINDLOAD_WINE_PREFIX_PROMPTING", "")
FONT = os.environ.get("WINDLOAD_TEST_FONT", "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf")
NO_JAPANESE_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"

# The grid on the sheet, in points from its top left corner: 80 columns of
# 6 pt and 64 lines of 12 pt, centred; the baseline 1802/2048 of a line
# below its top, as IPAGothic's ascender and descender place it.
ASCENT_SHARE = 1802 / 2048
# How far a glyph may stand from its cell's corner: rounding to a device dot
# of 300 dpi, and the sheet's width in whole dots.
TOLERANCE = 0.5

POSTSCRIPT_PAGE = re.compile(rb"^%%Page: \d+ \d+$", re.M)
PAGE_SIZE = re.compile(rb"/PageSize\[(\d+) (\d+)\]")
PAGE_SETUP = re.compile(rb"72 (\d+) div 72 (\d+) div scale\n(-?\d+) (-?\d+) translate")
PLACED_GLYPH = re.compile(rb"^(-?\d+) (-?\d+) moveto$|^/(\S+) glyphshow$", re.M)
PDF_WORD = re.compile(r'<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>')


def scratch(test):
    directory = tempfile.TemporaryDirectory()
    test.addCleanup(directory.cleanup)
    return directory.name


def cell_of(x, baseline, width, height):
    """(line, column) of a glyph whose origin is (x, baseline) points from
    the top left corner of a sheet of `width` by `height` points."""
    left = (width - 80 * 6) / 2
    top = (height - 64 * 12) / 2
    column = (x - left) / 6 + 1
    line = (baseline - top) / 12 - ASCENT_SHARE + 1
    assert abs(column - round(column)) * 6 < TOLERANCE and abs(line - round(line)) * 12 < TOLERANCE, (x, baseline)
    return round(line), round(column)


def postscript_pages(postscript):
    """For each page of a job from Wine's PostScript driver (or several jobs
    one after the other), its glyphs as [(line, column, glyph name)]."""
    width, height = (int(n) for n in PAGE_SIZE.search(postscript).groups())
    pages = []
    for body in POSTSCRIPT_PAGE.split(postscript)[1:]:
        dpi_x, dpi_y, offset_x, top = (int(n) for n in PAGE_SETUP.search(body).groups())
        glyphs = []
        at = None
        for match in PLACED_GLYPH.finditer(body):
            if match.group(3) is None:
                at = int(match.group(1)), int(match.group(2))
                continue
            # Device units from the printable area's corner, to points on the sheet.
            x = (at[0] + offset_x) * 72 / dpi_x
            baseline = height - (top - at[1]) * 72 / dpi_y
            glyphs.append((*cell_of(x, baseline, width, height), match.group(3).decode()))
        pages.append(sorted(glyphs))
    return pages


def pdf_pages(pdf):
    """For each page of the Linux build's PDF, its characters as
    [(line, column, character)], each taking the cells of its bytes."""
    words = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True, check=True).stdout
    pages = []
    for match in PDF_WORD.finditer(words):
        if match.group(1) is None:
            pages.append([])
            continue
        # A word's box is its line's height, from the line's top.
        x, line_top = float(match.group(1)), float(match.group(2))
        line, column = cell_of(x, line_top + 12 * ASCENT_SHARE, 595.275591, 841.889764)
        for character in html.unescape(match.group(3)):
            pages[-1].append((line, column, character))
            column += len(character.encode("cp932"))
    return [sorted(page) for page in pages]


def linux_pdf(answers, directory):
    """The PDF that the Linux build makes of the run with `answers`."""
    pdf = os.path.join(directory, "linux.pdf")
    result = run(answers, binary=REFERENCE_BIN, env={"WINDLOAD_PRINTER": pdf, "WINDLOAD_FONT": FONT})
    assert result.status == 0, result.stderr
    return pdf


def windows_environment(setting, printout, font=FONT):
    return {"WINDLOAD_PRINTER": setting, "WINDLOAD_TEST_PRINTOUT": printout,
            "WINDLOAD_FONT": system_path(font) if font else None}


@windows_only("the build for Windows")
class WindowsPrinter(unittest.TestCase):
    @needs(POPPLER)
    def test_every_glyph_of_every_job_at_the_cell_of_the_linux_pdf(self):
        self.assertTrue(REFERENCE_BIN, "WINDLOAD_REFERENCE_BIN is not set")
        for name, setting, answers in (
                ("a 50 m table", "lp:", "1\n1\n1\n50\n\n3\n2\n"),
                ("a 9999 m table, on 223 sheets", "lp:Test Printer", "1\n1\n1\n9999\n\n3\n2\n"),
                ("a wind force result, then a table", "lp:", "1\n2\n1\n30\n\n3\n1\n1\n1\n1\n50\n\n3\n2\n")):
            with self.subTest(name):
                directory = scratch(self)
                printout = os.path.join(directory, "job.ps")
                result = run(answers, env=windows_environment(setting, printout), timeout=120)
                self.assertEqual((result.status, result.stderr), (0, b""))
                with open(printout, "rb") as job:
                    postscript = job.read()
                pages = postscript_pages(postscript)
                expected = pdf_pages(linux_pdf(answers, directory))
                self.assertEqual(len(pages), len(expected))
                self.assertEqual(sum(int(n) for n in re.findall(rb"^%%Pages: (\d+)$", postscript, re.M)), len(pages))
                # Page by page: a diff of all the sheets at once would take minutes.
                for number, (page, other) in enumerate(zip(pages, expected), start=1):
                    self.assertEqual([cell[:2] for cell in page], [cell[:2] for cell in other], f"page {number}")
                # One glyph for each character, and one character for each glyph.
                pairs = {(glyph[2], character[2]) for page, other in zip(pages, expected)
                         for glyph, character in zip(page, other)}
                self.assertEqual(len({glyph for glyph, _ in pairs}), len(pairs))
                self.assertEqual(len({character for _, character in pairs}), len(pairs))
                # Every glyph drawn in the font that the program loaded, none in
                # one of the printer's own.
                self.assertEqual(set(re.findall(rb"/(\S+) findfont", postscript)), {b"IPAGothic"})
                self.assertNotRegex(postscript, rb"\) show$|\bshow\n")

    def test_a_pdf_document_is_made_by_the_pdf_printer_into_a_new_file_that_replaces_it(self):
        directory = scratch(self)
        document = os.path.join(directory, "plans.PDF")
        with open(document, "wb") as before:
            before.write(b"before")
        # Two jobs of one run: the table, then the wind force result that the
        # end of the run closes.
        answers = "1\n1\n1\n3\n\n3\n1\n1\n2\n1\n30\n\n3\n2\n"
        result = run(answers, env=windows_environment(system_path(document), os.path.join(directory, "port.ps")))
        self.assertEqual((result.status, result.stderr), (0, b""))
        self.assertEqual(os.listdir(directory), ["plans.PDF"])
        with open(document, "rb") as made:
            postscript = made.read()
        # The document holds every job of the run, whole.
        self.assertTrue(postscript.rstrip().endswith(b"%%EOF"))
        self.assertEqual(len(postscript_pages(postscript)), 2)

    def test_refusals_when_the_job_starts_and_ends_with_their_cause_lines(self):
        directory = scratch(self)
        printout = os.path.join(directory, "job.ps")
        font = system_path(NO_JAPANESE_FONT)
        for setting, font_file, cause, report in (
                ("lp:office", FONT, "lp:office: no such printer", REFUSED_WRITE),
                ("lp:File Printer", FONT, "lp:File Printer: its port FILE: asks for a file name", REFUSED_WRITE),
                ("lp:", NO_JAPANESE_FONT, f"lp:: {font} has no Japanese glyphs", REFUSED_WRITE),
                ("lp:", None, "lp:: the font MS Gothic is not installed (it comes with Windows' optional feature "
                              "\"Japanese Supplemental Fonts\")", REFUSED_WRITE),
                # Wine's message for the port's exit status.
                ("lp:Failing Printer", FONT, "lp:Failing Printer: EndDoc failed: Invalid handle", REFUSED_CLOSE)):
            with self.subTest(setting=setting, font=font_file):
                result = run(TABLE_PRINTED, env=windows_environment(setting, printout, font_file))
                self.assertEqual((result.status, result.stderr), (1, b"windload: PRN: " + sj(cause) + CR_LF + report))
                self.assertFalse(os.path.exists(printout))

    def test_a_piped_run_with_the_unset_setting_writes_the_printer_file_whatever_the_printers(self):
        # A usable default printer with the tests' printers, none in the
        # others: a script's answers keep the printer file either way, and
        # nothing is said of it.
        for name, prefix in (("the tests' printers", None), ("no printer", NO_PRINTER_PREFIX),
                             ("a prompting printer", PROMPTING_PREFIX)):
            with self.subTest(name):
                self.assertNotEqual(prefix, "", "the prefix is not set")
                directory = scratch(self)
                printout = os.path.join(directory, "job.ps")
                env = {**windows_environment(None, printout), "WINDLOAD_WINE_PREFIX": prefix}
                result = run(TABLE_PRINTED, env=env, cwd=directory)
                self.assertEqual((result.status, result.stderr), (0, b""))
                self.assertEqual(os.listdir(directory), ["WINDLOAD.PRN"])
                with open(os.path.join(directory, "WINDLOAD.PRN"), "rb") as printed:
                    self.assertIn(TABLE_TITLE, printed.read())

    def test_a_pdf_document_is_refused_without_the_pdf_printer(self):
        for name, prefix in (("no printer", NO_PRINTER_PREFIX), ("a prompting printer", PROMPTING_PREFIX)):
            with self.subTest(name):
                self.assertTrue(prefix, "the prefix is not set")
                directory = scratch(self)
                document = system_path(os.path.join(directory, "plans.pdf"))
                env = {**windows_environment(document, os.path.join(directory, "port.ps")),
                       "WINDLOAD_WINE_PREFIX": prefix}
                result = run(TABLE_PRINTED, env=env)
                self.assertEqual((result.status, result.stderr),
                                 (1, b"windload: PRN: " + sj(document) + b": " + NO_PDF_PRINTER + CR_LF + REFUSED_WRITE))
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
        for text in (b"WINDLOAD.PRN", b"lp:NAME", b"Microsoft Print to PDF", b"WINDLOAD_FONT", b"MS Gothic",
                     b"setx WINDLOAD_PRINTER \"lp:Office laser\"", b"LPT1", b"cmd.exe", b"windload.exe < answers.txt"):
            self.assertIn(text, result.stdout)
        for text in (b"PRN.TXT", b"/bin/sh", b"windload-pdf", b"CUPS"):
            self.assertNotIn(text, result.stdout)


if __name__ == "__main__":
    unittest.main()
