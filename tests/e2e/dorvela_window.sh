#!/usr/bin/env bash
# The built quiz in a real X server at 1280x1024: one borderless window
# covering the screen, a single instance however it is started, and exit
# code 0 when it is ended through its own quit question.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 1280x1024

"$APP/dorvela" &
first=$!
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
read -r x y w h < <(window_geometry "$win")
[ "$x $y $w $h" = "0 0 1280 1024" ] || fail "window at $x $y $w $h, expected 0 0 1280 1024"
# Borderless: the window asks for no decorations (motif hints flags 2, decorations 0).
hints=$(xprop -id "$win" _MOTIF_WM_HINTS)
echo "$hints" | grep -Eq '= 0x2, 0x[0-9a-f]+, 0x0' || fail "window asks for decorations: $hints"
[ "$(count_windows "Дорвела")" = 1 ] || fail "more than one main window"
import -window root "$E2E_TMP/logo.png"

# A second start ends at once with code 0 and adds no window.
start=$SECONDS
rc=0
timeout 10 "$APP/dorvela" || rc=$?
[ "$rc" = 0 ] || fail "second start exited with $rc"
[ $((SECONDS - start)) -le 3 ] || fail "second start took too long"
[ "$(count_windows "Дорвела")" = 1 ] || fail "second start added a window"

# Twenty simultaneous starts while it runs: every one ends with code 0.
pids=()
for i in $(seq 1 20); do "$APP/dorvela" & pids+=($!); done
for p in "${pids[@]}"; do
  wait_exit "$p" 15 || fail "a concurrent start kept running"
  [ "$EXIT_CODE" = 0 ] || fail "a concurrent start exited with $EXIT_CODE"
done
kill -0 "$first" || fail "the first instance died"
[ "$(count_windows "Дорвела")" = 1 ] || fail "concurrent starts added windows"

# After the logo the menu takes keys: Escape opens the quit question with
# the cursor on "Да", Enter answers it.
wait_for_menu
send_keys "$win" Escape
expect_panel open "the quit question on the menu"
send_keys "$win" Return
wait_exit "$first" 15 || fail "the quit choice did not end the program"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the quit choice"

# Twenty simultaneous starts with none running leave exactly one.
pids=()
for i in $(seq 1 20); do "$APP/dorvela" & pids+=($!); done
alive() {
  local p n=0
  for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && n=$((n + 1)); done
  echo "$n"
}
one_alive() { [ "$(alive)" = 1 ]; }
wait_until 15 one_alive || fail "$(alive) instances running after 20 simultaneous starts"
wait_until 15 test "$(count_windows "Дорвела")" = 1 || fail "not exactly one window after 20 simultaneous starts"
# A killed instance leaves no marker behind: a new start runs.
for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
wait "${pids[@]}" 2>/dev/null || true
"$APP/dorvela" &
again=$!
wait_for_window "Дорвела" 20 >/dev/null || fail "no start after the previous instance was killed"
kill -9 "$again"
echo "dorvela_window: ok"
