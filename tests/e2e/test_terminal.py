"""The console on a pseudo-terminal: one channel whose line state reads and
writes share, and the byte stream rendered for the terminal (UTF-8 text, the
cursor homed after a screen clear, no form-feed byte).

On one terminal a read starts on the prompt's line and the terminal's echo
of the typed line ends it; a successful read leaves a line start, so the
next " " record writes no line end and a "0" record one. A rejected read
leaves the line open, so the input error message comes after a line end."""

import os
import signal
import subprocess
import tempfile
import time
import unittest

from screens import (
    BANNER_AFTER_CLEAR,
    CLOSING_MENU,
    CLOSING_PROMPT,
    INPUT_ERROR,
    MAIN_MENU,
    MAIN_PROMPT,
    PRINT_QUESTION,
    SUBMENU,
    SUBMENU_PROMPT,
)
from windload_run import BINARY, Terminal, linux_only, program_environment, sj

UTF8 = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
TERMINAL_CLEAR = b"\x1b[2J\x1b[H"  # the screen clear, with the cursor homed after it
END_OF_INPUT = None  # Ctrl-D typed in place of a line
PRINT_PROMPT = sj("\r\n（1 ･･ 印字する 2 ･･ 印字しない）:")

# The screens after an answer that was read: its echo has ended the line.
MAIN_MENU_AT_LINE_START = b"\r\n" + MAIN_MENU
SUBMENU_AT_LINE_START = b"\r\n" + SUBMENU
CLOSING_SCREEN_AT_LINE_START = TERMINAL_CLEAR + b"\r\n\r\n" + CLOSING_MENU
INPUT_ERROR_AT_LINE_START = sj(" 入力エラーです。")

# From the main-menu prompt: entry 1, left at once, and the stop, each answer
# with its echo.
LEAVE_FROM_MAIN_PROMPT = (
    b"1\n" + SUBMENU_AT_LINE_START
    + b"3\n" + CLOSING_SCREEN_AT_LINE_START
    + b"2\n" + b"Stop - Program terminated.\r\n"
)
LEAVE_ANSWERS = ((MAIN_PROMPT, "1"), (SUBMENU_PROMPT, "3"), (CLOSING_PROMPT, "2"))


def on_utf8_terminal(stream):
    """Literal code page 932 bytes as a UTF-8 terminal gets them: the same text in UTF-8."""
    return stream.decode("cp932").encode("utf-8")


def answer(terminal, answers):
    """Waits for each prompt in turn and types its line (or Ctrl-D)."""
    for prompt, line in answers:
        terminal.read_until(on_utf8_terminal(prompt))
        if line is END_OF_INPUT:
            terminal.type_end_of_input()
        else:
            terminal.type(line)


@linux_only("pseudo-terminals; tests/windows/console_test.py shows Wine's console")
class TerminalConsole(unittest.TestCase):
    def test_the_banner_renders_in_utf8_with_the_cursor_homed(self):
        terminal = Terminal(env=UTF8)
        terminal.read_until(on_utf8_terminal(PRINT_PROMPT))
        terminal.kill()
        self.assertTrue(
            terminal.output.startswith(TERMINAL_CLEAR + on_utf8_terminal(BANNER_AFTER_CLEAR + PRINT_QUESTION)))
        self.assertIn("*   建築物の風圧力・風力係数の計算   *".encode("utf-8"), terminal.output)

    def test_a_whole_run_shares_one_line_state(self):
        terminal = Terminal(env=UTF8)
        answer(terminal, ((PRINT_PROMPT, "x"), (PRINT_PROMPT, "2"), (MAIN_PROMPT, "4")) + LEAVE_ANSWERS)
        self.assertEqual(terminal.finish(), 0)
        self.assertEqual(
            terminal.output,
            on_utf8_terminal(
                TERMINAL_CLEAR + BANNER_AFTER_CLEAR + PRINT_QUESTION
                # Rejected: the message after an empty line, the question again
                # from its empty line.
                + b"x\n" + INPUT_ERROR + PRINT_QUESTION
                # After the answer on the prompt's line, the box's "0" record
                # needs one line end only.
                + b"2\n" + MAIN_MENU_AT_LINE_START
                # 4 converts: the read succeeded, and the message follows the echo directly.
                + b"4\n" + INPUT_ERROR_AT_LINE_START + MAIN_PROMPT
                + LEAVE_FROM_MAIN_PROMPT
            ),
        )
        self.assertIn(on_utf8_terminal(PRINT_PROMPT) + b"2\n\r\n " + b"*" * 27, terminal.output)
        self.assertTrue(terminal.output.endswith(b"2\nStop - Program terminated.\r\n"))

    def test_end_of_input_on_a_terminal_is_a_rejected_read_each_time(self):
        terminal = Terminal(env=UTF8)
        answer(terminal, ((PRINT_PROMPT, END_OF_INPUT),) * 3 + ((PRINT_PROMPT, "2"),) + LEAVE_ANSWERS)
        self.assertEqual(terminal.finish(), 0)
        # Ctrl-D is not echoed: the message follows the prompt's open line.
        self.assertEqual(
            terminal.output,
            on_utf8_terminal(
                TERMINAL_CLEAR + BANNER_AFTER_CLEAR + PRINT_QUESTION
                + (INPUT_ERROR + PRINT_QUESTION) * 3
                + b"2\n" + MAIN_MENU_AT_LINE_START
                + LEAVE_FROM_MAIN_PROMPT
            ),
        )

    def test_a_typed_line_too_long_for_the_buffer_is_rejected_whole(self):
        for length in (132, 200):
            with self.subTest(length=length):
                terminal = Terminal(env=UTF8)
                # 132 bytes without their line end fill the buffer: error 6407.
                answer(terminal, ((PRINT_PROMPT, "1" * length), (PRINT_PROMPT, "2")) + LEAVE_ANSWERS)
                self.assertEqual(terminal.finish(), 0)
                self.assertEqual(
                    terminal.output,
                    on_utf8_terminal(
                        TERMINAL_CLEAR + BANNER_AFTER_CLEAR + PRINT_QUESTION
                        + b"1" * length + b"\n" + INPUT_ERROR + PRINT_QUESTION
                        + b"2\n" + MAIN_MENU_AT_LINE_START
                        + LEAVE_FROM_MAIN_PROMPT
                    ),
                )

    def test_the_c_locale_is_taken_as_utf8(self):
        terminal = Terminal(env={"LANG": "C", "LC_ALL": "C"})
        terminal.read_until(on_utf8_terminal(PRINT_PROMPT))
        terminal.kill()
        self.assertIn("建築物の風圧力".encode("utf-8"), terminal.output)


@linux_only("pseudo-terminals that hang up")
class HungUpTerminal(unittest.TestCase):
    def test_a_terminal_that_has_hung_up_fails_its_reads_and_the_run_ends(self):
        # The terminal is the standard input only, and not the controlling
        # terminal, so no SIGHUP ends the program: its reads fail instead.
        master, slave = os.openpty()
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            program = subprocess.Popen([os.path.abspath(BINARY)], stdin=slave, stdout=out, stderr=err,
                                       env=program_environment(), start_new_session=True)
            os.close(slave)
            # The program has started on the terminal once its question is out.
            deadline = time.monotonic() + 10
            while os.fstat(out.fileno()).st_size == 0 and time.monotonic() < deadline:
                time.sleep(0.01)
            os.close(master)
            status = program.wait(timeout=10)
            out.seek(0)
            err.seek(0)
            console, report = out.read(), err.read()
        self.assertEqual(report, b"\r\nrun-time error F6500: READ(CON)\r\n- read failed\r\n")
        self.assertEqual(status, 1)
        # The first failed read is a rejected one: the question once more.
        self.assertEqual(console.count(PRINT_PROMPT), 2)


@linux_only("pseudo-terminals; tests/windows/console_test.py shows Wine's console")
class PauseOnATerminal(unittest.TestCase):
    def test_a_typed_command_longer_than_128_bytes_is_not_run_and_its_rest_is_dropped(self):
        with tempfile.TemporaryDirectory() as directory:
            spy = os.path.join(directory, "spy")
            with open(spy, "w") as script:
                script.write(f"#!/bin/sh\ntouch '{directory}/ran'\n")
            os.chmod(spy, 0o755)
            terminal = Terminal(env={**UTF8, "COMSPEC": spy})
            answer(terminal, ((PRINT_PROMPT, "2"), (MAIN_PROMPT, "1"), (SUBMENU_PROMPT, "1"),
                              (sj("200 m まで): "), "1")))
            terminal.read_until(b"Pause - Please enter a blank line (to continue) or a DOS command.\r\n")
            terminal.type("echo " + "x" * 195)
            notice = b"windload: pause: a command longer than 128 bytes is not run\r\n"
            after_notice = len(terminal.read_until(notice))
            answer(terminal, ((SUBMENU_PROMPT, "3"), (CLOSING_PROMPT, "2")))
            self.assertEqual(terminal.finish(), 0)
            self.assertFalse(os.path.exists(os.path.join(directory, "ran")))
            # The rest of the line was no answer: the submenu's came next.
            self.assertNotIn(on_utf8_terminal(INPUT_ERROR), terminal.output[after_notice:])


if __name__ == "__main__":
    unittest.main()
