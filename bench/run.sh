#!/usr/bin/env bash
# The benchmark: builds its own Release tree (build-bench, the preset
# "bench") and measures the program against its targets, each figure printed
# beside its target. Exit status 0 when every target is met, 1 otherwise.
#
#   bench/run.sh          RUNS=31 sets the timed runs of each command
#
# What it measures is in bench/measure.py. It does not run in CI.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

need() {  # need COMMAND PACKAGE
  command -v "$1" >/dev/null 2>&1 && return
  echo "installing $2 (for $1) ..." >&2
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y -qq "$2" >/dev/null
}
need strace strace
need /usr/bin/time time
need python3 python3
need valgrind valgrind

cmake --preset bench >/dev/null
cmake --build --preset bench -j >/dev/null
exec python3 bench/measure.py --build build-bench --runs "${RUNS:-31}"
