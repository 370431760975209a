# Helpers for the end-to-end tests: a private Xvfb, a private home, settings
# and runtime folder, and waiting for windows. Source it from a test script.

set -euo pipefail

# A UTF-8 locale whatever the caller has (often none at all): without one Qt
# writes a window's title in Latin-1 and xdotool finds no Cyrillic name. A
# script that needs another language sets it for the program it starts.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE

E2E_TMP=$(mktemp -d)
export HOME="$E2E_TMP/home"
export XDG_CONFIG_HOME="$E2E_TMP/config"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
# The machine's own system-wide settings (/etc/xdg) never reach a test: an
# empty folder stands in for them. A script that tests them sets its own.
export XDG_CONFIG_DIRS="$E2E_TMP/system-config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_DIRS"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# No desktop session bus in the tests: the programs must cope without one.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-bus"

XVFB_PID=""

# nap SECONDS: sleeps without starting a process: waits that long for a line
# on a pipe that never gets one.
exec {NAP_FD}<> <(:)
nap() {
  read -r -t "$1" -u "$NAP_FD" || true
}

e2e_cleanup() {
  local pids i
  pids=$(jobs -p || true)
  [ -n "$pids" ] && kill $pids 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  # A program that does not end on the polite signal (a desktop panel whose
  # display and session bus went away with it) is killed after 3 s.
  for i in $(seq 1 30); do
    pids=$(jobs -pr || true)
    [ -z "$pids" ] && break
    sleep 0.1
  done
  [ -n "$pids" ] && kill -9 $pids 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# start_xvfb WIDTHxHEIGHT: starts a server on a free display and exports DISPLAY.
start_xvfb() {
  local size="$1"
  exec 3> "$E2E_TMP/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$E2E_TMP/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    if [ -s "$E2E_TMP/display" ]; then break; fi
    sleep 0.1
  done
  exec 3>&-
  export DISPLAY=":$(head -n1 "$E2E_TMP/display")"
  for i in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  cat "$E2E_TMP/xvfb.log" >&2
  return 1
}

# wait_for_window NAME [SECONDS]: prints the id of the first visible window with that name.
wait_for_window() {
  local name="$1" seconds="${2:-15}" id=""
  local end=$((SECONDS + seconds))
  while [ $SECONDS -lt $end ]; do
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    nap 0.2
  done
  return 1
}

# count_windows NAME: how many visible windows have that name.
count_windows() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

# no_window NAME: no visible window has that name.
no_window() {
  [ "$(count_windows "$1")" = 0 ]
}

# window_geometry ID: prints "X Y W H".
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_exit PID SECONDS: waits for a child process to end and sets EXIT_CODE;
# returns 1 when it is still running after that time.
EXIT_CODE=""
wait_exit() {
  local pid="$1" end=$((SECONDS + $2))
  while kill -0 "$pid" 2>/dev/null; do
    [ $SECONDS -ge $end ] && return 1
    nap 0.1
  done
  EXIT_CODE=0
  wait "$pid" || EXIT_CODE=$?
  return 0
}

# send_keys ID KEY...: gives the window the input focus (there is no window
# manager to do it) and types the keys through XTEST, as a keyboard would.
send_keys() {
  local id="$1"; shift
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool key "$@"
}

# The screen is read straight from the X server by screen_probe
# (tests/support), a few milliseconds a look: the scripts poll it often.
# Screenshots to keep or compare are taken with ImageMagick's import.

# colour_pixels COLOUR: how many pixels on the screen have exactly that colour.
colour_pixels() {
  "$SCREEN_PROBE" count "$1"
}

# no_pixels COLOUR: no pixel on the screen has that colour.
no_pixels() {
  [ "$(colour_pixels "$1")" = 0 ]
}

# pixel X Y: the colour on the screen there, as #RRGGBB (nothing when it
# cannot be read).
pixel() {
  "$SCREEN_PROBE" pixel "$1" "$2" || true
}

# pixel_is X Y COLOUR: the screen has that colour there.
pixel_is() {
  [ "$(pixel "$1" "$2")" = "$3" ]
}

# menu_shown: the screen shows a picture that is neither the logo (almost
# all white) nor the black before the first frame: less than a third of it
# is white and less than a third black.
menu_shown() {
  local width height white black
  read -r width height < <("$SCREEN_PROBE" size)
  read -r white black < <("$SCREEN_PROBE" count "#FFFFFF" "#000000")
  [ $((white * 3)) -lt $((width * height)) ] && [ $((black * 3)) -lt $((width * height)) ]
}

# launch_quiz PROGRAM [ARG...]: starts the quiz in the background with its
# stderr in $QUIZ_LOG, the view's debug lines ("page=menu", "page=ticket
# task=3", ...) among it; sets pid.
QUIZ_LOG="$E2E_TMP/quiz.log"
LOG_SEEN=0
launch_quiz() {
  : >"$QUIZ_LOG"
  LOG_SEEN=0
  QT_LOGGING_RULES="dorvela.view.debug=true${QUIZ_LOG_RULES:+;$QUIZ_LOG_RULES}" QT_FORCE_STDERR_LOGGING=1 "$@" 2>"$QUIZ_LOG" &
  pid=$!
}

# wait_for_log LINE [SECONDS]: waits (20 s unless told) for that whole line in
# $QUIZ_LOG after the last line waited for, so that a repeated line is waited
# for anew.
# It looks twenty times a second with the shell's own builtins: a look costs
# no process. A line counts once it is whole.
wait_for_log() {
  local end=$((SECONDS + ${2:-20})) lines i
  while :; do
    mapfile -s "$LOG_SEEN" lines <"$QUIZ_LOG"
    for i in "${!lines[@]}"; do
      if [ "${lines[i]}" = "$1"$'\n' ]; then
        LOG_SEEN=$((LOG_SEEN + i + 1))
        return 0
      fi
    done
    [ $SECONDS -ge $end ] && return 1
    nap 0.05
  done
}

# wait_for_view STATE [SECONDS]: waits for the page (and task) the quiz shows
# next, e.g. "menu", "ticket task=2", "results". A page takes keys once shown.
wait_for_view() {
  wait_for_log "dorvela.view: page=$1" "${2:-20}" ||
    fail "the quiz did not show $1: $(tail -n 5 "$QUIZ_LOG" | tr '\n' ' ')"
}

# wait_for_menu [SECONDS]: waits (20 s unless told) for the menu that follows
# the logo to show and take keys: for its log line when the quiz was started
# by launch_quiz, for half a second more otherwise.
wait_for_menu() {
  wait_until "${1:-20}" menu_shown || fail "no menu after the logo: the screen is mostly white or black"
  if [ -s "$QUIZ_LOG" ]; then
    wait_for_view menu
  else
    sleep 0.5
  fi
}

# expect_pixel X Y COLOUR WHAT: waits up to 3 s for the colour.
expect_pixel() {
  local got="" i
  for i in $(seq 1 15); do
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] && return 0
    nap 0.2
  done
  fail "$4: $got at ($1,$2), expected $3"
}

# Pixels of the yes/no lists' cursor bar (#A43411) on the screen: many while
# a quit or retry panel is open, none while it is closed.
bar_pixels() {
  colour_pixels "#A43411"
}

# panel_is open|closed: a panel is open (or none is).
panel_is() {
  local n
  n=$(bar_pixels)
  if [ "$1" = open ]; then [ "$n" -gt 1000 ]; else [ "$n" = 0 ]; fi
}

# expect_panel open|closed WHAT: waits up to 5 s for a panel to be open (or
# for none to be); fails when it does not come to that.
expect_panel() {
  wait_until 5 panel_is "$1" || fail "$2: a panel was to be $1 ($(bar_pixels) bar pixels)"
}

# answered_shown: the lower half of the ticket is in the colour of a right
# or a wrong answer (counted in the screen's rightmost column but 10 px).
answered_shown() {
  local width height right wrong
  read -r width height < <("$SCREEN_PROBE" size)
  read -r right wrong < <("$SCREEN_PROBE" count $((width - 10)) 0 1 "$height" "#339366" "#D8384D")
  [ $(((right + wrong) * 5)) -gt "$height" ]
}

# answer_tasks WINDOW FROM TO: answers tasks FROM to TO of the running
# ticket (started by launch_quiz) with variant 1: chosen and applied; once
# the answer shows, on to the next task, or after the last to the results.
answer_tasks() {
  local win="$1" i
  for i in $(seq "$2" "$3"); do
    send_keys "$win" 1 Return
    wait_until 10 answered_shown || fail "task $i: no answer shown"
    send_keys "$win" Return
    if [ "$i" -lt 10 ]; then wait_for_view "ticket task=$((i + 1))"; else wait_for_view results; fi
  done
}

# click_at X Y [BUTTON] [PAUSE]: moves the pointer there and clicks.
click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click "${3:-1}"
  sleep "${4:-0.5}"
}

# wait_until SECONDS COMMAND...: runs the command every 0.2 s until it
# succeeds; returns 1 when it has not within that time.
wait_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -ge $end ] && return 1
    nap 0.2
  done
}

# start_xfwm4: starts the xfwm4 window manager and returns once a window
# mapped after it gets the focus. xfwm4 gives a new window the focus with
# the time of the last X event it has read; just after it starts that time
# can be older than its own start-up focus on its check window, and the X
# server then ignores the focus it gives the next window, which never
# becomes active. So this waits until that start-up focus is done, then
# changes a root property, whose PropertyNotify brings xfwm4 a later time.
start_xfwm4() {
  xfwm4 --compositor=off >"$E2E_TMP/xfwm4.log" 2>&1 &
  wait_until 20 xfwm4_started || fail "xfwm4 did not start: $(tail -n 3 "$E2E_TMP/xfwm4.log")"
  xprop -root -f DORVELA_TEST_TIME 32c -set DORVELA_TEST_TIME 1
}
xfwm4_started() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
  [ -n "$check" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((check))" ]
}

# start_session_bus: a private D-Bus session bus for desktop programs,
# exported as DBUS_SESSION_BUS_ADDRESS. It ends with the other jobs, and the
# services it started (xfconfd) end with it.
start_session_bus() {
  local socket="$E2E_TMP/session-bus"
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$socket" >"$E2E_TMP/dbus.log" 2>&1 &
  wait_until 10 test -S "$socket" || { echo "the session bus did not start" >&2; return 1; }
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$socket"
}

# start_weston SOCKET WIDTHxHEIGHT [OPTION...]: Weston on its X11 backend in
# the Xvfb, listening on SOCKET, its output that size (in its own logical
# pixels) with the options given, its background ($BACKGROUND) and top
# panel ($PANEL) in colours of their own; returns once both show.
BACKGROUND="#FF00FF" PANEL="#00FF00"
start_weston() {
  local socket="$1" size="$2"
  shift 2
  printf '%s\n' '[core]' 'idle-time=0' '[shell]' 'background-color=0xffff00ff' 'panel-color=0xff00ff00' \
    'panel-position=top' 'locking=false' 'animation=none' 'startup-animation=none' >"$XDG_CONFIG_HOME/weston.ini"
  weston --backend=x11-backend.so --use-pixman --width="${size%x*}" --height="${size#*x}" "$@" \
    --socket="$socket" --log="$E2E_TMP/weston.log" >/dev/null 2>&1 &
  wait_until 30 weston_desktop_shown || fail "Weston's desktop did not show: $(tail -n 5 "$E2E_TMP/weston.log")"
}
# Weston's panel and background show; or nothing of either (a full-screen
# window covers the output).
weston_desktop_shown() { [ "$(colour_pixels "$PANEL")" -gt 10000 ] && [ "$(colour_pixels "$BACKGROUND")" -gt 100000 ]; }
weston_desktop_covered() { [ "$(colour_pixels "$PANEL")" = 0 ] && [ "$(colour_pixels "$BACKGROUND")" = 0 ]; }

# copy_app_without PICTURE...: an application folder in $E2E_TMP/app with a
# copy of the quiz and links to everything else it reads at 800x600, less
# the named pictures of FORM.A. Prints the folder.
copy_app_without() {
  local app="$E2E_TMP/app" name
  mkdir -p "$app/FORM.A"
  cp "$DORVELA_APP_DIR/dorvela" "$app/"
  for name in kbdlk.so Font Tickets.dbs; do ln -s "$DORVELA_APP_DIR/$name" "$app/$name"; done
  ln -s "$DORVELA_APP_DIR"/FORM.A/* "$app/FORM.A/"
  for name in "$@"; do rm "$app/FORM.A/$name"; done
  echo "$app"
}
