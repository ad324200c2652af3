"""Faults through the built binary: devices that refuse writes, standard
streams that are closed, full or limited, input that ends at any answer, lines
around the 132-byte read, NUL and Ctrl-Z bytes, and binary garbage. Every run
ends as the program defines it (a rejected read, one fatal error report with
its number, or the stop), never with a signal or a hang, and keeps what it had
already written."""

import fcntl
import os
import random
import resource
import subprocess
import tempfile
import termios
import time
import unittest

from screens import INPUT_ERROR_AFTER_PROMPT, LOST_AT_THE_PRINT_QUESTION, PAUSE_MESSAGE, STOP_MESSAGE
from windload_run import CR_LF, PROGRAM, Running, first_bytes_of_job, linux_only, per_system, program_environment, run, sj

TIMEOUT = 20


def report(number, label, device, message):
    return f"\r\nrun-time error F{number}: {label}({device})\r\n- {message}\r\n".encode()


WRITE_REFUSED_CON = report(6421, "WRITE", "CON", "write refused by the device")
DEVICE_FULL_CON = report(6422, "WRITE", "CON", "no space left on the device")
WRITE_REFUSED_PRN = report(6421, "WRITE", "PRN", "write refused by the device")
DEVICE_FULL_PRN = report(6422, "WRITE", "PRN", "no space left on the device")


def printer_cause(cause):
    """The line that names the printer's failure before its report."""
    return b"windload: PRN: " + cause.encode() + b"\r\n"
READ_FAILED = report(6500, "READ", "CON", "read failed")
END_OF_INPUT_REPORTS = {report(6501, label, "CON", "end of input") for label in ("READ", "WRITE", "CLOSE")}

# Printer (1), wind pressure (1), the Low table of 9999 rows after the pause,
# then leave: the job is far larger than a pipe holds.
TALL_PRINTED_TABLE = "1\n1\n1\n9999\n\n3\n2\n"
# The same with a table of 3 rows.
SHORT_PRINTED_TABLE = "1\n1\n1\n3\n\n3\n2\n"

# Every dialogue and every kind of answer, on the printer and on the screen:
# menus, heights, the wind force angle, the slope angles (read without
# recovery), the pause after the paper message and after a screen table.
FULL_RUN = [
    "1", "1", "1", "3", "", "2", "2", "", "3", "1",  # printed tables
    "2", "2", "1", "30", "1", "45", "2", "3", "60", "3", "1",  # wind force on the screen
    "1", "2", "2", "45", "", "3", "1",  # wind force on the printer
    "2", "3", "30", "0", "0", "1", "26", "33", "54", "2", "0", "90", "0", "3", "1",  # slope on the screen
    "1", "3", "45", "0", "0", "3", "1",  # slope on the printer
    "2", "1", "1", "2", "", "3", "2",  # a screen table, its pause, the stop
]


def run_shell(command, answers=b"", env=None):
    """`command` in /bin/sh with "$@" the program, answers on a pipe."""
    with tempfile.TemporaryDirectory() as scratch:
        return subprocess.run(["/bin/sh", "-c", command, "sh", *PROGRAM], input=answers,
                              capture_output=True, env=program_environment(env), cwd=scratch, timeout=TIMEOUT)


def common_prefix_length(a, b):
    length = 0
    for x, y in zip(a, b):
        if x != y:
            break
        length += 1
    return length


class RefusedWrites(unittest.TestCase):
    def test_a_closed_or_full_standard_output_is_the_report_on_standard_error(self):
        for command, expected in (('"$@" >&-', WRITE_REFUSED_CON), ('"$@" >/dev/full', DEVICE_FULL_CON)):
            with self.subTest(command=command):
                result = run_shell(command, b"2\n3\n2\n")
                self.assertEqual(result.stderr, expected)
                self.assertEqual(result.returncode, 1)

    @linux_only("a file size limit (RLIMIT_FSIZE) is a POSIX resource limit")
    def test_a_file_size_limit_is_a_full_console(self):
        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (1000, 1000))

        with tempfile.TemporaryFile() as console:
            result = subprocess.run(PROGRAM, input=b"2\n1\n1\n50\n\n3\n2\n", stdout=console,
                                    stderr=subprocess.PIPE, preexec_fn=limit_file_size, timeout=TIMEOUT,
                                    env=program_environment())
            size = os.fstat(console.fileno()).st_size
        self.assertEqual(result.stderr, DEVICE_FULL_CON)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(size, 1000)

    @linux_only("POSIX signal dispositions")
    def test_children_start_with_the_signals_the_program_ignores_at_their_defaults(self):
        # The command interpreter and a print command write the signals they
        # ignore (SigIgn in /proc): SIGPIPE (13) and SIGXFSZ (25) must not be.
        with tempfile.TemporaryDirectory() as scratch:
            spy = os.path.join(scratch, "spy")
            with open(spy, "w") as script:
                script.write(f"#!/bin/sh\ngrep SigIgn /proc/self/status > {scratch}/comspec\n")
            os.chmod(spy, 0o755)
            printer = f"|grep SigIgn /proc/self/status > {scratch}/printer; cat >/dev/null"
            result = run("1\n1\n1\n1\nspy\n3\n2\n", env={"COMSPEC": spy, "WINDLOAD_PRINTER": printer})
            self.assertEqual(result.status, 0)
            for child in ("comspec", "printer"):
                with open(os.path.join(scratch, child)) as status:
                    ignored = int(status.read().split()[1], 16)
                with self.subTest(child=child):
                    self.assertEqual(ignored & (1 << 12 | 1 << 24), 0)

    def test_a_printer_that_refuses_is_the_report_and_the_console_keeps_its_lines(self):
        for printer, answers, expected in (
                ("/dev/full", SHORT_PRINTED_TABLE,
                 printer_cause("/dev/full: " + per_system("No space left on device", "Disk full")) + DEVICE_FULL_PRN),
                ("/no/such/directory/printed", SHORT_PRINTED_TABLE,
                 printer_cause("/no/such/directory/printed: " + per_system("No such file or directory", "Path not found"))
                 + WRITE_REFUSED_PRN),
                ("|exit 0", TALL_PRINTED_TABLE,
                 printer_cause('print command "exit 0" stopped reading its job') + WRITE_REFUSED_PRN)):
            with self.subTest(printer=printer):
                result = run(answers, env={"WINDLOAD_PRINTER": printer})
                self.assertEqual(result.stderr, expected)
                self.assertEqual(result.status, 1)
                # The first printed record fails after the pause; the end of the
                # run ends the console's line, open since the paper message.
                self.assertTrue(result.stdout.endswith(PAUSE_MESSAGE + CR_LF + CR_LF))

    def test_a_print_command_that_stops_reading_keeps_what_it_read(self):
        with tempfile.TemporaryDirectory() as scratch:
            kept = os.path.join(scratch, "kept")
            whole = os.path.join(scratch, "whole")
            command = first_bytes_of_job(10, kept)
            result = run(TALL_PRINTED_TABLE, env={"WINDLOAD_PRINTER": "|" + command})
            self.assertEqual(result.stderr,
                             printer_cause(f'print command "{command}" stopped reading its job') + WRITE_REFUSED_PRN)
            self.assertEqual(result.status, 1)
            self.assertEqual(run(TALL_PRINTED_TABLE, env={"WINDLOAD_PRINTER": whole}).status, 0)
            with open(kept, "rb") as first, open(whole, "rb") as every:
                self.assertEqual(first.read(), every.read()[:10])

    def test_a_console_that_goes_away_keeps_the_printout(self):
        # The reader of the standard output leaves once something was printed
        # and the program waits at a menu; the answer "9" repeats its prompt,
        # which fails. A table's job was closed already and stays as a whole
        # run prints it; the wind force job is still open, and the end of the
        # run closes it with its line end where the whole run's form feed
        # would follow.
        form_feed_and_close = b"\r\n\x0c\x08 \r" + CR_LF
        for answers, menu_prompt, prompts, rest, keep in (
                ("1\n1\n1\n3\n\n", " 番号(1 -- 3)を選択して下さい。", 2, "3\n2\n", lambda whole: whole),
                ("1\n2\n1\n30\n\n", " 番号(1 -- 3) を選択してください。", 1, "3\n2\n",
                 lambda whole: whole[:-len(form_feed_and_close)] + CR_LF)):
            with self.subTest(answers=answers), tempfile.TemporaryDirectory() as scratch:
                printed = os.path.join(scratch, "printed")
                self.assertEqual(run(answers + rest, env={"WINDLOAD_PRINTER": printed + ".whole"}).status, 0)
                program = subprocess.Popen(PROGRAM, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE, env=program_environment({"WINDLOAD_PRINTER": printed}))
                program.stdin.write(answers.encode())
                program.stdin.flush()
                seen = b""
                while seen.count(sj(menu_prompt)) < prompts:
                    chunk = os.read(program.stdout.fileno(), 4096)
                    self.assertTrue(chunk, "the program ended before the menu came")
                    seen += chunk
                program.stdout.close()
                program.stdin.write(b"9\n" + rest.encode())
                program.stdin.close()
                status = program.wait(TIMEOUT)
                stderr = program.stderr.read()
                program.stderr.close()
                self.assertEqual(stderr, WRITE_REFUSED_CON)
                self.assertEqual(status, 1)
                with open(printed, "rb") as job, open(printed + ".whole", "rb") as whole:
                    self.assertEqual(job.read(), keep(whole.read()))


class EndingInput(unittest.TestCase):
    def test_a_closed_standard_input_fails_twice_and_ends_the_run(self):
        result = run_shell('"$@" <&-')
        self.assertEqual(result.stdout, LOST_AT_THE_PRINT_QUESTION)
        self.assertEqual(result.stderr, READ_FAILED)
        self.assertEqual(result.returncode, 1)

    def test_input_that_ends_at_any_answer_ends_the_run_and_keeps_its_output(self):
        with tempfile.TemporaryDirectory() as scratch:
            runs = []
            for lines in range(len(FULL_RUN) + 1):
                printed = os.path.join(scratch, f"printed{lines}")
                answers = "".join(line + "\n" for line in FULL_RUN[:lines])
                result = run(answers, env={"WINDLOAD_PRINTER": printed, "COMSPEC": "/bin/true"})
                printer = b""
                if os.path.exists(printed):
                    with open(printed, "rb") as job:
                        printer = job.read()
                runs.append((result, printer))
        whole, whole_printer = runs[-1]
        self.assertEqual((whole.status, whole.stderr), (0, b""))
        self.assertTrue(whole.stdout.endswith(CR_LF + STOP_MESSAGE + CR_LF + CR_LF))
        reached = 0
        for lines, (result, printer) in enumerate(runs[:-1]):
            with self.subTest(lines=lines, next_answer=FULL_RUN[lines]):
                self.assertEqual(result.status, 1)
                self.assertIn(result.stderr, END_OF_INPUT_REPORTS)
                # Up to where its input ran out a run writes what the whole run
                # writes; after it only the answer to the end of input: at most
                # an input error message, the question again and a line end.
                prefix = common_prefix_length(result.stdout, whole.stdout)
                self.assertGreaterEqual(prefix, reached)
                self.assertLess(len(result.stdout) - prefix, 200)
                self.assertTrue(result.stdout.endswith(CR_LF))
                reached = prefix
                # What was printed is the start of the whole run's printout:
                # the close's line end is where the next record begins anyway.
                self.assertTrue(whole_printer.startswith(printer))


def unread_bytes(pipe_end):
    """What the pipe holds that its reader has not taken yet."""
    return int.from_bytes(fcntl.ioctl(pipe_end, termios.FIONREAD, b"\0\0\0\0"), "little")


def run_in_pieces(pieces):
    """windload with its answers written to a pipe in `pieces`, each written
    only once the program has taken every byte of the one before: a writer
    that stops inside a line, however slowly the program starts."""
    read_end, write_end = os.pipe()
    with tempfile.TemporaryDirectory() as scratch, tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        process = subprocess.Popen(PROGRAM, stdin=read_end, stdout=out, stderr=err,
                                   env=program_environment(), cwd=scratch)
        os.close(read_end)
        for piece in pieces:
            os.write(write_end, piece.encode())
            deadline = time.monotonic() + TIMEOUT
            while unread_bytes(write_end) and process.poll() is None:
                if time.monotonic() > deadline:
                    raise TimeoutError(f"the program did not take {piece!r}")
                time.sleep(0.005)
        os.close(write_end)
        process.wait(timeout=TIMEOUT)
        out.seek(0)
        err.seek(0)
        return out.read(), err.read(), process.returncode


class PipedAnswers(unittest.TestCase):
    def test_a_writer_that_stops_inside_a_line_gives_the_answers_of_a_file(self):
        for pieces in (["2\n1\n1\n5", "0\n\n3\n2\n"],  # inside the height
                       ["2\n1\n1\n50\r", "\n\n3\n2\n"],  # between CR and LF
                       ["2", "\n1\n", "1", "\n", "5", "0", "\n", "\n3\n2\n"]):
            with self.subTest(pieces=pieces):
                from_file = run("".join(pieces))
                stdout, stderr, status = run_in_pieces(pieces)
                self.assertEqual((stdout, stderr, status), (from_file.stdout, from_file.stderr, from_file.status))
                self.assertIn(b"\r\n 50.00", stdout)

    def test_a_last_line_without_its_line_end_is_an_answer(self):
        stdout, stderr, status = run_in_pieces(["2\n1\n1\n50\n\n3\n", "2"])
        self.assertEqual((stderr, status), (b"", 0))
        self.assertTrue(stdout.endswith(STOP_MESSAGE + b"\r\n\r\n"))

    def test_each_answer_written_after_its_prompt_is_served_at_once(self):
        program = Running()
        for prompt, answer in ((sj("しない）:"), "2\n"), (sj("下さい。"), "1\n"), (sj("下さい。"), "1\n"),
                               (sj("200 m まで): "), "7\n"), (PAUSE_MESSAGE, "\n"), (sj("下さい。"), "3\n"),
                               (sj("ください。"), "2\n")):
            program.read_until(prompt, count=program.output.count(prompt) + 1)
            program.answer(answer)
        status, stderr = program.finish()
        self.assertEqual((status, stderr), (0, b""))
        self.assertIn(b"\r\n  7.00", program.output)


class InputBytes(unittest.TestCase):
    def test_lines_around_the_132_byte_read(self):
        # The print answer padded to n bytes, so that its line and the next
        # answer meet the end of the first 132-byte read in every way: the
        # rest of the line is dropped across reads, and a field read across
        # two reads is one field. " 1" in the main menu is entry 1.
        plain = run("2\n 1\n3\n2\n")
        self.assertEqual(plain.status, 0)
        for length in (129, 130, 131, 132, 133, 134, 300):
            with self.subTest(length=length):
                first_line = "2 " + "x" * (length - 2)
                result = run(first_line + "\n 1\n3\n2\n")
                self.assertEqual(result.stdout, plain.stdout)
                self.assertEqual(result.status, 0)

    def test_nul_and_ctrl_z_bytes(self):
        padded_two = b"2" + b" " * 130 + b"\n"  # exactly the first read
        for answers, stderr, errors in (
                # A NUL inside a field is a byte like any other: 6101. The
                # next read takes the rest of that line, empty: 0.
                (b"2\x00\n2\n1\n3\n2\n", b"", 1),
                # Ctrl-Z as the third byte from the end of a later read: that
                # read is the end of input, its "1" is never taken.
                (padded_two + b"1\n\x1a\r\n", report(6501, "READ", "CON", "end of input"), 1),
                # Ctrl-Z and NUL bytes ending a later read are not input.
                (padded_two + b"3\n3\n30\n0\n0\n3\n2\n\x1a\x00", b"", 0),
                # NUL in an angle read without recovery: the report at once.
                (b"2\n3\n3\x00\n", report(6103, "READ", "CON", "invalid characters in real field"), 0),
        ):
            with self.subTest(answers=answers):
                result = run(answers, env={"COMSPEC": "/bin/true"})
                self.assertEqual(result.stderr, stderr)
                self.assertEqual(result.status, 1 if stderr else 0)
                self.assertEqual(result.stdout.count(INPUT_ERROR_AFTER_PROMPT), errors)

    def test_binary_garbage_ends_as_the_program_defines(self):
        generator = random.Random(932)
        inputs = [bytes(range(256)) * 4, b"\xff" * 5000, sj("計算結果は印字しますか？\n") * 20]
        inputs += [bytes(generator.randrange(256) for _ in range(generator.randrange(2000))) for _ in range(25)]
        # Garbage that passes the first questions reaches the dialogues.
        inputs += [b"2\n" + bytes([b]) + b"\n" + garbage for b in b"123" for garbage in inputs[3:8]]
        fatal_reports = END_OF_INPUT_REPORTS | {
            report(6102, "READ", "CON", "second decimal point with no digit before it"),
            report(6103, "READ", "CON", "invalid characters in real field"),
            report(6104, "READ", "CON", "real value too large")}
        for index, answers in enumerate(inputs):
            with self.subTest(index=index):
                result = run(answers, env={"COMSPEC": "/bin/true", "WINDLOAD_PRINTER": "/dev/null"})
                self.assertIn(result.status, (0, 1))
                if result.status == 0:
                    self.assertEqual(result.stderr, b"")
                    self.assertTrue(result.stdout.endswith(STOP_MESSAGE + CR_LF + CR_LF))
                else:
                    self.assertIn(result.stderr, fatal_reports)


if __name__ == "__main__":
    unittest.main()
