#!/usr/bin/env bash
# The quiz as a native Wayland client of Weston at 800x600. Weston runs on its
# X11 backend inside Xvfb, so that xdotool can type into it and the screen
# can be read like any other. The quiz asks xdg-shell for full screen on the
# output, covers Weston's panel and background, takes keys, and writes
# nothing on stderr but the protocol log. An error window (a picture missing
# from a copied application folder) shows above it.
source "$E2E_LIB"
start_xvfb 800x600

socket=wayland-dorvela
start_weston "$socket" 800x600
output=$(xdotool search --class 'Weston Compositor' | head -n1)
[ -n "$output" ] || fail "no Weston output window"
# Weston 10's X11 backend takes a client's keyboard away on an X FocusOut and
# gives it back on the FocusIn only when the KeymapNotify that follows it is
# read in the same batch of X events; otherwise the client keeps a leave with
# no enter and every key after it is lost. So the output window gets the X
# focus once, while no client has the keyboard, and keeps it: with no window
# manager nothing else moves it.
xdotool windowfocus --sync "$output" || fail "Weston's output window did not take the X focus"

# start_quiz APP wayland|session: the quiz told to use Wayland with no X
# display at all, or left to Qt's own choice in a Wayland session that also
# has an X display (as Xwayland gives one). Its stderr with the protocol log
# and the view's debug lines goes to $E2E_TMP/quiz.err; sets pid.
QUIZ_LOG="$E2E_TMP/quiz.err"
start_quiz() {
  local how=(-u QT_QPA_PLATFORM)
  [ "$2" = wayland ] && how=(-u DISPLAY QT_QPA_PLATFORM=wayland)
  LOG_SEEN=0
  env "${how[@]}" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=1 \
    QT_LOGGING_RULES="dorvela.view.debug=true" "$1/dorvela" 2>"$QUIZ_LOG" &
  pid=$!
}
# What the quiz wrote on stderr beside the protocol log and the view's lines.
other_stderr() { grep -Ev '^\[ *[0-9]+\.[0-9]+\] |^dorvela\.view: ' "$E2E_TMP/quiz.err" || true; }
# asked_full_screen: the quiz asked for full screen on an output and drew a
# buffer of the whole output.
asked_full_screen() {
  grep -Eq 'xdg_toplevel@[0-9]+\.set_fullscreen\(wl_output@[0-9]+\)' "$E2E_TMP/quiz.err" &&
    grep -Eq 'create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, 800, 600,' "$E2E_TMP/quiz.err"
}
# key KEY...: types into Weston, which hands the keys to the focused client.
key() {
  xdotool key "$@"
}
TOP="#3A678A" # the ticket's upper half
# keyboard_focused: Weston has given a window of the quiz the keyboard; keys
# typed before that go nowhere.
keyboard_focused() { grep -Eq 'wl_keyboard@[0-9]+\.enter\(' "$E2E_TMP/quiz.err"; }

start_quiz "$DORVELA_APP_DIR" wayland
wait_until 20 asked_full_screen || fail "the quiz asked for no full screen: $(grep -E 'xdg_toplevel|create_buffer' "$E2E_TMP/quiz.err" | head -n 20)"
grep -E 'xdg_toplevel@[0-9]+\.set_fullscreen' "$E2E_TMP/quiz.err" | head -n1
wait_until 10 weston_desktop_covered || fail "Weston's desktop shows beside the quiz: $(colour_pixels "$PANEL") panel and $(colour_pixels "$BACKGROUND") background pixels"
wait_for_menu
wait_until 10 keyboard_focused || fail "Weston gave the quiz no keyboard focus"
key Return
wait_for_log "dorvela.view: page=ticket task=1" ||
  fail "Enter on the menu started no ticket: $(grep -E 'wl_keyboard|^dorvela' "$QUIZ_LOG" | tail -n 8 | tr '\n' ' ')"
wait_until 5 pixel_is 790 200 "$TOP" || fail "Enter on the menu started no ticket: $(pixel 790 200) at (790,200)"
key Escape
wait_for_view menu
key Escape
expect_panel open "the quit question on the menu"
key Return # "Да"
wait_exit "$pid" 15 || fail "the quit choice did not end the program"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the quit choice"
[ -z "$(other_stderr)" ] || fail "the quiz wrote to stderr: $(other_stderr | head -n 20)"

# Qt's own choice, and a missing logo picture: the quiz is a Wayland client
# again, the error window shows above the full-screen quiz, Enter closes it,
# and stderr stays quiet.
DIALOG="#EEF3FB" # the error window's background
start_quiz "$(copy_app_without LOGO.BPF)" session
error_shown() { [ "$(colour_pixels "$DIALOG")" -gt 5000 ]; }
wait_until 20 error_shown || fail "no error window over the quiz: $(colour_pixels "$DIALOG") of its pixels"
asked_full_screen || fail "left to Qt's choice, the quiz is no full-screen Wayland client"
no_window "Дорвела" || fail "left to Qt's choice, the quiz opened an X11 window"
# While another window is active Weston lowers a full-screen one below its
# panel, but the quiz still covers the whole background.
no_pixels "$BACKGROUND" || fail "the quiz does not cover the output behind the error window"
key Return
wait_until 5 no_pixels "$DIALOG" || fail "Enter did not close the error window"
kill -0 "$pid" || fail "the quiz ended with the error window"
wait_until 5 weston_desktop_covered || fail "Weston's desktop shows after the error window"
kill "$pid"
wait_exit "$pid" 10 || fail "the quiz did not end on SIGTERM"
[ -z "$(other_stderr)" ] || fail "the quiz wrote to stderr: $(other_stderr | head -n 20)"
echo "wayland_fullscreen: ok"
