"""The tools from outside the project that some end-to-end tests read their
results back with. A test, or its class, that needs one is marked
@needs(TOOL): ctest runs the tests of a module that need a tool as an entry
of their own, named for the tool, and reports that entry skipped, with what is
missing, where the tool is not there (run_part.py)."""

import os
import shutil
import subprocess
import sys


class Tool:
    def __init__(self, name, role, what_is_missing):
        self.name = name
        self.role = role  # the role of scripts/install-build-deps.sh that installs it
        self.what_is_missing = what_is_missing  # a description, or None when all is there


def commands(package, *names):
    """A tool made of commands on PATH, which `package` installs."""
    def what_is_missing():
        missing = [name for name in names if not shutil.which(name)]
        if missing:
            return f"{', '.join(missing)} not found on PATH (Debian package {package})"
        return None
    return what_is_missing


# Where Debian installs the CUPS daemon and its administration commands, which
# a user's PATH may lack.
SYSTEM_COMMANDS = ("/usr/sbin", "/sbin")


def system_command(name):
    """The path of the command `name`, on PATH or among the system's commands;
    None when there is none."""
    return shutil.which(name, path=os.pathsep.join([os.environ.get("PATH", ""), *SYSTEM_COMMANDS]))


def cups_commands():
    missing = [name for name in ("cupsd", "lpadmin", "cupsreject", "lpstat") if not system_command(name)]
    missing += [name for name in ("lp",) if not shutil.which(name)]
    if missing:
        return f"{', '.join(missing)} not found (Debian packages cups-daemon and cups-client)"
    return None


def german_messages():
    """The C library's messages in a German locale: without the locale, or
    without its translations (libc-l10n), an English message would pass the
    test for the wrong reason."""
    probe = subprocess.run(
        [sys.executable, "-c", "import locale, os; locale.setlocale(locale.LC_ALL, ''); print(os.strerror(2))"],
        capture_output=True, text=True, timeout=20,
        env={**os.environ, "LC_ALL": "de_DE.UTF-8", "LANGUAGE": "de"})
    if probe.returncode != 0 or probe.stdout.strip() == os.strerror(2):
        return ("no German locale with German messages (localedef -i de_DE -f UTF-8 de_DE.UTF-8, "
                "Debian packages locales and libc-l10n)")
    return None


POPPLER = Tool("poppler-utils", "test", commands("poppler-utils", "pdftotext", "pdfinfo", "pdffonts"))
QPDF = Tool("qpdf", "test", commands("qpdf", "qpdf"))
MANDOC = Tool("mandoc", "test", commands("mandoc", "mandoc"))
GROFF = Tool("groff", "test", commands("groff-base", "groff"))
GERMAN_LOCALE = Tool("german-locale", "ci", german_messages)
CUPS = Tool("cups", "test", cups_commands)


def needs(tool):
    """Marks a test method or a test class as needing `tool`."""
    def mark(test):
        test.needs_tool = tool
        return test
    return mark
