#!/usr/bin/env bash
# The built settings tool in a real X server: a first run with an empty config
# folder stores the tool's defaults before any input; Space then Enter stores
# the switch off; a click on a radio button then "Отмена" stores nothing; a
# click on a radio button then "OK" stores it. A file kept by hand keeps its
# other lines; a damaged one is never written.
set -euo pipefail

app="${DORVELA_APP_DIR:?}/soundsetup"
work=$(mktemp -d)
shots="${DORVELA_APP_DIR}/Testing/e2e"
mkdir -p "$shots"
xvfb_pid=""
tool_pid=""
cleanup() {
    [ -n "$tool_pid" ] && kill "$tool_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A private X server on the first free display number. It never resets: a
# server resets when its last client leaves, and a client that connects in
# that moment is refused (xdotool's search, coming and going while the tool
# starts, made the tool find no display).
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
# A UTF-8 locale whatever the caller has: without one Qt writes the dialog's
# title in Latin-1 and xdotool finds no Cyrillic name.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
# No system-wide settings of this machine: an empty folder stands in for /etc/xdg.
export XDG_CONFIG_DIRS="$work/system-config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_DIRS" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
conf="$XDG_CONFIG_HOME/Velmora/Dorvela.conf"

# Starts the tool and waits for its dialog; sets wid, wx and wy.
start_tool() {
    "$app" &
    tool_pid=$!
    wid=""
    for _ in $(seq 100); do
        wid=$(xdotool search --onlyvisible --name '^Настройка звуковых сигналов$' 2>/dev/null | head -n1 || true)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || fail "the dialog did not appear"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    # 281x201 for the sound controls, widened to 401 on both sides so that
    # window managers show the whole title, and 100 pixels more for the
    # reading-aloud group below.
    [ "$WIDTH" = 401 ] && [ "$HEIGHT" = 301 ] || fail "dialog is ${WIDTH}x${HEIGHT}"
    wx=$((X + 60))
    wy=$Y
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    sleep 0.3
}

# Waits for the tool to end and checks its exit code.
wait_tool_end() {
    for _ in $(seq 50); do kill -0 "$tool_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$tool_pid" 2>/dev/null && fail "the tool did not end"
    wait "$tool_pid" || fail "the tool ended with an error"
    tool_pid=""
}

# The stored values, one "name=value" a line, sorted.
stored() { grep -E '^[A-Za-z_]+=' "$conf" | sort | tr '\n' ' '; }

expect_stored() {
    local want
    want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
    [ "$(stored)" = "$want" ] || fail "stored '$(stored)', expected '$want'"
}

# Clicks at a point of the dialog's client area.
click_at() {
    xdotool mousemove "$((wx + $1))" "$((wy + $2))" click 1
    sleep 0.3
}

start_tool
expect_stored Beep_On=1 Beep_From_SysSpeaker=1 Beep_From_Auduo=0 Sound_From_WinAPI=0
import -window root "$shots/soundsetup_first_run.png"
echo "screenshot: $shots/soundsetup_first_run.png"
# Focus starts on the check box: Space switches it off, Enter confirms.
xdotool key space
sleep 0.2
xdotool key Return
wait_tool_end
expect_stored Beep_On=0 Beep_From_SysSpeaker=1 Beep_From_Auduo=0 Sound_From_WinAPI=0

# The radio buttons sit in the group box at (19, 15); "через аудио систему"
# at (40, 70) inside it.
start_tool
click_at $((19 + 24 + 6)) $((15 + 24 + 8)) # the check box, back on
click_at $((19 + 40 + 6)) $((15 + 70 + 8)) # "через аудио систему"
click_at $((178 + 40)) $((160 + 12)) # "Отмена"
wait_tool_end
expect_stored Beep_On=0 Beep_From_SysSpeaker=1 Beep_From_Auduo=0 Sound_From_WinAPI=0

start_tool
click_at $((19 + 24 + 6)) $((15 + 24 + 8))
click_at $((19 + 40 + 6)) $((15 + 70 + 8))
import -window root "$shots/soundsetup_audio.png"
click_at $((90 + 40)) $((160 + 12))  # "OK"
wait_tool_end
expect_stored Beep_On=1 Beep_From_SysSpeaker=0 Beep_From_Auduo=1 Sound_From_WinAPI=0

# A file kept by hand: "OK" changes only the lines of the tool's values.
printf '; room 12\n[General]\nTicketDatabasePassword=a,b\nBeep_On = 0 ; quiet\n\n[Other]\nx=1\n' >"$conf"
start_tool
click_at $((90 + 40)) $((160 + 12))  # "OK"
wait_tool_end
printf '; room 12\n[General]\nTicketDatabasePassword=a,b\nBeep_On = 0 ; quiet\nBeep_From_SysSpeaker=1\nBeep_From_Auduo=0\nSound_From_WinAPI=0\n\n[Other]\nx=1\n' >"$work/want"
cmp -s "$conf" "$work/want" || fail "hand-kept file became: $(cat "$conf")"

# A file with a damaged line is never written, neither at start nor on "OK".
printf '[General\nBeep_On=0\n; a note\n' >"$conf"
cp "$conf" "$work/damaged"
start_tool
click_at $((19 + 24 + 6)) $((15 + 24 + 8)) # the check box, on
click_at $((90 + 40)) $((160 + 12))        # "OK"
wait_tool_end
cmp -s "$conf" "$work/damaged" || fail "damaged file was rewritten: $(cat "$conf")"
echo "PASS"
