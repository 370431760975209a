#!/usr/bin/env bash
# Scaling variables of the environment do not reach the quiz: with
# QT_SCALE_FACTOR=2 (or screen factors) on a 1920x1080 screen it starts,
# its window is exactly the screen, and the menu is drawn pixel for pixel as
# without them.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 1920x1080

# menu_shot NAME [VAR=VALUE...]: starts the quiz with those variables, waits
# for the menu, saves a screenshot and ends the quiz.
menu_shot() {
  local name="$1"; shift
  env "$@" "$APP/dorvela" 2>"$E2E_TMP/$name.err" &
  local pid=$!
  local win
  win=$(wait_for_window "Дорвела" 20) || fail "$name: the main window did not appear"
  read -r x y w h < <(window_geometry "$win")
  [ "$x $y $w $h" = "0 0 1920 1080" ] || fail "$name: window at $x $y $w $h, expected 0 0 1920 1080"
  wait_for_menu
  xdotool mousemove 0 0
  import -window root "$E2E_TMP/$name.png"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

menu_shot plain
menu_shot factor2 QT_SCALE_FACTOR=2
menu_shot factor15 QT_SCALE_FACTOR=1.5 QT_SCREEN_SCALE_FACTORS="2" QT_AUTO_SCREEN_SCALE_FACTOR=1

for name in factor2 factor15; do
  diff=$(compare -metric AE "$E2E_TMP/plain.png" "$E2E_TMP/$name.png" null: 2>&1 || true)
  [ "$diff" = 0 ] || fail "$name: the menu differs from the unscaled one in $diff pixels"
  [ ! -s "$E2E_TMP/$name.err" ] || fail "$name: said something on stderr: $(head -3 "$E2E_TMP/$name.err")"
done
echo "scale_factor: ok"
