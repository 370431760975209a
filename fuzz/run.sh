#!/usr/bin/env bash
# Fuzzes the picture loader, the ticket store and the ticket maker's reading
# of a teacher's pictures for a bounded time each.
#
#   fuzz/run.sh [seconds]        (default 60 per target; build folder:
#                                 $FUZZ_BUILD_DIR or build-fuzz)
#
# Builds the fuzzers with clang, writes fresh seed corpora (valid picture
# files of both kinds; plain ticket files), runs libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer, and ends with one result
# line per target. Exit status 0 when every run was clean; a failing input is
# kept in the target's artifacts folder.
set -uo pipefail
# The same locale whatever the caller's (often none): the seed makers and the
# fuzzers' messages never depend on it.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}

fail() {
    echo "fuzz: $1 FAILED: $2"
    exit 1
}

mkdir -p "$build"
buildlog=$build/build.log
CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >"$buildlog" 2>&1 \
    || { cat "$buildlog"; fail build "configure failed"; }
cmake --build "$build" -j 2 >>"$buildlog" 2>&1 || { cat "$buildlog"; fail build "build failed"; }

# fuzz <what> <fuzzer> <seed maker> <folder>
fuzz() {
    local what=$1 fuzzer=$2 seedmaker=$3 dir=$build/$4
    local seeds=$dir/seeds corpus=$dir/corpus artifacts=$dir/artifacts log=$dir/fuzz.log
    rm -rf "$seeds" "$artifacts"
    mkdir -p "$seeds" "$corpus" "$artifacts"
    "$build/$seedmaker" "$seeds" || fail "$what" "seed corpus not written"
    "$build/$fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus" "$seeds" >"$log" 2>&1
    local status=$?
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    if [ $status -ne 0 ]; then
        tail -n 60 "$log"
        fail "$what" "libFuzzer exit $status; input kept in $artifacts"
    fi
    echo "fuzz: $what clean: ${runs:-?} inputs in ${seconds} s, $(ls "$corpus" | wc -l) corpus files"
}

# The targets run side by side, one a core; each prints its own lines.
fuzz "picture loader" picture_fuzzer make_seeds pictures &
pictures=$!
fuzz "ticket store" ticket_fuzzer make_ticket_seeds tickets &
tickets=$!
fuzz "teacher's pictures" teacher_picture_fuzzer make_teacher_picture_seeds teacher-pictures &
teacher=$!
status=0
wait $pictures || status=1
wait $tickets || status=1
wait $teacher || status=1
exit $status
