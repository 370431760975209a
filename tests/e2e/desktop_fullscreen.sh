#!/usr/bin/env bash
# The quiz on an X11 desktop at 800x600: xfwm4 with an xfce4-panel along the
# top. The main window takes the window manager's full-screen state, covers
# the panel and the whole screen above every other window, and takes keys
# without being given the focus by hand; Alt+F4 leaves it open. An error
# window (a picture missing from a copied application folder) shows above it.
source "$E2E_LIB"
start_xvfb 800x600
start_session_bus
export NO_AT_BRIDGE=1 # no accessibility bus for the desktop's GTK programs

# The panel is drawn in a colour of its own so that its pixels can be counted.
PANEL="#FF00FF"
conf="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
mkdir -p "$conf"
cat >"$conf/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="26"/>
      <property name="background-style" type="uint" value="1"/>
      <property name="background-rgba" type="array">
        <value type="double" value="1"/>
        <value type="double" value="0"/>
        <value type="double" value="1"/>
        <value type="double" value="1"/>
      </property>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="tasklist"/>
    <property name="plugin-2" type="string" value="clock"/>
  </property>
</channel>
XML

panel_shown() { [ "$(colour_pixels "$PANEL")" -gt 10000 ]; }

start_xfwm4
xfce4-panel >"$E2E_TMP/panel.log" 2>&1 &
wait_until 30 panel_shown || fail "the panel did not show"
xprop -root _NET_WORKAREA | grep -q '= 0, 26, 800, 574' || fail "the panel reserves no strip: $(xprop -root _NET_WORKAREA)"

# stacking: the window manager's managed windows from the bottom up, in
# decimal, one a line.
stacking() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do echo $((id)); done
}
topmost_client() { stacking | tail -n1; }
# stacked_above A B: window A lies above window B.
stacked_above() {
  local order
  order=$(stacking | sed 's/.*/ & /' | tr -d '\n')
  [[ $order == *" $2 "*" $1 "* ]]
}

# covers_screen ID: the window is in the full-screen state, covers the whole
# screen at (0, 0), is the topmost window, and no pixel of the panel shows.
# (xfwm4 keeps a focused full-screen window in a layer of its own, above
# the panel's, and drops _NET_WM_STATE_ABOVE from it.)
covers_screen() {
  [[ $(xprop -id "$1" _NET_WM_STATE) == *_NET_WM_STATE_FULLSCREEN* ]] || return 1
  [ "$(window_geometry "$1")" = "0 0 800 600" ] || return 1
  [ "$(topmost_client)" = "$1" ] || return 1
  no_pixels "$PANEL"
}
expect_covers_screen() {
  wait_until 10 covers_screen "$1" && return 0
  fail "$2: state $(xprop -id "$1" _NET_WM_STATE), geometry $(window_geometry "$1"), topmost $(topmost_client), $(colour_pixels "$PANEL") panel pixels"
}

TOP="#3A678A" # the ticket's upper half

# Keys are typed with no focus given by hand: the window manager and the key
# lock must have brought them to the quiz.
"$DORVELA_APP_DIR/dorvela" 2>"$E2E_TMP/quiz.err" &
pid=$!
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
expect_covers_screen "$win" "the main window at start"
wait_for_menu
xdotool key Return # start a ticket on the menu
wait_until 5 pixel_is 790 200 "$TOP" || fail "Enter on the menu started no ticket: $(pixel 790 200) at (790,200)"
xdotool key alt+F4
sleep 1
kill -0 "$pid" || fail "Alt+F4 ended the quiz"
expect_covers_screen "$win" "after Alt+F4"
xdotool key Escape # back to the menu
sleep 0.5
xdotool key Escape # the quit question
sleep 0.5
xdotool key Return # "Да"
wait_exit "$pid" 15 || fail "the quit choice did not end the program"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the quit choice"
[ ! -s "$E2E_TMP/quiz.err" ] || fail "the quiz wrote to stderr: $(cat "$E2E_TMP/quiz.err")"
wait_until 10 panel_shown || fail "the panel did not come back after the quiz"

# A missing logo picture: the error window opens over the full-screen quiz,
# visible, and Enter closes it. (While another window has the focus, even
# the quiz's own dialog, xfwm4 moves a full-screen window out of its
# full-screen layer, so the panel shows until the error window closes.)
DIALOG="#EEF3FB" # the error window's background
app=$(copy_app_without LOGO.BPF)
"$app/dorvela" 2>"$E2E_TMP/quiz.err" &
pid=$!
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear with a picture missing"
box=$(wait_for_window "ОШИБКА ПРИ ВЫПОЛНЕНИИ ПРОГРАММЫ.*" 20) || fail "no error window for the missing picture"
error_over_quiz() {
  stacked_above "$box" "$win" && [ "$(colour_pixels "$DIALOG")" -gt 5000 ]
}
wait_until 10 error_over_quiz || fail "the error window is not over the quiz: stacking $(stacking | tr '\n' ' '), error window $box, quiz $win, $(colour_pixels "$DIALOG") of its pixels"
[[ $(xprop -id "$win" _NET_WM_STATE) == *_NET_WM_STATE_FULLSCREEN* ]] || fail "the quiz left full screen for the error window"
[ "$(window_geometry "$win")" = "0 0 800 600" ] || fail "the quiz moved for the error window: $(window_geometry "$win")"
xdotool key Return
wait_until 5 no_window "ОШИБКА ПРИ ВЫПОЛНЕНИИ ПРОГРАММЫ.*" || fail "Enter did not close the error window"
expect_covers_screen "$win" "after the error window"
kill -0 "$pid" || fail "the quiz ended with the error window"
kill "$pid"
wait_exit "$pid" 10 || fail "the quiz did not end on SIGTERM"
echo "desktop_fullscreen: ok"
