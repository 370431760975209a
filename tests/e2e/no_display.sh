#!/usr/bin/env bash
# Started without a display (a wrong DISPLAY, an X server that wants a
# cookie the program lacks, no Wayland socket), every program with a window
# says so in one line of the user's language and ends with code 1; --help and --version
# still need no display. The low-resolution warning is titled with the
# product name alone.
source "$E2E_LIB"

# no_display WHAT LANG ENV...: each program started with that environment.
no_display() {
  local what="$1" lang="$2" program expected
  shift 2
  for program in dorvela soundsetup dorvela-teacher; do
    set +e
    env "$@" LANG="$lang" LC_ALL= "$DORVELA_APP_DIR/$program" >"$E2E_TMP/out" 2>"$E2E_TMP/err"
    local code=$?
    set -e
    [ "$code" = 1 ] || fail "$program, $what: exit code $code: $(head -n 3 "$E2E_TMP/err")"
    [ "$(wc -l <"$E2E_TMP/err")" = 1 ] || fail "$program, $what: not one line: $(cat "$E2E_TMP/err")"
    case "$lang" in
      ru*) expected="$program: графический сеанс не найден" ;;
      *) expected="$program: no graphical session was found" ;;
    esac
    grep -q "^$expected" "$E2E_TMP/err" || fail "$program, $what: $(cat "$E2E_TMP/err")"
    [ ! -s "$E2E_TMP/out" ] || fail "$program, $what: wrote to standard output"
  done
}

no_display "no DISPLAY" ru_RU.UTF-8 -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=
no_display "a wrong DISPLAY" ru_RU.UTF-8 DISPLAY=:4242 QT_QPA_PLATFORM=xcb
no_display "a wrong DISPLAY, English" C.UTF-8 DISPLAY=:4242 QT_QPA_PLATFORM=xcb
no_display "no Wayland socket" en_GB.UTF-8 WAYLAND_DISPLAY=wayland-4242 QT_QPA_PLATFORM=wayland

# An X server that takes only clients with its cookie, on the first free
# display number (a fixed one is taken when two suites run at once). The
# server takes every cookie of its file, whatever display it names; the
# client looks one up by the display number the server chose.
cookie=$(mcookie)
xauth -f "$E2E_TMP/xauth" add ":0" . "$cookie"
exec 4>"$E2E_TMP/cookie-display"
Xvfb -displayfd 4 -auth "$E2E_TMP/xauth" -screen 0 800x600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
exec 4>&-
wait_until 10 test -s "$E2E_TMP/cookie-display" || fail "the X server with a cookie did not start"
cookie_display=":$(head -n1 "$E2E_TMP/cookie-display")"
xauth -f "$E2E_TMP/xauth" add "$cookie_display" . "$cookie"
XAUTHORITY="$E2E_TMP/xauth" wait_until 10 xdpyinfo -display "$cookie_display" ||
  fail "the X server with a cookie did not start"
no_display "a missing XAUTHORITY" ru_RU.UTF-8 DISPLAY="$cookie_display" XAUTHORITY="$E2E_TMP/no-such-file" QT_QPA_PLATFORM=xcb

for program in dorvela soundsetup dorvela-teacher; do
  env -u DISPLAY -u WAYLAND_DISPLAY "$DORVELA_APP_DIR/$program" --version >/dev/null || fail "$program --version needs a display"
  env -u DISPLAY -u WAYLAND_DISPLAY "$DORVELA_APP_DIR/$program" --help >/dev/null || fail "$program --help needs a display"
done

# Below 800x600 the quiz warns in a message box titled with its name alone.
start_xvfb 640x480
QT_LOGGING_RULES= "$DORVELA_APP_DIR/dorvela" 2>"$E2E_TMP/quiz.err" &
pid=$!
wait_until 20 sh -c 'xdotool search --onlyvisible --name "Дорвела" >/dev/null 2>&1' || fail "no low-resolution warning"
titles=$(for id in $(xdotool search --onlyvisible --name "Дорвела"); do xdotool getwindowname "$id"; done)
# (A warning box's title is the product name after one space.)
[ "$titles" = " Дорвела" ] || fail "the warning is titled: '$titles'"
kill "$pid" 2>/dev/null || true
echo "no_display: ok"
