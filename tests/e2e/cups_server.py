"""A private CUPS server for the tests that print through CUPS.

cupsd runs as the user who runs the tests, root or not, with its
configuration, spool, logs and socket in a scratch directory under /tmp (where
Debian's AppArmor profile for cupsd allows them), listening on that socket
alone, and is stopped by its pid at the end. A run of the program reaches it
through CUPS_SERVER (`env`).

Its queues have no filters and print to file:/dev/null, so a job is taken and
nothing is printed: the server keeps each job's document in its spool
(PreserveJobFiles), as d<id>-001, and its title in its page log, which is
what a case reads back.
"""

import dataclasses
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

from tools import system_command
from windload_run import program_environment

# The page log's line of a job: its id, its queue, "total" for the whole job,
# then its title, last, since a title may hold blanks.
PAGE_LOG_FORMAT = "%j %p %P %{job-name}"

CUPS_FILES_CONF = """ServerRoot {root}
RequestRoot {root}/spool
TempDir {root}/spool/tmp
CacheDir {root}/cache
StateDir {root}/state
ErrorLog {root}/log/error_log
AccessLog {root}/log/access_log
PageLog {root}/log/page_log
Printcap {root}/printcap
FileDevice Yes
"""

# Anyone who reaches the socket may do anything: it is the test's alone.
CUPSD_CONF = """Listen {socket}
Browsing No
BrowseLocalProtocols none
WebInterface No
LogLevel warn
PreserveJobFiles Yes
PageLogFormat {page_log_format}
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
"""

STARTUP_SECONDS = 20


@dataclasses.dataclass
class Job:
    id: int
    queue: str
    title: str
    document: bytes


class CupsServer:
    """A private cupsd with no queues yet; stop() ends it."""

    def __init__(self):
        # Under /tmp itself, whatever TMPDIR says: the socket's path stays far
        # below the 108 bytes of a socket address.
        self.root = tempfile.mkdtemp(prefix="windload-cupsd-", dir="/tmp")
        self.socket = os.path.join(self.root, "cups.sock")
        for directory in ("spool/tmp", "cache", "state", "log"):
            os.makedirs(os.path.join(self.root, directory))
        self._write("cups-files.conf", CUPS_FILES_CONF.format(root=self.root))
        self._write("cupsd.conf", CUPSD_CONF.format(socket=self.socket, page_log_format=PAGE_LOG_FORMAT))
        # The administration commands' own settings, kept from the machine's.
        self.env = {"CUPS_SERVER": self.socket}
        self._command_environment = program_environment(
            {"CUPS_SERVER": self.socket, "HOME": self.root, "CUPS_SERVERROOT": self.root, "LC_ALL": "C"})
        self._daemon = subprocess.Popen(
            [system_command("cupsd"), "-f", "-c", self._path("cupsd.conf"), "-s", self._path("cups-files.conf")],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=self._command_environment)
        try:
            self._wait_until_listening()
        except BaseException:
            self.stop()
            raise

    def _path(self, name):
        return os.path.join(self.root, name)

    def _write(self, name, text):
        with open(self._path(name), "w") as file:
            file.write(text)

    def _error_log(self):
        try:
            with open(self._path("log/error_log"), errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def _wait_until_listening(self):
        deadline = time.monotonic() + STARTUP_SECONDS
        while True:
            if self._daemon.poll() is not None:
                raise RuntimeError(f"cupsd ended with status {self._daemon.returncode}:\n{self._error_log()}")
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
                try:
                    probe.connect(self.socket)
                    return
                except (FileNotFoundError, ConnectionRefusedError):
                    pass
            if time.monotonic() > deadline:
                raise RuntimeError(f"cupsd does not listen on {self.socket}:\n{self._error_log()}")
            time.sleep(0.02)

    def stop(self):
        """Ends cupsd by its pid and removes its directory."""
        if self._daemon.poll() is None:
            os.kill(self._daemon.pid, signal.SIGTERM)
            try:
                self._daemon.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.kill(self._daemon.pid, signal.SIGKILL)
                self._daemon.wait()
        shutil.rmtree(self.root, ignore_errors=True)

    def administer(self, command, *arguments):
        """Runs one of CUPS's commands against this server."""
        subprocess.run([system_command(command), *arguments], env=self._command_environment, check=True,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=30)

    def add_queue(self, name, default=False, accepting=True):
        """A queue that takes jobs and prints nothing; `default` makes it the
        server's default destination; one not `accepting` rejects every job."""
        self.administer("lpadmin", "-p", name, "-v", "file:/dev/null", "-E")
        if default:
            self.administer("lpadmin", "-d", name)
        if not accepting:
            self.administer("cupsreject", name)

    def spooled_documents(self):
        """The names of the documents of every job the server has taken, in
        the order of their ids."""
        spool = self._path("spool")
        return [name for name in sorted(os.listdir(spool)) if name.startswith("d") and name.endswith("-001")]

    def jobs(self, count, timeout=20):
        """The server's jobs, once `count` of them have been processed: their
        ids, titles and documents, in the order of their ids."""
        deadline = time.monotonic() + timeout
        while len(processed := self._processed()) < count:
            if time.monotonic() > deadline:
                raise AssertionError(f"{len(processed)} of {count} jobs processed:\n{self._error_log()}")
            time.sleep(0.02)
        jobs = []
        for job_id, (queue, title) in sorted(processed.items()):
            with open(os.path.join(self._path("spool"), f"d{job_id:05d}-001"), "rb") as document:
                jobs.append(Job(job_id, queue, title, document.read()))
        return jobs

    def _processed(self):
        """{job id: (queue, title)} of the jobs in the page log."""
        try:
            with open(self._path("log/page_log"), encoding="utf-8") as log:
                lines = log.read().splitlines()
        except FileNotFoundError:
            return {}
        processed = {}
        for line in lines:
            job_id, queue, page, title = line.split(" ", 3)
            if page == "total":
                processed[int(job_id)] = (queue, title)
        return processed
