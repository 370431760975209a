#!/usr/bin/env bash
# bench/teacher_load.sh [BUILD] [RECORDS] [RUNS]: the teacher's results view
# on a folder of RECORDS records (default 100000, a year of a big school) of
# 40 computers: for each of RUNS runs (default 3) the time until the view
# shows it, the longest stall of its event loop meanwhile and the peak
# memory (bench_teacher_load). Goal: a few seconds, no stall a teacher would
# take for a hung window (under half a second). A program that is missing or
# fails ends the script with status 1.
set -euo pipefail
build="${1:-build}"
records="${2:-100000}"
runs="${3:-3}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}
for program in "$build/bench/bench_results_records" "$build/bench/bench_teacher_load"; do
  [ -x "$program" ] || fail "$program is missing (make bench builds the benchmarks)"
done
"$build/bench/bench_results_records" "$tmp/folder" "$records" 40 >/dev/null || fail "bench_results_records failed"
: >"$tmp/folder/.dorvela-results"
echo "$records records, $(du -sh --apparent-size "$tmp/folder" | cut -f1), in the teacher's results view:"
for _ in $(seq 1 "$runs"); do
  XDG_CONFIG_HOME="$tmp/config" "$build/bench/bench_teacher_load" "$tmp/folder" "$build" \
    || fail "bench_teacher_load failed"
done
