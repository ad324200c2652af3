#!/usr/bin/env bash
# windload.exe printing under Wine beside windload-pdf on Linux: builds both
# (the presets default and windows, the latter with the benchmark's programs,
# which stay in that tree) and runs bench/windows_print.py. No target; not in
# CI. scripts/install-build-deps.sh windows installs what it needs.
#
#   bench/windows_print.sh      RUNS=11 sets the runs of each figure
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cmake --preset default >/dev/null && cmake --build --preset default -j6 >/dev/null
cmake --preset windows -DWINDLOAD_BENCH=ON >/dev/null && cmake --build --preset windows -j6 >/dev/null
exec python3 bench/windows_print.py --runs "${RUNS:-11}"
