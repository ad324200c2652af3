"""Output units and the pause prompt through the built binary: the printer
target (a file, PRN.TXT, a print command), one print job per connection, the
form-feed record on both channels, the pause and its command interpreter."""

import os
import signal
import stat
import tempfile
import time
import unittest

from screens import FORM_FEED, PAPER_MESSAGE, PAUSE_MESSAGE, STOP_AFTER_PROMPT
from windload_run import (CR_LF, DEFAULT_PRINTER_FILE, LINE_END, InterpreterSpy, Running, Terminal, copy_or_make_empty,
                          linux_only, make_empty_file, per_system, quoted, run, sj, tool)

# Screen (2), main menu 1, the Low table up to 1 m, then the pause's line.
SCREEN_TABLE = "2\n1\n1\n1\n"
LEAVE = "3\n2\n"
# Printer (1), main menu 1, Low tables of 2 and 3 rows, each after its pause.
TWO_PRINTED_TABLES = "1\n1\n1\n2\n\n1\n3\n\n3\n2\n"


def scratch_dir(test):
    directory = tempfile.TemporaryDirectory()
    test.addCleanup(directory.cleanup)
    return directory.name


def write_script(path, body):
    with open(path, "w") as script:
        script.write("#!/bin/sh\n" + body)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    return path


def read(path):
    with open(path, "rb") as file:
        return file.read()


def split_jobs(printed):
    """Each print job of a table ends with the form-feed record and the CR LF
    of the close."""
    jobs = printed.split(FORM_FEED + CR_LF)
    return [job + FORM_FEED + CR_LF for job in jobs[:-1]], jobs[-1]


class PrinterTarget(unittest.TestCase):
    def test_a_file_target_gets_one_appended_job_per_table(self):
        directory = scratch_dir(self)
        target = os.path.join(directory, "printed")
        with open(target, "wb") as earlier:
            earlier.write(b"earlier\n")
        result = run(TWO_PRINTED_TABLES, env={"WINDLOAD_PRINTER": target})
        self.assertEqual(result.status, 0)
        printed = read(target)
        self.assertTrue(printed.startswith(b"earlier\n"))
        jobs, rest = split_jobs(printed[len(b"earlier\n"):])
        self.assertEqual(rest, b"")
        self.assertEqual(len(jobs), 2)
        for job, rows in zip(jobs, (2, 3)):
            # A fresh connection is at a line start: its "0" title sends one CR LF.
            self.assertTrue(job.startswith(b"\r\n" + b" " * 15 + b"***"))
            self.assertEqual(job.count(b"\r\n  %d.00" % rows), 1)
        # Nothing of the table reaches the console.
        self.assertNotIn(b"  1.00", result.stdout)

    def test_unset_printer_setting_prints_to_the_default_file_in_the_working_directory(self):
        directory = scratch_dir(self)
        screen_only = run(SCREEN_TABLE + "\n" + LEAVE, cwd=directory)
        self.assertEqual(screen_only.status, 0)
        self.assertFalse(os.path.exists(os.path.join(directory, DEFAULT_PRINTER_FILE)))
        printed = run(TWO_PRINTED_TABLES, cwd=directory, env={"WINDLOAD_PRINTER": ""})
        self.assertEqual(printed.status, 0)
        self.assertEqual(len(split_jobs(read(os.path.join(directory, DEFAULT_PRINTER_FILE)))[0]), 2)

    def test_a_print_command_gets_the_same_bytes_one_job_per_table(self):
        directory = scratch_dir(self)
        by_file = os.path.join(directory, "by_file")
        by_command = os.path.join(directory, "by_command")
        run(TWO_PRINTED_TABLES, env={"WINDLOAD_PRINTER": by_file})
        # Each job copied and marked with a line END after it.
        command = per_system(f"{{ cat; echo END; }} >> {quoted(by_command)}",
                             f"{tool('cat')} >> {quoted(by_command)} & echo END>> {quoted(by_command)}")
        result = run(TWO_PRINTED_TABLES, env={"WINDLOAD_PRINTER": "|" + command})
        self.assertEqual(result.status, 0)
        jobs, _ = split_jobs(read(by_file))
        self.assertEqual(read(by_command), jobs[0] + b"END" + LINE_END + jobs[1] + b"END" + LINE_END)

    def test_the_paper_message_and_pause_come_before_anything_is_printed(self):
        directory = scratch_dir(self)
        target = os.path.join(directory, "printed")
        # The pause's line runs a command that copies what was printed so far.
        snapshot = os.path.join(directory, "snapshot")
        result = run(f"1\n1\n1\n2\n{copy_or_make_empty(target, snapshot)}\n" + LEAVE, env={"WINDLOAD_PRINTER": target})
        self.assertEqual(result.status, 0)
        self.assertEqual(read(snapshot), b"")
        self.assertIn(PAPER_MESSAGE + CR_LF + PAUSE_MESSAGE + CR_LF, result.stdout)


class PrinterConnection(unittest.TestCase):
    """The wind force calculator opens "PRN" on every pass and never closes it."""

    def test_reopening_keeps_one_job_and_the_end_of_the_run_ends_its_line(self):
        directory = scratch_dir(self)
        target = os.path.join(directory, "printed")
        # Printer, main menu 2, formula 1, angle 30, the pause; again with 45;
        # then leave (the form-feed record) and stop.
        result = run("1\n2\n1\n30\n\n1\n45\n\n3\n2\n", env={"WINDLOAD_PRINTER": target})
        self.assertEqual(result.status, 0)
        printed = read(target)
        heading = b" " * 6 + sj("**** 計算結果 ****")
        # The first heading on a fresh connection; the second after the empty
        # record of the first result, on the same open line state.
        self.assertTrue(printed.startswith(b"\r\n" + heading))
        self.assertEqual(printed.count(b"\r\n\r\n\r\n" + heading), 1)
        self.assertEqual(result.stdout.count(PAPER_MESSAGE + CR_LF + PAUSE_MESSAGE), 2)
        self.assertTrue(printed.endswith(CR_LF + FORM_FEED + CR_LF))
        self.assertEqual(printed.count(FORM_FEED), 1)


class FormFeedRecord(unittest.TestCase):
    def test_a_screen_table_ends_with_the_form_feed_and_the_close(self):
        result = run(SCREEN_TABLE + "\n" + LEAVE)
        # The close ended the line: the pause writes nothing before its message.
        self.assertIn(FORM_FEED + CR_LF + PAUSE_MESSAGE + CR_LF, result.stdout)

    @linux_only("pseudo-terminals; tests/windows/console_test.py shows Wine's console")
    def test_a_terminal_gets_no_form_feed_byte(self):
        terminal = Terminal(env={"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        prompts = ("（1 ･･ 印字する 2 ･･ 印字しない）:", " 番号(1 ･･･ 3)を選択して下さい。",
                   " 番号(1 -- 3)を選択して下さい。", " 地上高 H(m) を入力(整数 200 m まで): ")
        for prompt, line in zip(prompts, ("2", "1", "1", "1")):
            terminal.read_until(prompt.encode("utf-8"))
            terminal.type(line)
        terminal.read_until(PAUSE_MESSAGE + CR_LF)
        terminal.kill()
        self.assertIn(b"\r\n\x08 \r" + CR_LF + PAUSE_MESSAGE, terminal.output)
        self.assertNotIn(b"\x0c", terminal.output)


class PausePrompt(unittest.TestCase):
    def test_short_and_blank_lines_continue_at_once(self):
        for line in ("", " \t ", "x", "x  \t"):
            with self.subTest(line=line):
                spy = InterpreterSpy(scratch_dir(self))
                result = run(SCREEN_TABLE + line + "\n" + LEAVE, env=spy.env)
                self.assertEqual(result.status, 0)
                self.assertEqual(spy.recorded(), b"")

    def test_a_command_runs_and_the_program_goes_on(self):
        made = os.path.join(scratch_dir(self), "made_at_the_pause")
        result = run(SCREEN_TABLE + make_empty_file(made) + "   \n" + LEAVE)
        self.assertEqual(result.status, 0)
        self.assertTrue(os.path.exists(made))
        self.assertTrue(result.stdout.endswith(b"Stop - Program terminated.\r\n\r\n"))

    def test_comspec_is_run_with_slash_c_and_the_line_without_trailing_blanks(self):
        spy = InterpreterSpy(scratch_dir(self))
        result = run(SCREEN_TABLE + "ab  \t\n" + LEAVE, env=spy.env)
        self.assertEqual(result.status, 0)
        self.assertEqual(spy.recorded(), spy.entry("ab"))

    def test_a_missing_comspec_falls_back_to_the_systems_interpreter(self):
        directory = scratch_dir(self)
        missing = os.path.join(directory, "no-such-interpreter")
        made = os.path.join(directory, "by_the_system")
        result = run(SCREEN_TABLE + make_empty_file(made) + "\n" + LEAVE, env={"COMSPEC": missing})
        self.assertEqual(result.status, 0)
        self.assertTrue(os.path.exists(made))

    @linux_only("command.com along PATH comes before /bin/sh; Windows takes cmd.exe of its system directory")
    def test_a_missing_comspec_falls_back_to_command_com_before_the_shell(self):
        directory = scratch_dir(self)
        missing = os.path.join(directory, "no-such-interpreter")
        bin_dir = os.path.join(directory, "bin")
        os.mkdir(bin_dir)
        write_script(os.path.join(bin_dir, "command.com"), f"printf '%s|' \"$@\" > '{directory}/dos'\n")
        path = bin_dir + os.pathsep + os.environ["PATH"]
        result = run(SCREEN_TABLE + "dir\n" + LEAVE, cwd=directory, env={"COMSPEC": missing, "PATH": path})
        self.assertEqual(result.status, 0)
        self.assertEqual(read(os.path.join(directory, "dos")), b"/c|dir|")

    def test_a_command_longer_than_128_bytes_is_not_run(self):
        # Cut at 128 bytes, "rm -r" of a long path removes another one.
        spy = InterpreterSpy(scratch_dir(self))
        result = run(SCREEN_TABLE + "a" * 128 + "3" * 72 + "\n" + LEAVE, env=spy.env)
        self.assertEqual(result.status, 0)
        self.assertEqual(result.stderr, b"windload: pause: a command longer than 128 bytes is not run\r\n")
        self.assertEqual(spy.recorded(), b"")
        self.assertTrue(result.stdout.endswith(STOP_AFTER_PROMPT))

    def test_blanks_past_128_bytes_leave_the_command_as_it_is(self):
        for line_end in ("\n", "\r\n"):
            with self.subTest(line_end=line_end):
                spy = InterpreterSpy(scratch_dir(self))
                result = run(SCREEN_TABLE + "a" * 128 + " \t " * 20 + line_end + LEAVE, env=spy.env)
                self.assertEqual(result.status, 0)
                self.assertEqual(result.stderr, b"")
                self.assertEqual(spy.recorded(), spy.entry("a" * 128))

    def test_end_of_input_at_the_pause_names_the_last_statement(self):
        # After a screen table the last statement was the close of unit 0;
        # after the paper message, a write.
        # The end of the run then ends the console's line if a record left it open.
        for answers, label, ending in ((SCREEN_TABLE, b"CLOSE", CR_LF),
                                       ("1\n1\n2\n5\n", b"WRITE", CR_LF + CR_LF)):
            with self.subTest(label=label):
                result = run(answers)
                self.assertEqual(result.status, 1)
                self.assertEqual(result.stderr,
                                 b"\r\nrun-time error F6501: " + label + b"(CON)\r\n- end of input\r\n")
                self.assertTrue(result.stdout.endswith(PAUSE_MESSAGE + ending))

    @linux_only("POSIX signals; tests/windows/console_test.py types Ctrl-C at the pause's command")
    def test_an_interrupt_while_the_command_runs_ends_the_command_and_the_dialogue_goes_on(self):
        for number in (signal.SIGINT, signal.SIGQUIT):
            with self.subTest(signal=number.name):
                directory = scratch_dir(self)
                slow = write_script(os.path.join(directory, "slow"),
                                    f"echo started > {directory}/started\nsleep 10\necho finished > {directory}/finished\n")
                # As a Ctrl-C reaches the terminal's foreground group: the
                # program and the command it waits for.
                program = Running(env={"COMSPEC": slow}, new_session=True)
                program.answer(SCREEN_TABLE + "slow\n")
                deadline = time.monotonic() + 10
                while not os.path.exists(os.path.join(directory, "started")) and time.monotonic() < deadline:
                    time.sleep(0.01)
                os.killpg(program.process.pid, number)
                program.answer(LEAVE)
                status, stderr = program.finish()
                self.assertEqual((status, stderr), (0, b""))
                self.assertFalse(os.path.exists(os.path.join(directory, "finished")))


if __name__ == "__main__":
    unittest.main()
