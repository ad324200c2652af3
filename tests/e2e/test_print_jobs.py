"""Print jobs that do not make it, through the built binary: a print command
that fails or is killed, the cause line before every printer report, file
targets that would hang, the print command's process group, and jobs cut by a
signal, which are cancelled instead of submitted half."""

import os
import signal
import stat
import subprocess
import tempfile
import unittest

from screens import STOP_MESSAGE
from tools import GERMAN_LOCALE, needs
from windload_run import (CR_LF, PROGRAM, Running, copy_job, linux_only, per_system, program_environment,
                          read_job_and_exit, run, sj)

# Printer (1), wind force (2), formula 1, angle 30, the paper message's pause,
# leave (3), closing menu 3 (out of range) and 2: the job stays open until the
# end of the run, after the stop message.
WIND_FORCE_PRINTED = "1\n2\n1\n30\n\n3\n3\n2\n"
# Printer (1), the Low table of 3 rows after its pause, leave, stop.
TABLE_PRINTED = "1\n1\n1\n3\n\n3\n2\n"
RECALCULATION_PROMPT = sj(" 番号(1 -- 3) を選択してください。")
SUBMENU_PROMPT = sj(" 番号(1 -- 3)を選択して下さい。")


def report(number, label):
    message = "write refused by the device" if number == 6421 else "no space left on the device"
    return f"\r\nrun-time error F{number}: {label}(PRN)\r\n- {message}\r\n".encode()


def cause(text):
    return b"windload: PRN: " + text.encode() + CR_LF


def scratch(test):
    directory = tempfile.TemporaryDirectory()
    test.addCleanup(directory.cleanup)
    return directory.name


class JobsRefusedAtTheirClose(unittest.TestCase):
    # Each command reads its job to the end before it fails, so that what is
    # seen does not depend on scheduling.
    def assert_refused_after_the_stop(self, command, ended):
        result = run(WIND_FORCE_PRINTED, env={"WINDLOAD_PRINTER": "|" + command})
        self.assertEqual(result.stderr, cause(f'print command "{command}" {ended}') + report(6421, "CLOSE"))
        self.assertEqual(result.status, 1)
        # The stop message, then the close, then the console's last line end.
        self.assertTrue(result.stdout.endswith(STOP_MESSAGE + CR_LF + CR_LF))

    def test_a_command_that_fails_is_reported_after_the_stop(self):
        self.assert_refused_after_the_stop(read_job_and_exit(3), "exited with status 3")

    @linux_only("POSIX signals")
    def test_a_command_that_is_killed_is_reported_after_the_stop(self):
        self.assert_refused_after_the_stop("cat >/dev/null; kill -9 $$", "was killed by signal 9")

    def test_a_table_job_refused_at_its_close_ends_the_run_there(self):
        command = read_job_and_exit(1)
        result = run(TABLE_PRINTED, env={"WINDLOAD_PRINTER": "|" + command})
        self.assertEqual(result.stderr, cause(f'print command "{command}" exited with status 1')
                         + report(6421, "CLOSE"))
        self.assertEqual(result.status, 1)
        self.assertNotIn(SUBMENU_PROMPT, result.stdout.split(sj(" 用紙をセットして下さい："))[-1])

    def test_a_command_that_takes_its_job_is_no_failure(self):
        directory = scratch(self)
        result = run(WIND_FORCE_PRINTED, env={"WINDLOAD_PRINTER": "|" + copy_job(f"{directory}/job")})
        self.assertEqual((result.status, result.stderr), (0, b""))


class CauseLines(unittest.TestCase):
    def test_a_control_character_of_the_setting_shows_as_a_question_mark(self):
        result = run(TABLE_PRINTED, env={"WINDLOAD_PRINTER": "/no/such\x01dir/out.txt"})
        # Windows refuses the control character in a name before it looks for the directory.
        text = per_system("No such file or directory", "Invalid name")
        self.assertEqual(result.stderr, cause(f"/no/such?dir/out.txt: {text}") + report(6421, "WRITE"))

    @needs(GERMAN_LOCALE)
    def test_the_cause_is_in_english_whatever_the_locale(self):
        result = run(TABLE_PRINTED, env={"WINDLOAD_PRINTER": "/no/such/dir/out.txt", "LC_ALL": "de_DE.UTF-8",
                                         "LANGUAGE": "de"})
        text = per_system("No such file or directory", "Path not found")
        self.assertEqual(result.stderr, cause(f"/no/such/dir/out.txt: {text}") + report(6421, "WRITE"))

    def test_console_reports_have_no_cause_line(self):
        result = subprocess.run(["/bin/sh", "-c", '"$@" >/dev/full', "sh", *PROGRAM], input=b"2\n3\n2\n",
                                capture_output=True, timeout=20, env=program_environment())
        self.assertTrue(result.stderr.startswith(b"\r\nrun-time error F6422: WRITE(CON)"))


@linux_only("FIFOs")
class FileTargets(unittest.TestCase):
    def test_a_fifo_without_a_reader_is_refused_at_once(self):
        fifo = os.path.join(scratch(self), "fifo")
        os.mkfifo(fifo)
        result = run(TABLE_PRINTED, env={"WINDLOAD_PRINTER": fifo}, timeout=10)
        self.assertEqual(result.stderr, cause(f"{fifo}: No such device or address") + report(6421, "WRITE"))
        self.assertEqual(result.status, 1)

    def test_a_fifo_with_a_reader_gets_the_job(self):
        fifo = os.path.join(scratch(self), "fifo")
        os.mkfifo(fifo)
        # The test reads the FIFO itself, opened before the program opens it;
        # the job of a short table fits the FIFO's buffer.
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, reader)
        result = run(TABLE_PRINTED, env={"WINDLOAD_PRINTER": fifo}, timeout=10)
        self.assertEqual((result.status, result.stderr), (0, b""))
        self.assertTrue(os.read(reader, 1 << 16).endswith(b"\r\n\x0c\x08 \r\r\n"))


@linux_only("process groups and POSIX signal dispositions; tests/os/windows checks the job object")
class PrintCommands(unittest.TestCase):
    def test_a_command_runs_in_a_group_of_its_own_with_the_terminal_stops_ignored(self):
        directory = scratch(self)
        spy = f"|cat >/dev/null; cut -d' ' -f5 /proc/$$/stat > {directory}/group; grep SigIgn /proc/self/status > {directory}/ignored"
        program = Running(env={"WINDLOAD_PRINTER": spy})
        program.answer(TABLE_PRINTED)
        status, _ = program.finish()
        self.assertEqual(status, 0)
        with open(f"{directory}/group") as group, open(f"{directory}/ignored") as ignored:
            self.assertNotEqual(int(group.read()), os.getpgid(0))
            mask = int(ignored.read().split()[1], 16)
        for number in (signal.SIGTTIN, signal.SIGTTOU):
            self.assertTrue(mask & (1 << (number - 1)), number)
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGPIPE):
            self.assertFalse(mask & (1 << (number - 1)), number)


@linux_only("POSIX signals; the console test cancels a job by Ctrl-C on Windows")
class CancelledJobs(unittest.TestCase):
    """A job cut by a signal is cancelled: the command's group is ended before
    the end of its input could submit the job, and the program ends by the
    signal."""

    def start_wind_force_job(self, directory, **options):
        # The command submits only when its input has ended: then it writes "submitted".
        command = f"|cat > {directory}/job; echo submitted > {directory}/mark"
        program = Running(env={"WINDLOAD_PRINTER": command}, **options)
        program.answer("1\n2\n1\n30\n\n")
        program.read_until(RECALCULATION_PROMPT)
        return program

    def test_each_signal_ends_the_command_and_then_the_program(self):
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
            with self.subTest(signal=number.name):
                directory = scratch(self)
                program = self.start_wind_force_job(directory)
                program.process.send_signal(number)
                status, stderr = program.finish()
                self.assertEqual(status, -number)
                self.assertEqual(stderr, b"")
                self.assertFalse(os.path.exists(f"{directory}/mark"))

    def test_a_signal_ignored_at_start_stays_ignored(self):
        directory = scratch(self)
        program = self.start_wind_force_job(directory, preexec=lambda: signal.signal(signal.SIGTERM, signal.SIG_IGN))
        program.process.send_signal(signal.SIGTERM)
        program.answer("3\n2\n")
        status, stderr = program.finish()
        self.assertEqual((status, stderr), (0, b""))
        with open(f"{directory}/mark") as mark:
            self.assertEqual(mark.read(), "submitted\n")

    def test_a_finished_job_is_not_reached_by_a_later_signal(self):
        directory = scratch(self)
        command = f"|cat > {directory}/job; echo submitted > {directory}/mark"
        program = Running(env={"WINDLOAD_PRINTER": command})
        program.answer("1\n1\n1\n3\n\n")  # a table: its job is closed at its end
        program.read_until(SUBMENU_PROMPT, count=2)
        program.process.send_signal(signal.SIGTERM)
        status, _ = program.finish()
        self.assertEqual(status, -signal.SIGTERM)
        with open(f"{directory}/mark") as mark:
            self.assertEqual(mark.read(), "submitted\n")


if __name__ == "__main__":
    unittest.main()
