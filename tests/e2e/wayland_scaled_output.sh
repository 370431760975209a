#!/usr/bin/env bash
# On a Wayland output that the compositor scales by 2 (800x600 logical, a
# 1600x1200 monitor), the quiz still lays out and draws in device pixels: its
# menu there is pixel for pixel the menu of a plain 1600x1200 X11 screen, not
# the 800x600 design drawn twice as large. Weston runs on its X11 backend in
# Xvfb, as in the other Wayland test.
source "$E2E_LIB"
start_xvfb 1600x1200

# menu_shot NAME: waits for the menu, saves a screenshot with the pointer in
# the corner, and ends the quiz ($pid).
menu_shot() {
  wait_for_menu
  xdotool mousemove 1599 1199
  sleep 0.3
  import -window root "$E2E_TMP/$1.png"
  kill "$pid"
  wait_exit "$pid" 10 || fail "$1: the quiz did not end on SIGTERM"
}

env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$DORVELA_APP_DIR/dorvela" 2>"$E2E_TMP/x11.err" &
pid=$!
wait_for_window "Дорвела" 20 >/dev/null || fail "the quiz opened no X11 window"
menu_shot x11

socket=wayland-dorvela-scaled
start_weston "$socket" 800x600 --scale=2

env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=1 \
  "$DORVELA_APP_DIR/dorvela" 2>"$E2E_TMP/quiz.err" &
pid=$!
wait_until 20 weston_desktop_covered || fail "the quiz does not cover the scaled output"
menu_shot wayland

grep -Eq 'create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, 1600, 1200,' "$E2E_TMP/quiz.err" ||
  fail "no buffer of the output's 1600x1200 pixels: $(grep -E 'create_buffer|set_buffer_scale' "$E2E_TMP/quiz.err" | head)"
other=$(grep -Ev '^\[ *[0-9]+\.[0-9]+\] ' "$E2E_TMP/quiz.err" || true)
[ -z "$other" ] || fail "the quiz wrote to stderr: $(head -n 20 <<<"$other")"
# Small text is smoothed differently on the two platforms (a few thousand
# pixels of the notice); the design drawn twice as large would differ in most.
diff=$(compare -metric AE "$E2E_TMP/x11.png" "$E2E_TMP/wayland.png" null: 2>&1 || true)
diff=$(printf '%.0f' "$diff") || fail "compare failed: $diff"
[ "$diff" -lt 19200 ] ||
  fail "the menu on the scaled output differs from the 1600x1200 one in $diff pixels"
echo "wayland_scaled_output: ok ($diff pixels differ)"
