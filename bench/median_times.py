"""Times commands by running them in turn, round after round, and prints the
median wall-clock time and the median CPU time (user + system, from wait4) of
each, in milliseconds, one line per command: NAME WALL_MS CPU_MS.

    python3 median_times.py ROUNDS NAME STDIN_FILE COMMAND... [-- NAME ...]

STDIN_FILE is the file the command reads (or - for none); its output goes to
/dev/null. The CPU time counts only the command itself, so it stays steady on
a busy machine, where the wall-clock time also holds the waits for a CPU.
"""

import os
import statistics
import sys
import time


def run_once(argv, stdin_path):
    stdin = os.open(os.devnull if stdin_path == "-" else stdin_path, os.O_RDONLY)
    stdout = os.open(os.devnull, os.O_WRONLY)
    start = time.perf_counter()
    pid = os.posix_spawn(
        argv[0], argv, os.environ,
        file_actions=[(os.POSIX_SPAWN_DUP2, stdin, 0), (os.POSIX_SPAWN_DUP2, stdout, 1)],
    )
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    os.close(stdin)
    os.close(stdout)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed with status {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_utime + usage.ru_stime


def parse(arguments):
    commands, current = [], []
    for argument in arguments + ["--"]:
        if argument == "--":
            if current:
                commands.append((current[0], current[1], current[2:]))
            current = []
        else:
            current.append(argument)
    return commands


def main():
    rounds = int(sys.argv[1])
    commands = parse(sys.argv[2:])
    times = {name: ([], []) for name, _, _ in commands}
    for _ in range(rounds):
        for name, stdin_path, argv in commands:
            wall, cpu = run_once(argv, stdin_path)
            times[name][0].append(wall)
            times[name][1].append(cpu)
    for name, (walls, cpus) in times.items():
        print(name, f"{1000 * statistics.median(walls):.2f}", f"{1000 * statistics.median(cpus):.2f}")


if __name__ == "__main__":
    main()
