#!/usr/bin/env bash
# The README's pictures of the quiz, taken from the built program at
# 1280x1024 ($DORVELA_SCREEN_SIZE for another screen) and kept small (half size, a palette of 256 colours): the logo,
# the menu, a text task with a variant chosen, a picture task answered with
# its feedback, and the results. They are written to $DORVELA_SCREENSHOTS
# (default: screenshots/ in the build folder; `make screenshots` writes
# docs/screenshots/). Each must show the screen it names: the logo differs
# from the menu, the menu from the ticket, a task shows its marks.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
out=${DORVELA_SCREENSHOTS:-$APP/screenshots}
mkdir -p "$out"
size=${DORVELA_SCREEN_SIZE:-1280x1024}
start_xvfb "$size"
width=${size%x*}
height=${size#*x}

# shot NAME: the screen, half size, into the output folder.
shot() {
  import -window root "$E2E_TMP/$1.png"
  convert "$E2E_TMP/$1.png" -resize 50% -dither FloydSteinberg -colors 256 -strip \
    -define png:compression-level=9 "PNG8:$out/$1.png"
}

# differ A B: the full-size shots A and B differ in more than a tenth of the screen.
differ() {
  local n
  n=$(compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1 || true)
  awk -v n="$n" -v area=$((width * height)) 'BEGIN { exit !(n > area / 10) }'
}

launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
xdotool mousemove $((width - 1)) $((height - 1))
sleep 1.2
shot logo
wait_for_menu
shot menu
differ logo menu || fail "the logo shot shows the menu"

# Ticket 1 of the shipped file: task 1 has text variants, task 2 pictures
# (its right answer is 3).
send_keys "$win" Return
wait_for_view "ticket task=1"
send_keys "$win" 2
sleep 0.8 # the chosen variant's mark painted
shot text-task
differ menu text-task || fail "no ticket after Enter on the menu"
send_keys "$win" Return
wait_until 10 answered_shown || fail "task 1 shows no answer"
send_keys "$win" Return
wait_for_view "ticket task=2"
send_keys "$win" 3 Return
wait_until 10 answered_shown || fail "task 2 shows no answer"
shot picture-task
[ "$(colour_pixels "#339366")" -gt 200 ] || fail "the picture task shows no mark of a right answer"

# The other eight: variant 1, applied, then on.
send_keys "$win" Return
wait_for_view "ticket task=3"
answer_tasks "$win" 3 10
results_shot() { shot results && differ picture-task results; }
wait_until 10 results_shot || fail "the results shot shows the ticket"
expect_panel closed "results shown"

kill "$pid"
wait_exit "$pid" 15 || fail "the quiz did not end on SIGTERM"
for name in logo menu text-task picture-task results; do
  size=$(stat -c %s "$out/$name.png")
  [ "$size" -lt 400000 ] || fail "$name.png is $size bytes"
done
echo "readme_screenshots: ok ($(du -ch "$out"/*.png | tail -n1 | cut -f1) in $out)"
