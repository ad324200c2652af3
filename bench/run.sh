#!/usr/bin/env bash
# The benchmark: builds the default preset's build of the programs with the
# floors beside them (build-bench, the preset "bench") and measures the
# program against its targets, each figure printed beside its target. Exit
# status 0 when every target is met, 1 otherwise, 2 when a tool is missing.
#
#   bench/run.sh          RUNS=31 sets the timed runs of each command
#
# What it measures is in bench/measure.py. It does not run in CI.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

missing=()
for tool in strace /usr/bin/time python3 valgrind pdfinfo; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]})); then
  echo "bench/run.sh: ${missing[*]} missing; install them with: scripts/install-build-deps.sh bench" >&2
  exit 2
fi

cmake --preset bench >/dev/null
cmake --build --preset bench -j6 >/dev/null
exec python3 bench/measure.py --build build-bench --runs "${RUNS:-31}"
