"""Printing through a real CUPS server: a private cupsd of the test's own
(cups_server.py), whose queues keep each job's document and title. A job
must arrive as the PDF that windload-pdf makes of the job's bytes, titled
windload, on the queue it was meant for; a refused job must be reported; a
job cut by a signal must never arrive. (test_lp_printer.py shows, with a
stand-in lp, what a real server cannot: an lp that fails in a given way.)"""

import os
import signal
import tempfile
import time
import unittest

from cups_server import CupsServer
from test_windload_pdf import printer_stream, run_pdf
from tools import CUPS, needs
from windload_run import CR_LF, Running, linux_only, run

TABLE = "1\n1\n1\n3\n\n3\n2\n"
# Two tables of one run: the Low one of 3 rows, then the High one of 4.
TWO_TABLES = "1\n1\n1\n3\n\n2\n4\n\n3\n2\n"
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
        if int(fields[1]) == pid and os.path.basename(arguments[0]) == b"windload-pdf" and len(arguments) == 1:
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


if __name__ == "__main__":
    unittest.main()
