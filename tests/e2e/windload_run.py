"""Runs the built windload program for the end-to-end tests.

Texts are written here in UTF-8 and compared as the code page 932 bytes the
program writes: sj("計算") gives those bytes.

The program is WINDLOAD_BIN (default: the Linux build's), or the command line
WINDLOAD_COMMAND when the build needs one to start it, such as Wine with
windload.exe; WINDLOAD_SYSTEM=windows says that the build is for Windows.
Both builds go through the same cases, and must write the same bytes; a case
that only one system has is marked with linux_only or windows_only and its
reason, and shows as skipped on the other.
"""

import os
import pty
import select
import shlex
import subprocess
import tempfile
import termios
import time
import traceback
import unittest

BINARY = os.path.abspath(
    os.environ.get("WINDLOAD_BIN", os.path.join(os.path.dirname(__file__), "..", "..", "build", "windload")))
PROGRAM = shlex.split(os.environ["WINDLOAD_COMMAND"]) if os.environ.get("WINDLOAD_COMMAND") else [BINARY]
ON_WINDOWS = os.environ.get("WINDLOAD_SYSTEM", "posix") == "windows"


# How a case of the other system alone begins its reason, on this system.
OTHER_SYSTEM_ONLY = "Windows only: " if not ON_WINDOWS else "Linux only: "


def linux_only(reason):
    """A case that the build for Windows does not share, and why."""
    return unittest.skipIf(ON_WINDOWS, "Linux only: " + reason)


def windows_only(reason):
    """A case of the build for Windows alone, and why."""
    return unittest.skipUnless(ON_WINDOWS, "Windows only: " + reason)


def per_system(linux, windows):
    """What a case expects where the systems differ by design: the system's
    own error texts (Wine's, under Wine), file names, line ends."""
    return windows if ON_WINDOWS else linux


# The printer file when WINDLOAD_PRINTER is unset or empty: on Windows PRN.TXT
# would name the printer device.
DEFAULT_PRINTER_FILE = per_system("PRN.TXT", "WINDLOAD.PRN")

# The commands that the cases give the pause and a |COMMAND printer, in the
# language of the system's interpreter: /bin/sh's on Linux, cmd.exe's on
# Windows, with the build's command tool for what cmd.exe cannot do.
COMMAND_TOOL = os.environ.get("WINDLOAD_COMMAND_TOOL", "")
LINE_END = per_system(b"\n", b"\r\n")  # after a line that echo writes


def system_path(path):
    """`path` as the program's system names it: under Wine, / is drive Z:."""
    return "Z:" + path.replace("/", "\\") if ON_WINDOWS else path


def quoted(path):
    return f'"{system_path(path)}"' if ON_WINDOWS else shlex.quote(path)


def tool(arguments):
    return f'"{system_path(COMMAND_TOOL)}" {arguments}'


def one_after_another(*commands):
    return per_system("; ", " & ").join(commands)


def copy_job(path, append=False):
    """A print command that copies its whole job to the file `path`."""
    redirect = ">>" if append else ">"
    return f"{per_system('cat', tool('cat'))} {redirect} {quoted(path)}"


def first_bytes_of_job(count, path):
    """A print command that reads the first `count` bytes of its job into
    `path`, then ends without the rest."""
    return f"{per_system(f'head -c {count}', tool(f'head {count}'))} > {quoted(path)}"


def read_job_and_exit(status):
    """A print command that reads its job to the end, then exits with `status`."""
    return one_after_another(per_system("cat >/dev/null", f"{tool('cat')} > NUL"), f"exit {status}")


def make_empty_file(path):
    return per_system(f": > {quoted(path)}", f"type NUL > {quoted(path)}")


def copy_or_make_empty(source, target):
    """A command that copies `source` to `target`, or makes `target` empty
    when there is no `source`."""
    return per_system(f"cp {quoted(source)} {quoted(target)} 2>/dev/null || : > {quoted(target)}",
                      f"copy /b {quoted(source)} {quoted(target)} > NUL 2>&1 || type NUL > {quoted(target)}")


class InterpreterSpy:
    """A command interpreter for COMSPEC that records how it was started, one
    entry per start, in the file `record`: on Linux a script that writes its
    arguments, each followed by "|"; on Windows the command tool, which writes
    its command line after its own name and a line end."""

    def __init__(self, directory):
        self.record = os.path.join(directory, "ran")
        if ON_WINDOWS:
            self.env = {"COMSPEC": system_path(COMMAND_TOOL), "COMMAND_TOOL_RECORD": system_path(self.record)}
        else:
            script = os.path.join(directory, "spy")
            with open(script, "w") as spy:
                spy.write(f"#!/bin/sh\nprintf '%s|' \"$@\" >> {shlex.quote(self.record)}\n")
            os.chmod(script, 0o755)
            self.env = {"COMSPEC": script}

    @staticmethod
    def entry(line):
        """What one start to run `line` records: "$COMSPEC /c LINE" on Linux,
        '"%COMSPEC%" /s /c "LINE"' on Windows."""
        return per_system(f"/c|{line}|", f'/s /c "{line}"\n').encode()

    def recorded(self):
        if not os.path.exists(self.record):
            return b""
        with open(self.record, "rb") as record:
            return record.read()

CR_LF = b"\r\n"


def sj(text):
    """The code page 932 bytes of a text."""
    return text.encode("cp932")


class Result:
    def __init__(self, stdout, stderr, status):
        self.stdout = stdout
        self.stderr = stderr
        self.status = status


# No run of the program in a test reaches the machine's printers, whatever the
# machine has set up: CUPS is asked at a socket where nothing listens (a case
# that prints through CUPS names its own server), LPDEST and PRINTER are
# removed, and HOME and CUPS_SERVERROOT are this test process's scratch
# directory, so that no lpoptions or client.conf of the machine's or the
# user's counts. The directory goes when the process ends.
SCRATCH = tempfile.TemporaryDirectory(prefix="windload-tests-")
NO_CUPS_SERVER = os.path.join(SCRATCH.name, "no-cupsd.sock")


def program_environment(env=None):
    """The environment of a run: this one without WINDLOAD_PRINTER, COMSPEC
    and CUPS's own settings, kept from the machine's printers, then `env`
    added; a value of None removes the variable."""
    environment = dict(os.environ)
    for name in ("WINDLOAD_PRINTER", "COMSPEC", "LPDEST", "PRINTER"):
        environment.pop(name, None)
    environment.update(CUPS_SERVER=NO_CUPS_SERVER, HOME=SCRATCH.name, CUPS_SERVERROOT=SCRATCH.name)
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
            [os.path.abspath(binary)] if binary else PROGRAM,
            input=answers,
            stdout=subprocess.PIPE if stdout is None else stdout,
            stderr=subprocess.PIPE,
            env=environment,
            cwd=cwd or scratch,
            timeout=timeout,
        )
    return Result(completed.stdout, completed.stderr, completed.returncode)


def run_printing(answers, printer=True, **options):
    """Runs windload as run() does, with WINDLOAD_PRINTER naming a file in a
    scratch directory when `printer` is true. Returns the result and the bytes
    the printer received (none without a printer, or when no job was made)."""
    if not printer:
        return run(answers, **options), b""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "printer")
        result = run(answers, env={**options.pop("env", {}), "WINDLOAD_PRINTER": path}, **options)
        if not os.path.exists(path):
            return result, b""
        with open(path, "rb") as file:
            return result, file.read()


class Terminal:
    """windload on a pseudo-terminal: both standard streams are the terminal,
    so reads and writes share one line state. The terminal echoes what is typed;
    its output is left untranslated (no LF to CR LF), so that `output` holds
    exactly the bytes the program wrote, with the echo among them. `binary`
    runs another copy of the program."""

    def __init__(self, env=None, cwd=None, binary=None):
        environment = program_environment(env)
        self._scratch = tempfile.TemporaryDirectory()
        binary = os.path.abspath(binary or BINARY)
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
        self.process = subprocess.Popen(PROGRAM, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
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
