#!/usr/bin/env bash
# The faces of a picture button in the built quiz at 800x600 follow the
# pointer across a disabled spell: "Начать" is clicked (the ticket starts
# with the button disabled under the pointer), the pointer moves away, and
# Escape returns to the menu: the button shows its plain face, not the
# hover face it had when it was clicked.
source "$E2E_LIB"
APP="$DORVELA_APP_DIR"
start_xvfb 800x600
mkdir -p "$XDG_CONFIG_HOME/Velmora"
printf '[General]\nBeep_On=0\n' > "$XDG_CONFIG_HOME/Velmora/Dorvela.conf"

# face NAME: the start button's face (74..322 x 400..460) as a picture.
face() {
  import -window root -crop 248x60+74+400 +repage "$E2E_TMP/$1.png"
}
# differing A B: how many pixels of two faces differ.
differing() {
  compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1 || true
}
# face_is NAME OTHER TEST COUNT: takes the face NAME; the number of its
# pixels that differ from face OTHER passes [ number TEST COUNT ].
face_is() {
  face "$1"
  [ "$(differing "$2" "$1")" "$3" "$4" ]
}

launch_quiz "$APP/dorvela"
win=$(wait_for_window "Дорвела" 20) || fail "the main window did not appear"
wait_for_menu
xdotool mousemove 790 300
sleep 0.5
face plain
xdotool mousemove 200 430
wait_until 5 face_is hover plain -gt 100 || fail "the hover face cannot be told from the plain face ($(differing plain hover) pixels differ)"

# A click starts the ticket; away from the button, Escape returns.
xdotool click 1
wait_for_view "ticket task=1"
xdotool mousemove 790 300
sleep 0.5
send_keys "$win" Escape
wait_for_view menu
wait_until 5 face_is back plain = 0 || fail "back on the menu the start button keeps another face ($(differing plain back) pixels differ from the plain face)"

# The pointer over it again: the hover face.
xdotool mousemove 200 430
wait_until 5 face_is over hover = 0 || fail "the pointer over the start button shows no hover face ($(differing hover over) pixels differ)"

send_keys "$win" Escape
expect_panel open "the quit question on the menu"
send_keys "$win" Return
wait_exit "$pid" 15 || fail "the quit question did not end the program"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "button_faces: ok"
