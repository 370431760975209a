#!/usr/bin/env bash
# Fuzzes every target for hours, on request, and grows the repository's
# corpus from what the run finds:
#
#   fuzz/long.sh HOURS      (a whole number of hours; FUZZ_JOBS targets at
#                            once, default 2)
#
# The five targets share the time: with two at once each runs two fifths
# of it.
# Then `git status fuzz/corpus` shows the new inputs to commit, and
# `fuzz/run.sh --coverage` what the corpus now reaches.
set -euo pipefail
hours=${1:?usage: fuzz/long.sh HOURS}
jobs=${FUZZ_JOBS:-2}
[[ $hours =~ ^[0-9]+$ ]] || { echo "fuzz/long.sh: HOURS is a whole number" >&2; exit 2; }
exec "$(dirname "$0")/run.sh" --grow $((hours * 3600 * jobs / 5))
