"""Runs the built windload binary for the end-to-end tests.

Texts are written here in UTF-8 and compared as the code page 932 bytes the
program writes: sj("計算") gives those bytes.
"""

import os
import pty
import select
import subprocess
import tempfile
import termios
import time
import traceback

BINARY = os.environ.get("WINDLOAD_BIN", os.path.join(os.path.dirname(__file__), "..", "..", "build", "windload"))

CR_LF = b"\r\n"


def sj(text):
    """The code page 932 bytes of a text."""
    return text.encode("cp932")


class Result:
    def __init__(self, stdout, stderr, status):
        self.stdout = stdout
        self.stderr = stderr
        self.status = status


def program_environment(env=None):
    """The environment of a run: this one without WINDLOAD_PRINTER and COMSPEC,
    then `env` added; a value of None removes the variable."""
    environment = dict(os.environ)
    environment.pop("WINDLOAD_PRINTER", None)
    environment.pop("COMSPEC", None)
    for key, value in (env or {}).items():
        if value is None:
            environment.pop(key, None)
        else:
            environment[key] = value
    return environment


def run(answers, env=None, cwd=None, timeout=20, stdout=None, binary=None):
    """Runs windload (or `binary`) with `answers` (bytes, or a str encoded as
    code page 932) on a pipe as its standard input. `env` adds to the
    environment; a value of None removes the variable. WINDLOAD_PRINTER is
    left unset unless given, and the run takes place in a fresh temporary
    directory unless `cwd` is given."""
    if isinstance(answers, str):
        answers = sj(answers)
    environment = program_environment(env)
    with tempfile.TemporaryDirectory() as scratch:
        completed = subprocess.run(
            [os.path.abspath(binary or BINARY)],
            input=answers,
            stdout=subprocess.PIPE if stdout is None else stdout,
            stderr=subprocess.PIPE,
            env=environment,
            cwd=cwd or scratch,
            timeout=timeout,
        )
    return Result(completed.stdout, completed.stderr, completed.returncode)


class Terminal:
    """windload on a pseudo-terminal: both standard streams are the terminal,
    so reads and writes share one line state. The terminal echoes what is typed;
    its output is left untranslated (no LF to CR LF), so that `output` holds
    exactly the bytes the program wrote, with the echo among them."""

    def __init__(self, env=None, cwd=None):
        environment = program_environment(env)
        self._scratch = tempfile.TemporaryDirectory()
        binary = os.path.abspath(BINARY)  # before the child changes directory
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            try:
                os.chdir(cwd or self._scratch.name)
                attributes = termios.tcgetattr(0)
                attributes[1] &= ~termios.ONLCR
                termios.tcsetattr(0, termios.TCSANOW, attributes)
                os.execve(binary, [binary], environment)
            except BaseException:
                traceback.print_exc()  # onto the terminal, where the test shows it
            os._exit(127)  # the child must never go on running the tests
        self.output = b""
        self._mark = 0

    def _read_more(self, deadline, waiting_for):
        """Adds what the program wrote next to `output`; False once it ended."""
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise TimeoutError(f"waited for {waiting_for}; screen so far: {self.output[-300:]!r}")
        ready, _, _ = select.select([self.fd], [], [], remaining)
        if not ready:
            return True
        try:
            chunk = os.read(self.fd, 4096)
        except OSError:  # EIO: the terminal's other side has closed
            chunk = b""
        self.output += chunk
        return bool(chunk)

    def read_until(self, marker, timeout=10):
        """Reads the screen output until `marker` (bytes) appears after the
        last marker found; returns the output so far."""
        deadline = time.monotonic() + timeout
        while (found := self.output.find(marker, self._mark)) < 0:
            if not self._read_more(deadline, repr(marker)):
                raise EOFError(f"program ended; screen so far: {self.output[-300:]!r}")
        self._mark = found + len(marker)
        return self.output

    def type(self, line):
        """Types one line and its Enter."""
        if isinstance(line, str):
            line = line.encode("ascii")
        os.write(self.fd, line + b"\r")

    def type_end_of_input(self):
        """Ctrl-D at the start of a line: the read returns nothing."""
        os.write(self.fd, b"\x04")

    def kill(self):
        os.kill(self.pid, 9)
        self.finish()

    def finish(self, timeout=10):
        """Reads to the end of the run; returns the exit status."""
        deadline = time.monotonic() + timeout
        while self._read_more(deadline, "the end of the run"):
            pass
        _, status = os.waitpid(self.pid, 0)
        self._scratch.cleanup()
        return os.waitstatus_to_exitcode(status)


class Running:
    """windload on pipes, answered step by step: a test can wait for a screen
    before it answers or signals the program. `preexec` runs in the child
    before the program starts (to ignore a signal there, say)."""

    def __init__(self, env=None, cwd=None, preexec=None, new_session=False):
        environment = program_environment(env)
        self._scratch = tempfile.TemporaryDirectory()
        self.process = subprocess.Popen([os.path.abspath(BINARY)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, env=environment, cwd=cwd or self._scratch.name,
                                        preexec_fn=preexec, start_new_session=new_session)
        self.output = b""

    def answer(self, answers):
        self.process.stdin.write(sj(answers) if isinstance(answers, str) else answers)
        self.process.stdin.flush()

    def read_until(self, marker, count=1, timeout=10):
        """Reads the standard output until `marker` has appeared `count` times."""
        deadline = time.monotonic() + timeout
        while self.output.count(marker) < count:
            remaining = deadline - time.monotonic()
            ready, _, _ = select.select([self.process.stdout], [], [], max(remaining, 0))
            if not ready:
                raise TimeoutError(f"waited for {marker!r}; output so far: {self.output[-300:]!r}")
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                raise EOFError(f"program ended; output so far: {self.output[-300:]!r}")
            self.output += chunk

    def finish(self, timeout=20):
        """Closes the input and waits for the end; returns (status, stderr)."""
        rest, stderr = self.process.communicate(timeout=timeout)
        self.output += rest
        self._scratch.cleanup()
        return self.process.returncode, stderr
