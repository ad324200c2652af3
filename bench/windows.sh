#!/usr/bin/env bash
# windload.exe under Wine beside the Linux build on this machine: builds both
# (the presets default and windows) and runs bench/windows.py, which prints
# the paired ratio of the 9999-row table to a file. No target; not in CI.
#
#   bench/windows.sh      RUNS=21 sets the paired runs
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cmake --preset default >/dev/null && cmake --build --preset default -j >/dev/null
cmake --preset windows >/dev/null && cmake --build --preset windows -j >/dev/null
exec python3 bench/windows.py --runs "${RUNS:-21}"
