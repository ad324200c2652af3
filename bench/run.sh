#!/usr/bin/env bash
# Benchmark of the wind pressure tables.
#
# Drives the whole program with piped answers through the table of each column
# set, 9999 rows and 1000 rows, on the screen (standard output to /dev/null),
# and sets it side by side with the floor: bench/floor.cpp, which writes the
# same bytes with the same write(2) calls and does nothing else.
#
# Targets, each column set:
#   time       the 9999-row run within 1.5 x the floor (median CPU times)
#   writes     exactly one write(2) per table record (counted with strace)
#   memory     peak resident memory under 4 MiB (GNU time)
#   growth     the 9999-row run at most 1.2 x 9.999 times the 1000-row run
#
# Usage: bench/run.sh    builds into ./build (BUILD_DIR=... to change) and
#                        times RUNS=31 runs of each command, interleaved.
# Exit status 0 when every target is met, 1 otherwise.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
rounds=${RUNS:-31}
tall=9999
short=1000

# --- tools -------------------------------------------------------------------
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
need cmake cmake

# --- build -------------------------------------------------------------------
cmake -S "$repo" -B "$build" >/dev/null
cmake --build "$build" --target windload -j"$(nproc)" >/dev/null
windload=$build/windload
floor=$build/bench_floor
"${CXX:-c++}" -O2 -std=c++20 -Wall -Wextra "$repo/bench/floor.cpp" -o "$floor"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # where the program may leave nothing behind

# --- helpers -----------------------------------------------------------------
# Answers: print question 2 (screen), main menu 1, the set, the height, an
# empty line at the pause, submenu 3, closing menu 2.
answers() { printf '2\n1\n%s\n%s\n\n3\n2\n' "$1" "$2"; }

# Records a run: its bytes and the size of each write(2) it made; checks that
# the floor puts out the same bytes.
record_run() {  # record_run NAME
  "$windload" <"$1.in" >"$1.out"
  strace -o "$1.trace" -e trace=write -e signal=none "$windload" <"$1.in" >/dev/null
  grep '^write(1,' "$1.trace" | sed -E 's/.*= ([0-9]+)$/\1/' >"$1.sizes"
  "$floor" "$1.out" "$1.sizes" >"$1.floor"
  cmp -s "$1.out" "$1.floor" || { echo "the floor does not reproduce $1" >&2; exit 1; }
}
writes() { wc -l <"$1.sizes" | tr -d ' '; }

# Records of one table: the rows, an empty line after every fifth, and on each
# page four header records and a form-feed record.
table_records() { echo $(($1 + $1 / 5 + 5 * ($1 / 45 + 1))); }

peak_kib() {  # peak_kib NAME
  /usr/bin/time -v "$windload" <"$1.in" 2>&1 >/dev/null | awk -F: '/Maximum resident/ {gsub(/ /, "", $2); print $2}'
}

calc() { python3 -c "print(f'{$1:.2f}')"; }
holds() { python3 -c "import sys; sys.exit(0 if $1 else 1)"; }

# --- runs --------------------------------------------------------------------
failed=0
printf '%-4s | %-21s | %-21s | %-14s | %-13s | %-8s | %s\n' \
  "" "cpu ms: table  floor" "wall ms: table  floor" "1000 rows: ms" "writes" "peak" ""
printf '%-4s | %8s %6s %5s | %8s %6s %5s | %7s %6s | %6s %6s | %8s | %s\n' \
  set 9999 floor ratio 9999 floor ratio cpu growth extra records KiB verdict
for set in low high; do
  choice=$([ $set = low ] && echo 1 || echo 2)
  answers $choice $tall >$set.$tall.in
  answers $choice $short >$set.$short.in
  record_run $set.$tall
  record_run $set.$short

  python3 "$repo/bench/median_times.py" "$rounds" \
    table $set.$tall.in "$windload" -- \
    floor - "$floor" $set.$tall.out $set.$tall.sizes -- \
    short $set.$short.in "$windload" >$set.times
  read -r _ table_wall table_cpu < <(grep '^table ' $set.times)
  read -r _ floor_wall floor_cpu < <(grep '^floor ' $set.times)
  read -r _ _ short_cpu < <(grep '^short ' $set.times)
  ratio=$(calc "$table_cpu / $floor_cpu")
  wall_ratio=$(calc "$table_wall / $floor_wall")
  growth=$(calc "$table_cpu / $short_cpu")

  # The two runs differ only in their table rows: each extra record must be
  # exactly one extra write.
  extra_writes=$(($(writes $set.$tall) - $(writes $set.$short)))
  extra_records=$(($(table_records $tall) - $(table_records $short)))
  peak=$(peak_kib $set.$tall)

  verdict=PASS
  for check in "$ratio <= 1.5" "$extra_writes == $extra_records" "$peak < 4096" \
               "$growth <= 1.2 * $tall / $short"; do
    holds "$check" || { verdict="FAIL($check)"; failed=1; }
  done
  printf '%-4s | %8s %6s %5s | %8s %6s %5s | %7s %6s | %6s %6s | %8s | %s\n' \
    $set "$table_cpu" "$floor_cpu" "$ratio" "$table_wall" "$floor_wall" "$wall_ratio" \
    "$short_cpu" "$growth" "$extra_writes" "$extra_records" "$peak" "$verdict"
  echo "     the $tall-row run: $(writes $set.$tall) write(2) calls in all, menus and prompts included"
done
echo "Medians of $rounds interleaved runs; the time target is judged on CPU time (user +"
echo "system), which a busy machine leaves steady. writes: the write(2) calls and the"
echo "table records that the $tall-row run makes beyond the $short-row run."
exit $failed
