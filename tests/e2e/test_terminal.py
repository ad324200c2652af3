"""The console on a pseudo-terminal: one channel whose line state reads and
writes share, and the byte stream rendered for the terminal (UTF-8 text, the
cursor homed after a screen clear, no form-feed byte)."""

import unittest

from console_model import Channel
from test_program_driver import (
    CLOSING_MENU,
    CLOSING_PROMPT,
    INPUT_ERROR,
    MAIN_MENU,
    MAIN_PROMPT,
    PRINT_PROMPT,
    PRINT_QUESTION,
    WIND_PRESSURE_MENU,
    WIND_PRESSURE_PROMPT,
    banner,
)
from windload_run import Terminal, sj

UTF8 = {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


def render(stream):
    """What a UTF-8 terminal receives for a code page 932 byte stream."""
    screen = stream.replace(b"\x0c", b"").replace(b"\x1b[2J", b"\x1b[2J\x1b[H")
    return screen.decode("cp932").encode("utf-8")


class TerminalConsole(unittest.TestCase):
    def answer(self, terminal, console, prompt, line, ok=True):
        """Waits for the prompt and types `line`; the model takes the echo."""
        terminal.read_until(render(sj(prompt)))
        terminal.type(line)
        console.read(ok=ok, echo=line.encode() + b"\n")

    def print_question(self, console):
        console.plain().plain(PRINT_QUESTION).prompt(PRINT_PROMPT)

    def leave_to_the_stop(self, terminal, console):
        """From the main-menu prompt: entry 1, left at once, and the stop."""
        console.prompt(MAIN_PROMPT)
        self.answer(terminal, console, MAIN_PROMPT, "1")
        console.records(WIND_PRESSURE_MENU).prompt(WIND_PRESSURE_PROMPT)
        self.answer(terminal, console, WIND_PRESSURE_PROMPT, "3")
        console.clear().records(CLOSING_MENU).prompt(CLOSING_PROMPT)
        self.answer(terminal, console, CLOSING_PROMPT, "2")
        console.stop()

    def test_the_banner_renders_in_utf8_with_the_cursor_homed(self):
        terminal = Terminal(env=UTF8)
        terminal.read_until(render(sj(PRINT_PROMPT)))
        self.assertTrue(terminal.output.startswith(b"\x1b[2J\x1b[H\r\n\r\n " + b"*" * 38 + b"\r\n"))
        self.assertIn("*   建築物の風圧力・風力係数の計算   *".encode("utf-8"), terminal.output)
        terminal.kill()

    def test_a_whole_run_shares_one_line_state(self):
        terminal = Terminal(env=UTF8)
        console = Channel(one_terminal=True)
        banner(console)
        self.print_question(console)
        # A rejected read: the echo ended the line, so the message stands after
        # an empty line; the question is asked again from its empty line.
        self.answer(terminal, console, PRINT_PROMPT, "x", ok=False)
        console.plain(INPUT_ERROR)
        self.print_question(console)
        # The answer is typed on the prompt's line; after it, the box's "0"
        # record needs one line end only.
        self.answer(terminal, console, PRINT_PROMPT, "2")
        console.records(MAIN_MENU).prompt(MAIN_PROMPT)
        # 4 converts: the read succeeded, and the message follows the echo directly.
        self.answer(terminal, console, MAIN_PROMPT, "4")
        console.plain(INPUT_ERROR)
        self.leave_to_the_stop(terminal, console)
        self.assertEqual(terminal.finish(), 0)
        self.assertEqual(terminal.output, render(console.out))
        self.assertIn(render(sj(PRINT_PROMPT)) + b"2\n\r\n " + b"*" * 27, terminal.output)
        self.assertTrue(terminal.output.endswith(b"2\nStop - Program terminated.\r\n"))

    def test_end_of_input_on_a_terminal_is_a_rejected_read_each_time(self):
        terminal = Terminal(env=UTF8)
        console = Channel(one_terminal=True)
        banner(console)
        self.print_question(console)
        for _ in range(3):
            terminal.read_until(render(sj(PRINT_PROMPT)))
            terminal.type_end_of_input()
            console.read(ok=False)
            console.plain(INPUT_ERROR)
            self.print_question(console)
        self.answer(terminal, console, PRINT_PROMPT, "2")
        console.records(MAIN_MENU)
        self.leave_to_the_stop(terminal, console)
        self.assertEqual(terminal.finish(), 0)
        self.assertEqual(terminal.output, render(console.out))

    def test_a_typed_line_too_long_for_the_buffer_is_rejected_whole(self):
        for length in (132, 200):
            with self.subTest(length=length):
                terminal = Terminal(env=UTF8)
                console = Channel(one_terminal=True)
                banner(console)
                self.print_question(console)
                # 132 bytes without their line end fill the buffer: error 6407.
                self.answer(terminal, console, PRINT_PROMPT, "1" * length, ok=False)
                console.plain(INPUT_ERROR)
                self.print_question(console)
                self.answer(terminal, console, PRINT_PROMPT, "2")
                console.records(MAIN_MENU)
                self.leave_to_the_stop(terminal, console)
                self.assertEqual(terminal.finish(), 0)
                self.assertEqual(terminal.output, render(console.out))

    def test_the_c_locale_is_taken_as_utf8(self):
        terminal = Terminal(env={"LANG": "C", "LC_ALL": "C"})
        terminal.read_until(render(sj(PRINT_PROMPT)))
        self.assertIn("建築物の風圧力".encode("utf-8"), terminal.output)
        terminal.kill()


if __name__ == "__main__":
    unittest.main()
