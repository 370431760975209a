#!/usr/bin/env bash
# A teacher's ticket from a text source with a PNG question picture and an
# SVG picture of variants, built by the tickets tool and put into the
# TicketFolder: the quiz shows its pictures at the size of the screen at
# 1280x1024 and at 1920x1080; then dorvela-teacher opens it, one text is
# edited with the keyboard and saved, and the file holds it. Under a window
# manager at 1366x768 and at 1024x768 the teacher's window, its frame
# included, fits the screen. Screenshots of the teacher's program go to
# $DORVELA_SCREENSHOTS (default: screenshots/ in the build folder).
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
out=${DORVELA_SCREENSHOTS:-$APP/screenshots}
mkdir -p "$out"
# The tool's English words, which the checks below read, whatever the locale.
tickets() { LANGUAGE= LC_ALL=C.UTF-8 "$APP/tools/tickets" "$@"; }

SOURCE="$E2E_TMP/source"
TICKETS="$E2E_TMP/Билеты класса"
mkdir -p "$SOURCE/pictures" "$TICKETS" "$XDG_CONFIG_HOME/Velmora"
RED="#C81E1E" GREEN="#33AA66"
convert -size 400x300 "xc:$RED" "$SOURCE/pictures/crossing.png"
cat >"$SOURCE/pictures/directions.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="500" height="160" viewBox="0 0 500 160">
  <rect width="500" height="160" fill="#33aa66"/>
</svg>
SVG
{
  printf '[1]\nQText = Что показывает регулировщик?\nGraph = pictures/crossing.png\n'
  printf 'VarText_1 = Стоять\nVarText_2 = Ехать прямо\nRightAnswer = 1\nExplanation = Жезл поднят: всем стоять.\n\n'
  printf '[2]\nQText = Куда можно ехать?\nGraph = Q01\nVarGraph = pictures/directions.svg\nRightAnswer = 2\n\n'
  for no in 3 4 5 6 7 8 9 10; do
    printf '[%d]\nQText = Вопрос %d\nGraph = Q01\nVarText_1 = да\nVarText_2 = нет\nRightAnswer = 1\n\n' "$no" "$no"
  done
} >"$SOURCE/class.txt"
tickets build "$SOURCE/class.txt" "$TICKETS/Класс.dbs" >"$E2E_TMP/build.log" 2>&1 ||
  fail "the ticket was not built: $(cat "$E2E_TMP/build.log")"
grep -q "10 tasks, 2 pictures carried" "$E2E_TMP/build.log" || fail "build: $(cat "$E2E_TMP/build.log")"
printf '[General]\nBeep_On=0\nBeep_From_Auduo=0\nTicketFolder=%s\nTicketDatabase=Класс.dbs\n' "$TICKETS" \
  >"$XDG_CONFIG_HOME/Velmora/Dorvela.conf"

# bbox COLOUR: "WxH" of the smallest rectangle holding every pixel of that colour.
bbox() {
  import -window root "$E2E_TMP/shot.png"
  convert "$E2E_TMP/shot.png" -fill black +opaque "$1" -format "%@" info: | cut -d+ -f1
}
# near GOT WANT WHAT: GOT ("WxH") is as wide as WANT within 2 pixels and as
# high less what the question's frame, drawn over every question picture,
# covers of its top and bottom edges (at most 40 pixels).
near() {
  local gw=${1%x*} gh=${1#*x} ww=${2%x*} wh=${2#*x}
  [ $((gw - ww)) -le 2 ] && [ $((ww - gw)) -le 2 ] && [ "$gh" -le $((wh + 2)) ] && [ "$gh" -ge $((wh - 40)) ] ||
    { cp "$E2E_TMP/shot.png" "${DORVELA_SHOT_ON_FAIL:-/dev/null}" 2>/dev/null || true; fail "$3: $1, expected $2"; }
}

# quiz SIZE QUESTION STRIP: the quiz on a screen of that size; task 1 shows
# the 4:3 PNG fitted into the question picture (QUESTION), task 2 the SVG at
# the size of the five variants (STRIP), both read from the ticket file.
quiz() {
  start_xvfb "$1"
  : >"$QUIZ_LOG"
  LOG_SEEN=0
  QT_LOGGING_RULES="dorvela.view.debug=true;dorvela.picture.debug=true" QT_FORCE_STDERR_LOGGING=1 \
    "$APP/dorvela" 2>"$QUIZ_LOG" &
  pid=$!
  win=$(wait_for_window "Дорвела" 20) || fail "$1: the quiz did not appear"
  wait_for_menu
  send_keys "$win" Return
  wait_for_view "ticket task=1"
  wait_until 5 grep -q -x -F "dorvela.picture: picture crossing read from the ticket file" "$QUIZ_LOG" ||
    fail "$1: the question picture was not the ticket file's: $(grep picture "$QUIZ_LOG" | tail -n 3)"
  wait_until 5 test "$(bbox "$RED")" != "0x0" || fail "$1: no question picture on the screen"
  near "$(bbox "$RED")" "$2" "$1: the question picture"
  answer_tasks "$win" 1 1
  wait_until 5 grep -q -x -F "dorvela.picture: picture directions read from the ticket file" "$QUIZ_LOG" ||
    fail "$1: the picture of variants was not the ticket file's"
  near "$(bbox "$GREEN")" "$3" "$1: the picture of variants"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  kill "$XVFB_PID"
  XVFB_PID=""
}

# 1280x1024: question 800x400, the PNG fitted 533x400; variants 5 x 160x256.
quiz 1280x1024 533x400 800x256
# 1920x1080 takes the 1440x1080 design: question 900x450, the PNG 600x450;
# variants 5 x 180x288.
quiz 1920x1080 600x450 900x288

# start_teacher SIZE: the teacher's program on the tickets tab, the last
# ticket of the list (the class's) open.
start_teacher() {
  start_xvfb "$1"
  : >"$QUIZ_LOG"
  LOG_SEEN=0
  QT_LOGGING_RULES="dorvela.teacher.debug=true" QT_FORCE_STDERR_LOGGING=1 "$APP/dorvela-teacher" --tickets 2>"$QUIZ_LOG" &
  tpid=$!
  win=$(wait_for_window "Дорвела — учителю" 20) || fail "$1: the teacher's program did not appear"
  send_keys "$win" End
  wait_for_log "dorvela.teacher: tickets opened Класс.dbs editable" || fail "$1: the ticket did not open: $(tail -n 3 "$QUIZ_LOG")"
}

# Worked with keys: Tab to the question, a new text, Ctrl+S.
start_teacher 1280x1024
# The list, seven buttons, the task and its menu, then the question.
send_keys "$win" Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab ctrl+a
xdotool type --delay 20 "Who stops the cars?"
send_keys "$win" ctrl+s
wait_for_log "dorvela.teacher: tickets saved Класс.dbs" || fail "the ticket was not saved: $(tail -n 3 "$QUIZ_LOG")"
tickets dump "$TICKETS/Класс.dbs" >"$E2E_TMP/dump.txt" || fail "the saved ticket does not open"
grep -q -x -F "QText = Who stops the cars?" "$E2E_TMP/dump.txt" || fail "the new text is not in the file: $(head -n 3 "$E2E_TMP/dump.txt")"
grep -q -x -F "Graph = crossing" "$E2E_TMP/dump.txt" || fail "the picture's name was lost"
tickets check "$TICKETS/Класс.dbs" --pictures "$APP" --no-screen-check >"$E2E_TMP/check.txt" 2>&1 ||
  fail "the saved ticket fails the check: $(cat "$E2E_TMP/check.txt")"

# Screenshots for the README: the list, the form and the preview after an
# answer, at three screen sizes.
shot() {
  import -window root "$E2E_TMP/shot.png"
  convert "$E2E_TMP/shot.png" -strip -define png:compression-level=9 "$out/$1"
}
teacher_on() {
  start_teacher "$1"
  # Through the buttons and the form (the picture of variants' button is off
  # for text variants) to "after the answer".
  send_keys "$win" $(printf 'Tab %.0s' $(seq 24)) space
  wait_for_log "dorvela.teacher: tickets preview task=1 after" || fail "$1: no preview after the answer"
}
# The ticket in its own (Russian) words again: xdotool types no Cyrillic.
tickets build "$SOURCE/class.txt" "$TICKETS/Класс.dbs" --force --no-screen-check >"$E2E_TMP/build.log" 2>&1 ||
  fail "the ticket was not built again: $(cat "$E2E_TMP/build.log")"
for size in 1280x1024 800x600 1920x1080; do
  kill "$tpid"
  wait "$tpid" 2>/dev/null || true
  kill "$XVFB_PID"
  XVFB_PID=""
  teacher_on "$size"
  shot "teacher-tickets-$size.png"
done

kill "$tpid"
wait "$tpid" 2>/dev/null || true
kill "$XVFB_PID"
XVFB_PID=""

# frame_within W H: the teacher's window and the frame xfwm4 draws around it
# (_NET_FRAME_EXTENTS: left, right, top, bottom) lie on a W x H screen.
frame_within() {
  local x y w h l r t b
  read -r x y w h < <(window_geometry "$win")
  read -r l r t b < <(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //; s/,//gp')
  [ -n "$b" ] && [ $((x - l)) -ge 0 ] && [ $((y - t)) -ge 0 ] && [ $((x + w + r)) -le "$1" ] && [ $((y + h + b)) -le "$2" ]
}
# On a desktop with a window manager's frame, at the smallest screens the
# window is made for.
for size in 1366x768 1024x768; do
  start_xvfb "$size"
  start_session_bus
  start_xfwm4
  : >"$QUIZ_LOG"
  LOG_SEEN=0
  QT_LOGGING_RULES="dorvela.teacher.debug=true" QT_FORCE_STDERR_LOGGING=1 "$APP/dorvela-teacher" --tickets 2>"$QUIZ_LOG" &
  tpid=$!
  win=$(wait_for_window "Дорвела — учителю" 20) || fail "$size: the teacher's program did not appear"
  send_keys "$win" End
  wait_for_log "dorvela.teacher: tickets opened Класс.dbs editable" || fail "$size: the ticket did not open"
  wait_for_log "dorvela.teacher: tickets preview task=1 before" || fail "$size: no preview"
  wait_until 10 frame_within "${size%x*}" "${size#*x}" ||
    fail "$size: the window is not on the screen: $(window_geometry "$win"), frame $(xprop -id "$win" _NET_FRAME_EXTENTS)"
  shot "teacher-window-$size.png"
  kill "$tpid"
  wait "$tpid" 2>/dev/null || true
  kill "$XVFB_PID"
  XVFB_PID=""
done
