"""WINDLOAD_PRINTER=lp: and lp:DESTINATION through the built binaries, with a
stand-in lp on PATH that, like CUPS's, refuses an empty job: each job
rendered by windload-pdf and handed to lp whole, only once it has been made;
every failure of either program reported; a job cut by a signal never
reaching lp."""

import os
import shutil
import signal
import stat
import tempfile
import unittest

from test_windload_pdf import expected_words, words_read_back
from tools import POPPLER, needs
from windload_run import BINARY, CR_LF, Running, linux_only, run, sj

TABLE = "1\n1\n1\n50\n\n3\n2\n"
WIND_FORCE = "1\n2\n1\n30\n\n3\n3\n2\n"
RECALCULATION_PROMPT = sj(" 番号(1 -- 3) を選択してください。")

# Keeps its arguments and, once it has read all of it, its input, job by job.
STAND_IN_LP = """#!/bin/sh
jobs="{directory}/jobs"
mkdir -p "$jobs"
n=$(ls "$jobs" | grep -c '\.pdf$')
cat > "$jobs/.partial"
if [ ! -s "$jobs/.partial" ]; then
  echo "lp: error - no job has been sent" >&2
  exit 1
fi
mv "$jobs/.partial" "$jobs/$n.pdf"
printf '%s\\n' "$@" > "$jobs/$n.arguments"
exit {status}
"""


def report(label):
    return f"\r\nrun-time error F6421: {label}(PRN)\r\n- write refused by the device\r\n".encode()


def cause(text):
    return b"windload: PRN: " + text.encode() + CR_LF


def write_script(path, text):
    with open(path, "w") as script:
        script.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


@linux_only("windload-pdf and CUPS; the Windows build refuses lp:, which test_windows shows")
class LpPrinterTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.directory)
        self.bin = os.path.join(self.directory, "bin")
        os.mkdir(self.bin)
        self.stand_in(0)

    def stand_in(self, status):
        write_script(os.path.join(self.bin, "lp"), STAND_IN_LP.format(directory=self.directory, status=status))

    def env(self, setting="lp:", **more):
        return {"WINDLOAD_PRINTER": setting, "PATH": self.bin + os.pathsep + os.environ["PATH"], **more}

    def jobs(self):
        """What lp was given: (arguments, the job's bytes), job by job."""
        directory = os.path.join(self.directory, "jobs")
        if not os.path.isdir(directory):
            return []
        received = []
        for n in range(len([name for name in os.listdir(directory) if name.endswith(".pdf")])):
            with open(os.path.join(directory, f"{n}.arguments")) as arguments, \
                 open(os.path.join(directory, f"{n}.pdf"), "rb") as job:
                received.append((arguments.read().split("\n")[:-1], job.read()))
        return received

    def printed_stream(self, answers):
        """The printer's bytes of the same answers, from a file target."""
        path = os.path.join(self.directory, "printed.txt")
        self.assertEqual(run(answers, env={"WINDLOAD_PRINTER": path}).status, 0)
        with open(path, "rb") as printed:
            stream = printed.read()
        os.remove(path)
        return stream


class Jobs(LpPrinterTest):
    @needs(POPPLER)
    def test_each_job_reaches_lp_as_a_pdf_on_the_line_printers_grid(self):
        for answers in (TABLE, WIND_FORCE):
            with self.subTest(answers=answers):
                shutil.rmtree(os.path.join(self.directory, "jobs"), ignore_errors=True)
                result = run(answers, env=self.env())
                self.assertEqual((result.status, result.stderr), (0, b""))
                [(arguments, job)] = self.jobs()
                self.assertEqual(arguments, ["-s", "-t", "windload"])
                self.assertTrue(job.startswith(b"%PDF-"))
                pdf = os.path.join(self.directory, "job.pdf")
                with open(pdf, "wb") as file:
                    file.write(job)
                self.assertEqual(words_read_back(pdf), expected_words(self.printed_stream(answers)))

    def test_a_destination_is_given_to_lp(self):
        result = run(TABLE, env=self.env("lp:office 3"))
        self.assertEqual((result.status, result.stderr), (0, b""))
        [(arguments, _)] = self.jobs()
        self.assertEqual(arguments, ["-s", "-t", "windload", "-d", "office 3"])

    def test_a_job_of_each_table_of_the_run(self):
        result = run("1\n1\n1\n3\n\n2\n4\n\n3\n2\n", env=self.env())
        self.assertEqual((result.status, result.stderr), (0, b""))
        self.assertEqual(len(self.jobs()), 2)


class Failures(LpPrinterTest):
    def test_an_lp_that_fails_is_a_refused_close(self):
        self.stand_in(1)
        result = run(TABLE, env=self.env("lp:office"))
        self.assertEqual(result.status, 1)
        self.assertEqual(result.stderr, cause("lp:office: lp exited with status 1") + report("CLOSE"))

    def test_without_a_font_the_job_is_refused_before_anything_is_printed(self):
        result = run(TABLE, env=self.env(WINDLOAD_FONT=os.path.join(self.directory, "none.ttf")))
        self.assertEqual(result.status, 1)
        font = os.path.join(self.directory, "none.ttf")
        self.assertEqual(result.stderr, cause(f"lp:: windload-pdf: WINDLOAD_FONT {font}: No such file or directory")
                         + report("WRITE"))
        self.assertNotIn(sj("建 築 物"), result.stdout)
        self.assertEqual(self.jobs(), [])

    def test_without_lp_on_path_the_job_is_refused_before_anything_is_printed(self):
        os.remove(os.path.join(self.bin, "lp"))
        result = run(TABLE, env={"WINDLOAD_PRINTER": "lp:", "PATH": self.bin})
        self.assertEqual(result.status, 1)
        self.assertEqual(result.stderr, cause("lp:: lp is not found on PATH") + report("WRITE"))

    def test_a_windload_pdf_that_fails_is_a_refused_close_with_its_message(self):
        # A copy of windload runs the windload-pdf beside it: one that finds
        # its font but cannot make the document.
        shutil.copy(BINARY, os.path.join(self.bin, "windload"))
        write_script(os.path.join(self.bin, "windload-pdf"),
                     '#!/bin/sh\n[ "$1" = --check-font ] && exit 0\ncat > /dev/null\n'
                     'echo "windload-pdf: cairo: out of memory" >&2\nexit 1\n')
        result = run(TABLE, env=self.env(), binary=os.path.join(self.bin, "windload"))
        self.assertEqual(result.status, 1)
        self.assertEqual(result.stderr, cause("lp:: windload-pdf: cairo: out of memory") + report("CLOSE"))
        self.assertEqual(self.jobs(), [])

    def test_a_job_cut_by_a_signal_never_reaches_lp(self):
        # A wind force result stays in the open job until a table or the end
        # of the run closes it.
        program = Running(env=self.env())
        program.answer("1\n2\n1\n30\n\n")
        program.read_until(RECALCULATION_PROMPT)
        program.process.send_signal(signal.SIGTERM)
        status, _ = program.finish()
        self.assertEqual(status, -signal.SIGTERM)
        self.assertEqual(self.jobs(), [])


if __name__ == "__main__":
    unittest.main()
