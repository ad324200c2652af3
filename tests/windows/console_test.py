"""windload.exe on Wine's console, in a terminal: tmux, with a ja_JP.UTF-8
locale (made by localedef), where Wine's console has code page 932. The test
reads the screen and waits for what it expects there.

The program runs under console_keys, which types the keys that tmux cannot
pass on to Wine's console (Ctrl-Z) before the program reads, and shows the
program's exit code on the screen when it has ended.

    WINDLOAD_EXE, CONSOLE_KEYS, COMMAND_TOOL   the build's programs
    WINDLOAD_WINE_RUN                          what runs them under Wine
    WINDLOAD_WINE_PREFIX                       its prefix, with the tests' printers
    WINDLOAD_WINE_PREFIX_NO_PRINTER            the build's prefix with no printer
    WINDLOAD_WINE_PREFIX_PROMPTING             and its prefix whose only printer prompts
    WINDLOAD_TEST_FONT                         the Japanese font they draw with
    WINDLOAD_LOCALE_DIR                        where the locale is made
"""

import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import uuid

# The end-to-end tests' environment of a run, kept from the machine's printers.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from windload_run import program_environment  # noqa: E402

WINE_RUN = os.environ.get("WINDLOAD_WINE_RUN", "")
EXE = os.environ.get("WINDLOAD_EXE", "")
CONSOLE_KEYS = os.environ.get("CONSOLE_KEYS", "")
COMMAND_TOOL = os.environ.get("COMMAND_TOOL", "")
LOCALE_DIR = os.environ.get("WINDLOAD_LOCALE_DIR", "")
WINE_PREFIX = os.environ.get("WINDLOAD_WINE_PREFIX", "")
NO_PRINTER_PREFIX = os.environ.get("WINDLOAD_WINE_PREFIX_NO_PRINTER", "")
PROMPTING_PREFIX = os.environ.get("WINDLOAD_WINE_PREFIX_PROMPTING", "")
FONT = os.environ.get("WINDLOAD_TEST_FONT", "")
LOCALE = "ja_JP.UTF-8"

PRINT_PROMPT = "（1 ･･ 印字する 2 ･･ 印字しない）:"
MAIN_PROMPT = "番号(1 ･･･ 3)を選択して下さい。"
SUBMENU_PROMPT = "番号(1 -- 3)を選択して下さい。"
RECALCULATION_PROMPT = "番号(1 -- 3) を選択してください。"
HEIGHT_PROMPT = "地上高 H(m) を入力"
PAUSE = "Pause - Please enter a blank line (to continue) or a DOS command."
STOP = "Stop - Program terminated."


def windows_path(path):
    """Under Wine, / is drive Z:."""
    return "Z:" + path.replace("/", "\\")


def locale_environment():
    """The environment of a Japanese UTF-8 locale, made once into
    WINDLOAD_LOCALE_DIR."""
    if not os.path.isdir(os.path.join(LOCALE_DIR, LOCALE)):
        os.makedirs(LOCALE_DIR, exist_ok=True)
        subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", os.path.join(LOCALE_DIR, LOCALE)], check=True,
                       capture_output=True)
    return {"LOCPATH": LOCALE_DIR, "LANG": LOCALE, "LC_ALL": LOCALE}


class Console:
    """windload.exe under console_keys in a tmux window of 100 by 40, in the
    directory `cwd` (the test's own when None)."""

    def __init__(self, test, keys="", env=None, cwd=None):
        self.socket = f"windload-console-{uuid.uuid4().hex[:8]}"
        self.environment = program_environment({**locale_environment(), **(env or {})})
        settings = [f"{name}={value}" for name, value in self.environment.items()
                    if name.startswith(("WINE", "WINDLOAD_", "LC_", "LANG", "LOCPATH", "CUPS_", "HOME"))]
        command = " ".join(f"'{part}'" for part in (WINE_RUN, CONSOLE_KEYS, keys, EXE)) + "; sleep 600"
        directory = ["-c", cwd] if cwd else []
        self.tmux("new-session", "-d", "-x", "100", "-y", "40", *directory, *sum((["-e", s] for s in settings), []),
                  command)
        test.addCleanup(self.tmux, "kill-server")

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-u", "-L", self.socket, *arguments], env=self.environment,
                              capture_output=True, text=True, check=False).stdout

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "0")

    def wait_for(self, text, count=1, timeout=20):
        """The screen once `text` shows on it `count` times."""
        deadline = time.monotonic() + timeout
        while (screen := self.screen()).count(text) < count:
            if time.monotonic() > deadline:
                raise AssertionError(f"waited for {text!r}; the screen:\n{screen}")
            time.sleep(0.05)
        return screen

    def type(self, line):
        self.tmux("send-keys", "-t", "0", "-l", line)
        self.tmux("send-keys", "-t", "0", "Enter")

    def answer(self, *steps):
        """Waits for each prompt and types its answer."""
        for prompt, line in steps:
            self.wait_for(prompt)
            self.type(line)

    def press(self, key):
        self.tmux("send-keys", "-t", "0", key)

    def exit_code(self, timeout=20):
        """The exit code that console_keys shows once the program has ended."""
        deadline = time.monotonic() + timeout
        while not (shown := re.search(r"\[console_keys: exit code (0x[0-9A-F]{8})\]", screen := self.screen())):
            if time.monotonic() > deadline:
                raise AssertionError(f"the program has not ended; the screen:\n{screen}")
            time.sleep(0.05)
        return shown.group(1)


def processes_with(text):
    """The Wine processes whose command line holds `text` (tmux's own holds
    the settings it was given)."""
    lines = subprocess.run(["ps", "-eo", "args"], capture_output=True, text=True).stdout.splitlines()
    return [line for line in lines if text in line and not line.startswith("tmux")]


def wait_for_spool_file(since, timeout=20):
    """Waits until Wine's spooler holds a job's file written after `since`:
    the job is being drawn."""
    spool = os.path.join(WINE_PREFIX, "drive_c", "windows", "system32", "spool", "printers")
    deadline = time.monotonic() + timeout
    while not any(entry.stat().st_mtime >= since and entry.stat().st_size > 0
                  for entry in os.scandir(spool) if entry.name.upper().endswith(".SPL")):
        if time.monotonic() > deadline:
            raise AssertionError(f"no job is spooled in {spool}")
        time.sleep(0.02)


def wait_until_ended(text, timeout=20):
    """Waits until no process's command line holds `text`."""
    deadline = time.monotonic() + timeout
    while processes_with(text):
        if time.monotonic() > deadline:
            raise AssertionError(f"still running: {processes_with(text)}")
        time.sleep(0.05)


class WineConsole(unittest.TestCase):
    def setUp(self):
        for name, value in (("WINDLOAD_EXE", EXE), ("CONSOLE_KEYS", CONSOLE_KEYS), ("COMMAND_TOOL", COMMAND_TOOL),
                            ("WINDLOAD_WINE_RUN", WINE_RUN), ("WINDLOAD_LOCALE_DIR", LOCALE_DIR)):
            self.assertTrue(value, f"{name} is not set")
        directory = tempfile.TemporaryDirectory()
        self.addCleanup(directory.cleanup)
        self.directory = directory.name

    def test_menus_a_table_and_ctrl_z_show_as_on_a_dos_screen(self):
        # Ctrl-Z typed as the last character of the first line: the end of
        # input, a rejected read, and the question once more.
        console = Console(self, keys="2^Z^M")
        screen = console.wait_for(PRINT_PROMPT, count=2)
        lines = screen.splitlines()
        # The screen was cleared and the cursor homed: the banner's frame from
        # the third line, the question once rejected.
        self.assertEqual(lines[:5], ["", "", " " + "*" * 38, " *" + " " * 36 + "*",
                                     " *   建築物の風圧力・風力係数の計算   *"])
        self.assertIn(PRINT_PROMPT + "2^Z", screen)
        self.assertIn(" 入力エラーです。", screen)
        console.type("2")
        screen = console.wait_for(MAIN_PROMPT)
        for line in (" ***************************", " *    計算選択メニュ－     *", " *  1 ･･･ 風圧力の計算     *",
                     " *  2 ･･･ 風力係数計算     *", " *  3 ･･･ 勾配係数計算     *"):
            self.assertIn(line + "\n", screen)
        console.answer((MAIN_PROMPT, "1"), (SUBMENU_PROMPT, "1"), (HEIGHT_PROMPT, "5"))
        screen = console.wait_for(PAUSE)
        self.assertIn("               *** 建 築 物 の 風 圧 力 計 算 表 ***", screen)
        self.assertIn("  H(m)   C=1.0  C=0.2  C=0.3  C=0.4  C=0.5  C=0.6  C=.65  C=0.7  C=0.8  C=0.9", screen)
        self.assertIn("  1.00    60.0   12.0   18.0   24.0   30.0   36.0   39.0   42.0   48.0   54.0", screen)
        self.assertIn("  5.00   134.2   26.8   40.2   53.7   67.1   80.5   87.2   93.9  107.3  120.7", screen)
        console.type("")
        console.answer((SUBMENU_PROMPT, "3"), ("番号(1 ･･ 2)を選択してください。", "2"))
        self.assertIn(STOP, console.wait_for(STOP))
        self.assertEqual(console.exit_code(), "0x00000000")

    def test_ctrl_c_cancels_the_open_print_job_before_it_is_submitted(self):
        # The command writes its mark only once its input has ended: a job
        # that is submitted leaves the mark.
        job = windows_path(os.path.join(self.directory, "job"))
        mark = os.path.join(self.directory, "mark")
        tool = windows_path(COMMAND_TOOL)
        printer = f'|"{tool}" cat > "{job}" & echo submitted> "{windows_path(mark)}"'
        console = Console(self, env={"WINDLOAD_PRINTER": printer})
        # Printer, wind force, formula 1, 30°, the pause after the paper
        # message: the job stays open at the re-calculation menu.
        console.answer((PRINT_PROMPT, "1"), (MAIN_PROMPT, "2"), (SUBMENU_PROMPT, "1"), ("角度(Deg.)を入力", "30"),
                       (PAUSE, ""))
        console.wait_for(RECALCULATION_PROMPT)
        self.assertTrue(processes_with(job), "the print command is not running")
        console.press("C-c")
        self.assertEqual(console.exit_code(), "0xC000013A")
        # The job's whole tree has ended; had it been submitted, its mark
        # would be there by then.
        wait_until_ended(job)
        self.assertFalse(os.path.exists(mark))

    def test_ctrl_c_while_a_job_is_drawn_deletes_it_and_nothing_reaches_the_printer(self):
        printout = os.path.join(self.directory, "job.ps")
        console = Console(self, env={"WINDLOAD_PRINTER": "lp:", "WINDLOAD_TEST_PRINTOUT": printout,
                                     "WINDLOAD_FONT": windows_path(FONT)})
        # Printer, the Low table of 9999 m, the pause before it: its 223
        # sheets are drawn once the table has closed the job.
        console.answer((PRINT_PROMPT, "1"), (MAIN_PROMPT, "1"), (SUBMENU_PROMPT, "1"), (HEIGHT_PROMPT, "9999"))
        console.wait_for(PAUSE)
        since = time.time() - 1
        console.type("")
        wait_for_spool_file(since)
        console.press("C-c")
        self.assertEqual(console.exit_code(), "0xC000013A")
        wait_until_ended(EXE)
        self.assertFalse(os.path.exists(printout))

    def test_an_unset_setting_prints_on_the_default_printer_or_says_why_not(self):
        # Printer, the Low table of 1 m and its pause, which the job follows;
        # then leave and stop.
        table = ((PRINT_PROMPT, "1"), (MAIN_PROMPT, "1"), (SUBMENU_PROMPT, "1"), (HEIGHT_PROMPT, "1"), (PAUSE, ""))
        stop = ((SUBMENU_PROMPT, "3"), ("番号(1 ･･ 2)を選択してください。", "2"))
        no_japanese_font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
        to_file = "windload: PRN: printing to WINDLOAD.PRN: "
        no_printer = to_file + "no printer is set up"
        # The prefix with the tests' printers, with no printer, and with only
        # one that prompts: a printer that would ask for a file name counts as
        # none.
        for prefix, font, notice in (
                (WINE_PREFIX, FONT, None),
                (WINE_PREFIX, no_japanese_font, to_file + f"{windows_path(no_japanese_font)} has no Japanese glyphs"),
                (NO_PRINTER_PREFIX, FONT, no_printer),
                (PROMPTING_PREFIX, FONT, no_printer)):
            with self.subTest(prefix=os.path.basename(prefix), font=font):
                self.assertTrue(prefix, "the prefix is not set")
                directory = tempfile.mkdtemp(dir=self.directory)
                printout = os.path.join(directory, "job.ps")
                console = Console(self, cwd=directory, env={"WINDLOAD_TEST_PRINTOUT": printout,
                                                            "WINDLOAD_FONT": windows_path(font),
                                                            "WINDLOAD_WINE_PREFIX": prefix})
                console.answer(*table)
                screen = console.wait_for(SUBMENU_PROMPT, count=2)
                console.answer(*stop)
                console.wait_for(STOP)
                self.assertEqual(console.exit_code(), "0x00000000")
                if notice:
                    self.assertIn(notice, screen.replace("\n", ""))
                    self.assertEqual(os.listdir(directory), ["WINDLOAD.PRN"])
                else:
                    self.assertNotIn("windload: PRN:", screen)
                    self.assertEqual(os.listdir(directory), ["job.ps"])
                    with open(printout, "rb") as job:
                        self.assertEqual(job.read().count(b"\n%%Page: "), 1)

    def test_ctrl_c_at_the_pause_ends_its_command_and_the_dialogue_goes_on(self):
        slept = os.path.join(self.directory, "slept")
        command = f'"{windows_path(COMMAND_TOOL)}" sleep 60 "{windows_path(slept)}"'
        console = Console(self)
        console.answer((PRINT_PROMPT, "2"), (MAIN_PROMPT, "1"), (SUBMENU_PROMPT, "1"), (HEIGHT_PROMPT, "1"),
                       (PAUSE, command))
        # Ctrl-C once the command says it runs: under Wine a process that is
        # still starting can hang on the event, whatever the program does.
        console.wait_for("command_tool: sleeping")
        console.press("C-c")
        # The submenu again after the table's pause.
        console.wait_for(SUBMENU_PROMPT)
        wait_until_ended(windows_path(slept))
        self.assertFalse(os.path.exists(slept))
        console.answer((SUBMENU_PROMPT, "3"), ("番号(1 ･･ 2)を選択してください。", "2"))
        console.wait_for(STOP)
        self.assertEqual(console.exit_code(), "0x00000000")


if __name__ == "__main__":
    unittest.main()
