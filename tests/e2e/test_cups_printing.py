"""Printing through a real CUPS server: a private cupsd of the test's own
(cups_server.py), whose queues keep each job's document and title. A job
must arrive as the PDF that windload-pdf makes of the job's bytes, titled
windload, on the queue it was meant for; a refused job must be reported; a
job cut by a signal must never arrive. With WINDLOAD_PRINTER unset, an
interactive run prints on CUPS's default destination, the one that lp
without -d takes, and any other run keeps PRN.TXT. (test_lp_printer.py
shows, with a stand-in lp, what a real server cannot: an lp that fails in a
given way.)"""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from cups_server import CupsServer
from screens import CLOSING_PROMPT, MAIN_PROMPT, PAUSE_MESSAGE, SUBMENU_PROMPT
from test_terminal import PRINT_PROMPT, UTF8, answer
from test_wind_pressure import HEIGHT_PROMPT
from test_windload_pdf import run_pdf
from tools import CUPS, needs
from windload_run import BINARY, CR_LF, Running, Terminal, linux_only, program_environment, run

TABLE = "1\n1\n1\n3\n\n3\n2\n"
# Two tables of one run: the Low one of 3 rows, then the High one of 4.
TWO_TABLES = "1\n1\n1\n3\n\n2\n4\n\n3\n2\n"
# The same runs answered at the keyboard.
TABLE_AT_THE_KEYBOARD = ((PRINT_PROMPT, "1"), (MAIN_PROMPT, "1"), (SUBMENU_PROMPT, "1"), (HEIGHT_PROMPT, "3"),
                         (PAUSE_MESSAGE, ""), (SUBMENU_PROMPT, "3"), (CLOSING_PROMPT, "2"))
TWO_TABLES_AT_THE_KEYBOARD = TABLE_AT_THE_KEYBOARD[:5] + ((SUBMENU_PROMPT, "2"), (HEIGHT_PROMPT, "4"),
                                                          (PAUSE_MESSAGE, "")) + TABLE_AT_THE_KEYBOARD[5:]
# The same job's bytes give the same document.
FIXED_DATE = {"SOURCE_DATE_EPOCH": "0"}


def report(label):
    return f"\r\nrun-time error F6421: {label}(PRN)\r\n- write refused by the device\r\n".encode()


def cause(text):
    return b"windload: PRN: " + text.encode() + CR_LF


def rendered(stream):
    """The PDF that windload-pdf makes of a job's bytes."""
    result = run_pdf(stdin=stream, env=FIXED_DATE)
    assert result.returncode == 0, result.stderr
    return result.stdout


def job_streams(answers):
    """The bytes of each print job of a run with `answers`, job by job: a
    print command that keeps each job in a file of its own."""
    with tempfile.TemporaryDirectory() as directory:
        command = f'|cat > "{directory}/$(ls "{directory}" | wc -l)"'
        result = run(answers, env={"WINDLOAD_PRINTER": command})
        assert result.status == 0, result.stderr
        streams = []
        for n in range(len(os.listdir(directory))):
            with open(os.path.join(directory, str(n)), "rb") as job:
                streams.append(job.read())
        return streams


def renderer_of(pid):
    """Whether a child of the process `pid` is windload-pdf rendering a job
    (not checking its font)."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                arguments = cmdline.read().split(b"\0")[:-1]
        except OSError:
            continue  # it has ended meanwhile
        # A child that has ended, not yet waited for, has no arguments left.
        if len(arguments) == 1 and int(fields[1]) == pid and os.path.basename(arguments[0]) == b"windload-pdf":
            return True
    return False


@linux_only("CUPS and windload-pdf")
@needs(CUPS)
class CupsPrintingTest(unittest.TestCase):
    def setUp(self):
        self.server = CupsServer()
        self.addCleanup(self.server.stop)
        self.server.add_queue("office", default=True)
        self.server.add_queue("plans")

    def env(self, setting, **more):
        return {"WINDLOAD_PRINTER": setting, **FIXED_DATE, **self.server.env, **more}


class Jobs(CupsPrintingTest):
    def test_a_job_arrives_as_the_pdf_of_its_bytes_on_its_queue(self):
        [stream] = job_streams(TABLE)
        for setting, queue in (("lp:plans", "plans"), ("lp:", "office")):
            with self.subTest(setting=setting):
                before = len(self.server.spooled_documents())
                result = run(TABLE, env=self.env(setting))
                self.assertEqual((result.status, result.stderr), (0, b""))
                job = self.server.jobs(before + 1)[-1]
                self.assertEqual((job.queue, job.title), (queue, "windload"))
                self.assertEqual(job.document, rendered(stream))

    def test_the_jobs_of_a_run_arrive_in_order(self):
        streams = job_streams(TWO_TABLES)
        self.assertEqual(len(streams), 2)
        result = run(TWO_TABLES, env=self.env("lp:plans"))
        self.assertEqual((result.status, result.stderr), (0, b""))
        self.assertEqual([job.document for job in self.server.jobs(2)], [rendered(stream) for stream in streams])

    def test_a_job_cut_by_a_signal_never_arrives(self):
        # The signal comes while windload-pdf renders the 9999 m table, before
        # lp has been started.
        program = Running(env=self.env("lp:plans"))
        program.answer("1\n1\n1\n9999\n\n3\n2\n")
        deadline = time.monotonic() + 20
        while not renderer_of(program.process.pid):
            self.assertIsNone(program.process.poll(), "the run ended before its job was rendered")
            self.assertLess(time.monotonic(), deadline, "windload-pdf was not started")
            time.sleep(0.001)
        program.process.send_signal(signal.SIGTERM)
        status, _ = program.finish()
        self.assertEqual(status, -signal.SIGTERM)
        self.assertEqual(self.server.spooled_documents(), [])


class RefusedJobs(CupsPrintingTest):
    def test_a_queue_that_is_missing_or_rejects_jobs_is_a_refused_close(self):
        self.server.add_queue("closed", accepting=False)
        for setting in ("lp:closed", "lp:nosuch"):
            with self.subTest(setting=setting):
                result = run(TABLE, env=self.env(setting, LC_ALL="C"))
                self.assertEqual(result.status, 1)
                # lp's own message, then the cause line and the report.
                lp_says, ours = result.stderr.split(b"\n", 1)
                self.assertTrue(lp_says.startswith(b"lp: "), lp_says)
                self.assertEqual(ours, cause(f"{setting}: lp exited with status 1") + report("CLOSE"))
        self.assertEqual(self.server.spooled_documents(), [])


def read_if_there(path):
    try:
        with open(path, "rb") as file:
            return file.read()
    except FileNotFoundError:
        return None


def notice(reason):
    return b"windload: PRN: printing to PRN.TXT: " + reason.encode() + CR_LF


class DefaultDestination(CupsPrintingTest):
    """windload-pdf --default-printer names the destination that lp without
    -d prints to: LPDEST, then PRINTER, then the user's lpoptions, then the
    system's, then the server's default."""

    def lpoptions(self, default):
        """A directory whose lpoptions file names `default`, for HOME (as
        .cups/lpoptions) and for CUPS_SERVERROOT alike."""
        directory = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, directory)
        os.mkdir(os.path.join(directory, ".cups"))
        for path in ("lpoptions", ".cups/lpoptions"):
            with open(os.path.join(directory, path), "w") as options:
                options.write(f"Default {default}\n")
        return directory

    def test_it_names_the_queue_that_lp_prints_to(self):
        self.server.add_queue("drafts")
        document = rendered(b"A")
        cases = (
            ("the server's default", {}, "office"),
            ("LPDEST", {"LPDEST": "plans"}, "plans"),
            ("PRINTER", {"PRINTER": "plans"}, "plans"),
            ("LPDEST before PRINTER", {"LPDEST": "drafts", "PRINTER": "plans"}, "drafts"),
            ("the system's lpoptions", {"CUPS_SERVERROOT": self.lpoptions("drafts")}, "drafts"),
            ("the user's lpoptions before the system's",
             {"HOME": self.lpoptions("plans"), "CUPS_SERVERROOT": self.lpoptions("drafts")}, "plans"),
        )
        for count, (name, env, queue) in enumerate(cases, start=1):
            with self.subTest(name):
                env = {**self.server.env, **env}
                named = run_pdf("--default-printer", env=env)
                self.assertEqual((named.returncode, named.stdout, named.stderr), (0, f"{queue}\n".encode(), b""))
                subprocess.run(["lp", "-s"], input=document, env=program_environment(env), check=True, timeout=30)
                self.assertEqual(self.server.jobs(count)[-1].queue, queue)

    def test_it_fails_when_cups_names_none(self):
        for name, env in (("no server", {}), ("a destination that does not exist", {**self.server.env, "LPDEST": "nosuch"})):
            with self.subTest(name):
                named = run_pdf("--default-printer", env=env)
                self.assertEqual((named.returncode, named.stdout), (1, b""))
                self.assertRegex(named.stderr, rb"^windload-pdf: no default printer: [^\n]+\n$")


class UnsetSetting(CupsPrintingTest):
    """WINDLOAD_PRINTER unset: an interactive run prints on the default
    destination; answers from a pipe, and a run that cannot print there,
    make PRN.TXT."""

    def at_the_keyboard(self, answers, env, binary=None):
        """A run on a pseudo-terminal in a directory of its own: its exit
        status, what it wrote on the terminal, and its PRN.TXT (None when it
        made none)."""
        directory = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, directory)
        terminal = Terminal(env={**UTF8, **FIXED_DATE, **env}, cwd=directory, binary=binary)
        answer(terminal, answers)
        status = terminal.finish()
        return status, terminal.output, read_if_there(os.path.join(directory, "PRN.TXT"))

    def test_an_interactive_run_prints_on_the_default_destination(self):
        [stream] = job_streams(TABLE)
        for env, queue in (({}, "office"), ({"LPDEST": "plans"}, "plans")):
            with self.subTest(env=env):
                before = len(self.server.spooled_documents())
                status, output, printed = self.at_the_keyboard(TABLE_AT_THE_KEYBOARD, {**self.server.env, **env})
                self.assertEqual(status, 0)
                self.assertIsNone(printed)
                self.assertNotIn(b"windload: PRN", output)
                job = self.server.jobs(before + 1)[-1]
                self.assertEqual((job.queue, job.title), (queue, "windload"))
                self.assertEqual(job.document, rendered(stream))

    def test_answers_from_a_pipe_keep_the_printer_file(self):
        [stream] = job_streams(TABLE)
        with tempfile.TemporaryDirectory() as directory:
            result = run(TABLE, env=self.server.env, cwd=directory)
            self.assertEqual((result.status, result.stderr), (0, b""))
            self.assertEqual(read_if_there(os.path.join(directory, "PRN.TXT")), stream)
        self.assertEqual(self.server.spooled_documents(), [])

    def test_an_interactive_run_that_cannot_print_there_falls_back_with_one_notice(self):
        # The choice is made once: both jobs go to the file, after one notice.
        printed_jobs = b"".join(job_streams(TWO_TABLES))
        alone = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, alone)
        lonely_copy = shutil.copy(BINARY, alone)
        no_font = os.path.join(alone, "none.ttf")
        # The first reason that holds is given: the first, second and fourth
        # cases fail the next check too (no server is no printer).
        cases = (
            ("windload-pdf is not installed", {"PATH": alone}, lonely_copy),
            ("no printer is set up", {"WINDLOAD_FONT": no_font}, None),
            ("no printer is set up", {**self.server.env, "LPDEST": "nosuch"}, None),
            (f"windload-pdf: WINDLOAD_FONT {no_font}: No such file or directory",
             {**self.server.env, "WINDLOAD_FONT": no_font, "PATH": alone}, None),
            ("lp is not found on PATH", {**self.server.env, "PATH": alone}, None),
        )
        for reason, env, binary in cases:
            with self.subTest(reason, env=env):
                status, output, printed = self.at_the_keyboard(TWO_TABLES_AT_THE_KEYBOARD, env, binary)
                self.assertEqual(status, 0)
                self.assertEqual(printed, printed_jobs)
                self.assertEqual(output.count(b"windload: PRN: "), 1)
                self.assertIn(notice(reason), output)
        self.assertEqual(self.server.spooled_documents(), [])

    def test_a_refused_job_on_the_default_destination_names_it_as_lp_would(self):
        self.server.add_queue("closed", default=True, accepting=False)
        # The refused close ends the run at the table's end.
        status, output, printed = self.at_the_keyboard(TABLE_AT_THE_KEYBOARD[:5], self.server.env)
        self.assertEqual(status, 1)
        self.assertIsNone(printed)
        self.assertIn(cause("lp:closed: lp exited with status 1") + report("CLOSE"), output)


if __name__ == "__main__":
    unittest.main()
