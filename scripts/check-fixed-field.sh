#!/usr/bin/env bash
# Checks the program's fixed-point field against an exact formulation of its
# rule, for F6.0 F6.1 F6.2 F7.4 F8.4 F9.4 F11.7, and its field from the 64-bit
# product against its exact arithmetic wherever the product takes a pattern:
#   scripts/check-fixed-field.sh                  every 32-bit pattern (minutes)
#   scripts/check-fixed-field.sh --sample COUNT   the special and boundary values
#                                                 and COUNT random patterns
#   scripts/check-fixed-field.sh --windows ...    the same built for Windows,
#                                                 run under Wine (the preset
#                                                 windows must be built)
# THREADS sets the threads (default: the cores, at most 8).
set -euo pipefail
cd "$(dirname "$0")/.."

preset=field-check
build=build-fuzz-check
runner=()
suffix=
if [ "${1:-}" = --windows ]; then
  shift
  preset=field-check-windows
  build=build-windows-field-check
  runner=(build-windows/wine-run)
  suffix=.exe
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" >/dev/null

cores=$(nproc)
threads=${THREADS:-$((cores < 8 ? cores : 8))}
exec "${runner[@]}" "$build/fuzz/fixed_field_check/check_fixed_field$suffix" --threads "$threads" "$@"
