#!/usr/bin/env bash
# Fuzzes the picture loader, the ticket store, the results reader's journal
# lines, the settings file and the ticket maker's reading of a teacher's
# pictures, each for a bounded time, from the corpus the repository keeps of
# it (fuzz/corpus/<target>/).
#
#   fuzz/run.sh [--grow] [seconds]   each target for seconds (default 60),
#                                    two side by side; --grow adds what the
#                                    run found to fuzz/corpus (a merge: only
#                                    inputs that reach new code), to commit
#   fuzz/run.sh --seeds              writes the seed makers' inputs into
#                                    fuzz/corpus (pictures, tickets,
#                                    teacher-pictures)
#   fuzz/run.sh --coverage           the lines of the fuzzed sources each
#                                    target's corpus reaches (llvm-cov)
#   fuzz/long.sh HOURS               all five for hours, growing the corpus
#
# Build folder: $FUZZ_BUILD_DIR or build-fuzz; $FUZZ_JOBS targets at once
# (default 2); $FUZZ_TARGETS some of them by name (default "pictures tickets
# journal settings teacher-pictures"). The fuzzers are built with clang,
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer. Each target
# first runs every input of its corpus (libFuzzer's INITED line); a run too
# short to get through it fails. Then one result line per target: inputs run,
# the corpus (the repository's and the new finds of this build folder), the
# edges and features libFuzzer counted. Exit status 0 when every run was
# clean; a failing input is kept in the target's artifacts folder.
set -uo pipefail
# The same locale whatever the caller's (often none): the seed makers and the
# fuzzers' messages never depend on it.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE

grow=0
mode=fuzz
seconds=60
for arg in "$@"; do
    case $arg in
    --grow) grow=1 ;;
    --seeds) mode=seeds ;;
    --coverage) mode=coverage ;;
    [0-9]*) seconds=$arg ;;
    *) echo "usage: fuzz/run.sh [--grow] [seconds] | --seeds | --coverage" >&2; exit 2 ;;
    esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-2}
corpora=$root/fuzz/corpus
# target name, fuzzer
targets=()
for t in "pictures picture_fuzzer" "tickets ticket_fuzzer" "journal journal_fuzzer" "settings settings_fuzzer" \
    "teacher-pictures teacher_picture_fuzzer"; do
    [[ " ${FUZZ_TARGETS:-pictures tickets journal settings teacher-pictures} " == *" ${t%% *} "* ]] && targets+=("$t")
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz/run.sh: no target named in FUZZ_TARGETS" >&2; exit 2; }

fail() {
    echo "fuzz: $1 FAILED: $2"
    exit 1
}

# configure <folder> [cmake options...]
configure() {
    local dir=$1
    shift
    mkdir -p "$dir"
    CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@" >"$dir/build.log" 2>&1 \
        || { cat "$dir/build.log"; fail build "configure failed"; }
    cmake --build "$dir" -j 2 >>"$dir/build.log" 2>&1 || { cat "$dir/build.log"; fail build "build failed"; }
}

# The fuzzers' files in memory where the machine has /dev/shm (an input is
# written and read back each run), removed at the end.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/dorvela-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

if [ "$mode" = seeds ]; then
    configure "$build"
    mkdir -p "$corpora/pictures" "$corpora/tickets" "$corpora/teacher-pictures"
    "$build/make_seeds" "$corpora/pictures" || fail pictures "seeds not written"
    "$build/make_ticket_seeds" "$corpora/tickets" || fail tickets "seeds not written"
    "$build/make_teacher_picture_seeds" "$corpora/teacher-pictures" || fail teacher-pictures "seeds not written"
    echo "fuzz: seeds written to $corpora/pictures, $corpora/tickets and $corpora/teacher-pictures"
    exit 0
fi

if [ "$mode" = coverage ]; then
    cov=$build-coverage
    configure "$cov" -DDORVELA_FUZZ_COVERAGE=ON
    status=0
    for t in "${targets[@]}"; do
        set -- $t
        name=$1 fuzzer=$2
        rm -f "$cov/$name".*.profraw
        mkdir -p "$scratch/$name"
        # Every input of the corpus once, nothing new.
        TMPDIR=$scratch/$name LLVM_PROFILE_FILE="$cov/$name.%p.profraw" \
            "$cov/$fuzzer" -runs=0 "$corpora/$name" >"$cov/$name.log" 2>&1 \
            || { tail -n 30 "$cov/$name.log"; status=1; continue; }
        llvm-profdata merge -sparse "$cov/$name".*.profraw -o "$cov/$name.profdata"
        # The lines of the project's own sources the target compiles (not
        # the fuzzer's, not Qt's), each file and all together.
        echo "fuzz: $name: $(ls "$corpora/$name" | wc -l) corpus files; lines reached of the sources fuzzed:"
        llvm-cov report "$cov/$fuzzer" -instr-profile="$cov/$name.profdata" 2>/dev/null \
            | awk -v root="$root/" '
                { file = $1; if (index(file, root) == 1) file = substr(file, length(root) + 1) }
                file ~ /\.(cpp|h)$/ && file !~ /^(fuzz|tests)\// && file !~ /^\// {
                    lines = $8; missed = $9
                    printf "  %-36s %5d of %5d lines\n", file, lines - missed, lines
                    all += lines; miss += missed
                }
                END { if (all) printf "  %-36s %5d of %5d lines, %.1f%%\n", "together", all - miss, all, 100 * (all - miss) / all }'
    done
    exit $status
fi

configure "$build"

# fuzz <name> <fuzzer>
fuzz() {
    local name=$1 fuzzer=$2 dir=$build/$1
    local kept=$corpora/$name found=$dir/corpus artifacts=$dir/artifacts log=$dir/fuzz.log
    rm -rf "$artifacts"
    mkdir -p "$kept" "$found" "$artifacts" "$scratch/$name"
    # New finds go to the build folder's corpus (the first folder); the
    # repository's is read only.
    TMPDIR=$scratch/$name "$build/$fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$found" "$kept" >"$log" 2>&1
    local status=$?
    if [ $status -ne 0 ]; then
        tail -n 60 "$log"
        fail "$name" "libFuzzer exit $status; input kept in $artifacts"
    fi
    local inited done runs
    inited=$(grep -m1 'INITED' "$log" || true)
    [ -n "$inited" ] || fail "$name" "did not get through its corpus of $(ls "$kept" | wc -l) files in $seconds s"
    done=$(grep -E '(DONE|pulse|NEW|REDUCE) ' "$log" | tail -n 1)
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    local cov ft
    cov=$(grep -o 'cov: [0-9]*' <<<"$done" | grep -o '[0-9]*')
    ft=$(grep -o 'ft: [0-9]*' <<<"$done" | grep -o '[0-9]*')
    local added=""
    if [ $grow -eq 1 ]; then
        local before after
        before=$(ls "$kept" | wc -l)
        TMPDIR=$scratch/$name "$build/$fuzzer" -merge=1 -timeout=30 -rss_limit_mb=2048 "$kept" "$found" \
            >"$dir/merge.log" 2>&1 || { tail -n 30 "$dir/merge.log"; fail "$name" "merge failed"; }
        after=$(ls "$kept" | wc -l)
        added=", $((after - before)) added to fuzz/corpus/$name"
    fi
    echo "fuzz: $name clean: ${runs:-?} inputs in $seconds s; corpus $(ls "$kept" | wc -l) kept + $(ls "$found" | wc -l) found$added; cov ${cov:-?} edges, ft ${ft:-?} (at start: $(grep -o 'cov: [0-9]*' <<<"$inited"))"
}

# A few targets side by side, one a core; each prints its own line.
status=0
pids=()
for t in "${targets[@]}"; do
    set -- $t
    fuzz "$1" "$2" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then
        wait "${pids[0]}" || status=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit $status
