#!/usr/bin/env bash
# bench/results_summary.sh [BUILD] [RECORDS] [RUNS]: writes a results folder
# of RECORDS journal records (default 100000, a year of a big school) and
# prints the size of the folder and the median wall time and the peak
# memory of `results summary` over RUNS runs (default 5), with the CPU time
# of that run.
set -euo pipefail
build="${1:-build}"
records="${2:-100000}"
runs="${3:-5}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/bench_results_records" "$tmp/results" "$records" >/dev/null
echo "folder: $(du -sh "$tmp/results" | cut -f1) in $(ls "$tmp/results" | wc -l) files, $records records"
times=()
for _ in $(seq 1 "$runs"); do
  /usr/bin/time -f '%e %M %U' -o "$tmp/time" "$build/tools/results" summary "$tmp/results" >"$tmp/out"
  times+=("$(cat "$tmp/time")")
done
printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" 'NR == int((n + 1) / 2) { printf "results summary: median %s s wall, %s s user CPU, peak memory %d MiB\n", $1, $3, $2 / 1024 }'
head -n 4 "$tmp/out"
