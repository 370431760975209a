#!/usr/bin/env bash
# One file configures a classroom: the system-wide settings file gives every
# account the results folder and locks the computer's name. A pupil whose
# own file names another computer still writes <account>@<locked name>.jsonl
# into the folder the system file names, and the settings tool's OK leaves
# the pupil's file as it was for what the system file locks.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
SHARE="$E2E_TMP/share"
export XDG_CONFIG_DIRS="$E2E_TMP/xdg"
mkdir -p "$XDG_CONFIG_DIRS/Velmora" "$XDG_CONFIG_HOME/Velmora"
"$APP/tools/results" init "$SHARE" >/dev/null || fail "results init failed"
printf '[General]\nResultsFolder=%s\nComputerName=default-pc\nComputerName[$i]=класс-7\nBeep_On[$i]=0\n' "$SHARE" \
  >"$XDG_CONFIG_DIRS/Velmora/Dorvela.conf"
own="$XDG_CONFIG_HOME/Velmora/Dorvela.conf"
printf '[General]\nComputerName=чужой\nBeep_On=1\n' >"$own"
start_xvfb 800x600

launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu
send_keys "$win" Return
wait_for_view "ticket task=1"
send_keys "$win" F10 F10 F10
wait_for_view menu
send_keys "$win" Escape
expect_panel open "the quit question"
send_keys "$win" Return
wait_exit "$pid" 15 || fail "the quiz did not end on the quit choice"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"

me=$(id -un)
[ "$(ls "$SHARE" | grep -v '^\.')" = "$me@класс-7.jsonl" ] || fail "the share holds: $(ls -A "$SHARE" | tr '\n' ' ')"
grep -q '"computer":"класс-7"' "$SHARE/$me@класс-7.jsonl" || fail "the record names another computer: $(cat "$SHARE/$me@класс-7.jsonl")"
[ ! -e "$HOME/.local/share/Velmora/Dorvela/results" ] || fail "the default folder was used beside the system setting"
before=$(cat "$own")

# The settings tool: OK stores what it shows, but nothing the system locks.
"$APP/soundsetup" &
tool=$!
dialog=$(wait_for_window "Настройка звуковых сигналов" 20) || fail "the settings dialog did not appear"
send_keys "$dialog" Return
wait_exit "$tool" 15 || fail "the settings tool did not end on OK"
[ "$EXIT_CODE" = 0 ] || fail "soundsetup: exit code $EXIT_CODE"
grep -qx 'ComputerName=чужой' "$own" || fail "the pupil's file lost its own name: $(cat "$own")"
grep -qx 'Beep_On=1' "$own" || fail "the locked Beep_On was written: $(cat "$own")"
[ "$(grep -c '^Beep_On' "$own")" = 1 ] || fail "Beep_On twice: $(cat "$own")"
# Nothing else changed: the tool stored what the quiz had stored before it.
[ "$(cat "$own")" = "$before" ] || fail "the pupil's file changed: $(cat "$own")"
echo "PASS: the system file's results folder and locked name hold for the pupil's account"
