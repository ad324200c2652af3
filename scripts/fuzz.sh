#!/usr/bin/env bash
# Builds the fuzz targets (the preset fuzz: clang, libFuzzer, ASan, UBSan) in
# build-fuzz and runs each for SECONDS, all at the same time:
#   scripts/fuzz.sh SECONDS [TARGET...]
# Targets: int_field_fuzzer real_field_fuzzer fixed_field_fuzzer whole_program_fuzzer.
# WORKERS (default 1) runs that many processes of the whole-program target on
# one corpus. Each corpus grows in build-fuzz/corpus/TARGET from the seeds in
# fuzz/corpus/TARGET, with the words of fuzz/TARGET.dict where there is one.
# An input that breaks a property lands in build-fuzz/findings/TARGET/ and
# fails the run: keep it, once mended, as fuzz/regressions/TARGET/NAME, which
# ctest --preset fuzz replays.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
((${#targets[@]})) || targets=(int_field_fuzzer real_field_fuzzer fixed_field_fuzzer whole_program_fuzzer)
workers=${WORKERS:-1}
build=build-fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

# Inputs longer than a target reads are wasted: a field is at most 64 bytes
# here, a float 4, and 512 bytes walk the dialogues many times over.
max_len() {
  case $1 in
    fixed_field_fuzzer) echo 4 ;;
    whole_program_fuzzer) echo 512 ;;
    *) echo 64 ;;
  esac
}

pids=()
logs=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/findings/$target" "$build/logs"
  processes=1
  [ "$target" = whole_program_fuzzer ] && processes=$workers
  for ((worker = 0; worker < processes; worker++)); do
    log="$build/logs/$target.$worker.log"
    dictionary=()
    [ -f "fuzz/$target.dict" ] && dictionary=(-dict="fuzz/$target.dict")
    "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" -print_final_stats=1 "${dictionary[@]}" \
      -artifact_prefix="$build/findings/$target/" "$build/corpus/$target" "fuzz/corpus/$target" \
      >"$log" 2>&1 &
    pids+=($!)
    logs+=("$log")
  done
done

failed=0
for i in "${!pids[@]}"; do
  log=${logs[$i]}
  if wait "${pids[$i]}"; then
    # The last status line and the totals: coverage, executions, their rate.
    coverage=$(grep -E '^#[0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' || true)
    runs=$(grep -oE 'number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' || echo '?')
    rate=$(grep -oE 'average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo '?')
    echo "$(basename "$log" .log): ${seconds} s, $runs executions ($rate/s), $coverage"
  else
    failed=1
    echo "$(basename "$log" .log): FAILED, see $log"
    grep -E 'FUZZ_CHECK|ERROR|SUMMARY|artifact' "$log" | head -20
  fi
done
exit $failed
