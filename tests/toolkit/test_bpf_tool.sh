#!/usr/bin/env bash
# The bpf tool end to end: pack, unpack and check, their messages and exit
# codes. Usage: test_bpf_tool.sh <path of bpf>
set -uo pipefail
bpf=$1
# Its English texts, whatever the locale of the test.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

# Runs bpf, keeping its exit code in rc and its output (both streams) in out.
run() {
    out=$("$bpf" "$@" 2>&1)
    rc=$?
}

convert -size 40x30 gradient:red-blue -alpha set -channel A -evaluate set 60% in.png
convert -size 33x17 xc:yellow -fill black -draw 'circle 10,8 14,8' -type truecolor BMP3:in.bmp
echo "plain text" > notes.txt

run --help
check "--help succeeds and shows the usage" test "$rc" -eq 0 -a -n "$(grep -F 'dorvela-bpf pack <input.png|input.bmp> <output.BPF>' <<<"$out")"
run
check "no arguments is wrong usage" test "$rc" -eq 2
run pack in.png
check "pack without output is wrong usage" test "$rc" -eq 2

run pack in.png LOGO.BPF
check "pack PNG" test "$rc" -eq 0 -a -s LOGO.BPF
run pack in.bmp DIGTM.BPF
check "pack bitmap" test "$rc" -eq 0
run check LOGO.BPF DIGTM.BPF
check "check reports kind and size" test "$rc" -eq 0 -a "$out" = "LOGO.BPF: PNG 40 x 30 with alpha
DIGTM.BPF: bitmap 33 x 17"

run unpack LOGO.BPF out.png
check "unpack gives the packed PNG back byte for byte" cmp -s in.png out.png
run unpack DIGTM.BPF digits.png
check "unpack bitmap to PNG with the same pixels" test "$rc" -eq 0 -a "$(compare -metric AE in.bmp digits.png null: 2>&1)" = 0

cp LOGO.BPF logo.bpf
run check logo.bpf
check "lower-case name checks" test "$rc" -eq 0
cp LOGO.BPF CAY.BPF
run check CAY.BPF LOGO.BPF
check "file under another name fails, naming why" test "$rc" -eq 1 -a -n "$(grep -F 'CAY.BPF: error: PNG body does not decode' <<<"$out")"
run check missing.BPF in.png
check "missing file and plain PNG fail" test "$rc" -eq 1 -a -n "$(grep -F 'missing.BPF: error: no such file' <<<"$out")" \
    -a -n "$(grep -F 'in.png: error: not a picture file' <<<"$out")"
run pack notes.txt NOTES.BPF
check "pack refuses what is no picture" test "$rc" -eq 1 -a ! -e NOTES.BPF -a -n "$(grep -F 'neither a PNG image nor a Windows bitmap' <<<"$out")"
head -c 100 in.png > cut.png
run pack cut.png CUT.BPF
check "pack refuses a damaged PNG" test "$rc" -eq 1 -a ! -e CUT.BPF
run pack in.png "Знак.BPF"
check "Cyrillic output name" test "$rc" -eq 0
run check "Знак.BPF"
check "Cyrillic name checks" test "$rc" -eq 0
run unpack LOGO.BPF no/such/folder/out.png
check "unwritable output fails" test "$rc" -eq 1

if [ $failures -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
