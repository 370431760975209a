#!/usr/bin/env bash
# Builds the quiz with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own (no tests, no benchmarks) and runs the seeded
# random-input walk on it.
#
#   tests/stress/run.sh [SECONDS] [SEED]     (default 180 s, seed 1;
#                                             folder: $STRESS_BUILD_DIR or build-sanitize)
set -uo pipefail
seconds=${1:-180}
seed=${2:-1}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${STRESS_BUILD_DIR:-$root/build-sanitize}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
log=$build/build.log
mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DDORVELA_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" >"$log" 2>&1 ||
  { tail -n 30 "$log"; echo "random input: configure FAILED"; exit 1; }
# Only the quiz and what it reads; the art and ticket tools run under the
# sanitizers as well while they make the pictures and tickets.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" -j "$(nproc)" \
  --target dorvela kbdlk art font ticket_file ticket_art >>"$log" 2>&1 ||
  { tail -n 30 "$log"; echo "random input: build FAILED"; exit 1; }
exec bash "$root/tests/stress/random_input.sh" "$build" "$seconds" "$seed"
