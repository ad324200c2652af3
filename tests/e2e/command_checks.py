"""What every command of windload (pressure, building) answers alike: its
usage errors, --help and --version, and a failed write."""
import os
import subprocess

from windload_run import BINARY, PROGRAM, program_environment


def command(name, *arguments):
    """One run of `windload NAME ARGUMENTS...`, its input empty."""
    return subprocess.run([*PROGRAM, name, *arguments], capture_output=True, stdin=subprocess.DEVNULL,
                          env=program_environment())


class CommandChecks:
    """Mixed into a TestCase; NAME is the command's name."""
    NAME = ""

    def check_usage_errors(self, cases):
        """Each (arguments, part of the message): one line on the standard
        error, exit status 2, nothing on the standard output."""
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                result = command(self.NAME, *arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertRegex(result.stderr.decode("ascii"), rf"^windload {self.NAME}: [^\n]+\n\Z")
                self.assertIn(message, result.stderr.decode("ascii"))

    def check_help_and_version(self):
        usage = command(self.NAME, "--help")
        self.assertEqual((usage.returncode, usage.stderr), (0, b""))
        self.assertTrue(usage.stdout.startswith(f"Usage: windload {self.NAME} ".encode()))
        version = command(self.NAME, "--version")
        program_version = subprocess.run([*PROGRAM, "--version"], capture_output=True, env=program_environment())
        self.assertEqual((version.returncode, version.stdout), (0, program_version.stdout))
        program_usage = subprocess.run([*PROGRAM, "--help"], capture_output=True, env=program_environment())
        self.assertIn(f"windload {self.NAME}".encode(), program_usage.stdout)

    def check_write_errors(self, cases):
        """Each (shell command with "$0" for the program, the system's message):
        exit status 1 and the one line of the write error."""
        for shell_command, error in cases:
            with self.subTest(command=shell_command):
                result = subprocess.run(["/bin/sh", "-c", shell_command, os.path.abspath(BINARY)],
                                        capture_output=True, env=program_environment())
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, f"windload: write error: {error}\n".encode())
