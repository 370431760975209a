#!/usr/bin/env bash
# bench/picture_import.sh [BUILD]: the peak memory of the teacher's program
# taking each of the largest pictures teachers have for a question (a
# 16000x12000 PNG drawing, plain and interlaced, a 4500x4500 PNG photo of
# about 60 MB, a 16000x12000 JPEG, a progressive JPEG of 3000x2250), each in a program of its own
# (bench_picture_import, which makes the pictures too). Goal: under 150 MiB
# for every one. Fails when a picture is refused or the program fails.
set -euo pipefail
build="${1:-build}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$tmp/run"
"$build/bench/bench_picture_import" make "$tmp/pictures"
failed=0
for picture in "$tmp"/pictures/*; do
  if ! "$build/bench/bench_picture_import" import "$build" "$picture"; then
    echo "FAILED: $(basename "$picture")" >&2
    failed=1
  fi
done
echo "goal: under 150 MiB each"
exit "$failed"
