#!/usr/bin/env bash
# bench/results_summary.sh [BUILD] [RECORDS] [RUNS] [TOOL]: times
# `results summary` (TOOL, by default BUILD/tools/results) over three results
# folders and prints for each the median wall time over RUNS runs (default
# 3), with the user CPU time and the peak memory of that run:
#   one file    RECORDS records (default 100000, a year of a big school) of
#               100 computers in one file
#   100 files   the same records, one file a computer
#   sparse 4 GB 2000 records around a 4 GB hole of zeros (truncate -s 4G):
#               a file that must be read a piece at a time
# The summaries of the first two must agree. Goals: one file within 1.5x the
# time of 100 files; the 4 GB file under 200 MiB of memory. A tool or
# generator that is missing or fails ends the script with status 1 and its
# messages, never with a figure.
set -euo pipefail
build="${1:-build}"
records="${2:-100000}"
runs="${3:-3}"
tool="${4:-$build/tools/results}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
gen="$build/bench/bench_results_records"

fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}
for program in "$gen" "$tool" /usr/bin/time; do
  [ -x "$program" ] || fail "$program is missing (make bench builds the benchmarks)"
done

"$gen" "$tmp/one" "$records" 100 1 >/dev/null || fail "$gen failed"
"$gen" "$tmp/many" "$records" 100 100 >/dev/null || fail "$gen failed"
"$gen" "$tmp/src" 2000 1 1 >/dev/null || fail "$gen failed"
mkdir "$tmp/sparse"
head -n 1000 "$tmp/src/класс-1.jsonl" >"$tmp/sparse/класс-1.jsonl"
truncate -s 4G "$tmp/sparse/класс-1.jsonl"
{ echo; tail -n +1001 "$tmp/src/класс-1.jsonl"; } >>"$tmp/sparse/класс-1.jsonl"
for folder in one many sparse; do
  "$tool" init "$tmp/$folder" >"$tmp/init" 2>&1 || { cat "$tmp/init" >&2; fail "$tool init failed"; }
done

# run NAME FOLDER: the median run's figures.
run() {
  local times=()
  for _ in $(seq 1 "$runs"); do
    /usr/bin/time -f '%e %M %U' -o "$tmp/time" "$tool" summary "$2" >"$tmp/out-$1" 2>"$tmp/err-$1" \
      || { cat "$tmp/err-$1" >&2; fail "$tool summary $1 failed"; }
    [ -s "$tmp/out-$1" ] || fail "$tool summary $1 printed nothing"
    times+=("$(tail -n 1 "$tmp/time")")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" -v name="$1" -v size="$(du -sh --apparent-size "$2" | cut -f1)" \
    'NR == int((n + 1) / 2) { printf "%-12s %6s  median %6.2f s wall, %6.2f s user CPU, peak memory %5d MiB\n", name, size, $1, $3, $2 / 1024 }'
}

echo "$records records; results summary over:"
run "one file" "$tmp/one"
run "100 files" "$tmp/many"
run "sparse 4 GB" "$tmp/sparse"
if cmp -s "$tmp/out-one file" "$tmp/out-100 files"; then
  echo "the summaries of one file and of 100 files agree"
else
  fail "the summaries of one file and of 100 files differ"
fi
head -n 2 "$tmp/out-sparse 4 GB"
