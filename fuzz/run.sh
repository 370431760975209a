#!/usr/bin/env bash
# Fuzzes the picture loader for a bounded time.
#
#   fuzz/run.sh [seconds]        (default 60; build folder: $FUZZ_BUILD_DIR or build-fuzz)
#
# Builds the fuzzer with clang, writes a fresh seed corpus of valid picture
# files of both kinds, runs libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, and ends with one result line. Exit status 0
# when the run was clean; a failing input is kept in the build folder.
set -uo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}

fail() {
    echo "fuzz: picture loader FAILED: $*"
    exit 1
}

mkdir -p "$build"
buildlog=$build/build.log
CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >"$buildlog" 2>&1 \
    || { cat "$buildlog"; fail "configure failed"; }
cmake --build "$build" -j 2 >>"$buildlog" 2>&1 || { cat "$buildlog"; fail "build failed"; }

seeds=$build/seeds
corpus=$build/corpus
artifacts=$build/artifacts
rm -rf "$seeds" "$artifacts"
mkdir -p "$seeds" "$corpus" "$artifacts"
"$build/make_seeds" "$seeds" || fail "seed corpus not written"

log=$build/fuzz.log
"$build/picture_fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "$seeds" >"$log" 2>&1
status=$?

runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
if [ $status -ne 0 ]; then
    tail -n 60 "$log"
    fail "libFuzzer exit $status; input kept in $artifacts"
fi
echo "fuzz: picture loader clean: ${runs:-?} inputs in ${seconds} s, $(ls "$corpus" | wc -l) corpus files"
