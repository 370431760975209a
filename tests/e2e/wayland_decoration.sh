#!/usr/bin/env bash
# soundsetup as a native Wayland client of Weston, which leaves the window's
# frame to the client. The fixed-size dialog gets the tool's own caption: its
# title and a close button, and between them nothing (Qt's stock frame puts
# minimise and maximise buttons there). The caption drags the dialog, and a
# click on the close button ends the tool with code 0. A frame the user chose
# with QT_WAYLAND_DECORATION stays.
source "$E2E_LIB"
start_xvfb 800x600
socket=wayland-dorvela
start_weston "$socket" 800x600
shots="$DORVELA_APP_DIR/Testing/e2e"
mkdir -p "$shots"

# start_tool [VAR=VALUE...]: soundsetup on Weston with no X display, its
# stderr with the decoration's debug lines (and the protocol log when
# WAYLAND_DEBUG=1 is given) in $LOG; sets pid.
LOG="$E2E_TMP/soundsetup.err"
start_tool() {
  env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
    QT_LOGGING_RULES="dorvela.decoration.debug=true" "$@" "$DORVELA_APP_DIR/soundsetup" 2>"$LOG" &
  pid=$!
}
other_stderr() { grep -Ev '^dorvela\.decoration: |^\[ *[0-9]+\.[0-9]+\] ' "$LOG" || true; }
CAPTION="#000080" DIALOG="#EFEFEF"
dialog_shown() { [ "$(colour_pixels "$DIALOG")" -gt 50000 ]; }
# caption_box: the caption's extent on the screen, as WxH+X+Y.
caption_box() {
  import -window root "$E2E_TMP/shot.png"
  convert "$E2E_TMP/shot.png" -fill black +opaque "$CAPTION" -fill white -opaque "$CAPTION" -format "%@" info:
}
# count_in W H X Y COLOUR: pixels of that colour in the area of the last shot.
count_in() {
  convert "$E2E_TMP/shot.png" -crop "$1x$2+$3+$4" +repage -fill black +opaque "$5" -fill white -opaque "$5" \
    -format "%[fx:round(mean*w*h)]" info:
}

# Qt's stock frame when the user asks for it: no caption of ours.
start_tool QT_WAYLAND_DECORATION=bradient
wait_until 20 dialog_shown || fail "no dialog on Weston: $(head -n 5 "$LOG")"
no_pixels "$CAPTION" || fail "the user's choice of frame was overridden: $(colour_pixels "$CAPTION") caption pixels"
import -window root "$shots/wayland_decoration_stock.png"
kill "$pid"
wait_exit "$pid" 10 || fail "soundsetup did not end on SIGTERM"
[ -z "$(cat "$LOG")" ] || fail "soundsetup wrote to stderr: $(head -n 20 "$LOG")"

start_tool WAYLAND_DEBUG=1
painted() { grep -q '^dorvela\.decoration: caption of Настройка звуковых сигналов with ' "$LOG"; }
wait_until 20 painted || fail "soundsetup's frame was not drawn: $(head -n 5 "$LOG")"
grep -m1 '^dorvela\.decoration: ' "$LOG"
grep -q ' with title close at 401 x 18$' "$LOG" || fail "the caption has other parts: $(grep -m1 '^dorvela' "$LOG")"
caption_shown() { [ "$(colour_pixels "$CAPTION")" -gt 3000 ]; }
wait_until 10 caption_shown || fail "no caption on the screen: $(colour_pixels "$CAPTION") of its pixels"
import -window root "$shots/wayland_decoration.png"
box=$(caption_box)
read -r w h x y <<<"${box//[x+]/ }"
[ "$w" = 401 ] && [ "$h" = 18 ] || fail "the caption is $box, not 401x18"
# The close button at the right end: a 16x14 face with a black cross.
bx=$((x + w - 17)) by=$((y + 2))
[ "$(count_in 16 14 "$bx" "$by" "$CAPTION")" = 0 ] || fail "caption colour in the close button at $bx,$by"
[ "$(count_in 16 14 "$bx" "$by" "#000000")" -ge 28 ] || fail "no cross on the close button at $bx,$by"
# Left of it, where Qt's stock frame has its two other buttons, only the
# caption's own colour.
[ "$(count_in 80 18 $((bx - 82)) "$y" "$CAPTION")" = $((80 * 18)) ] ||
  fail "something besides the close button at the caption's right end ($box)"

# Weston tells a client of the pointer once it moves onto its surface; the
# dialog opened under a pointer that stood still.
xdotool mousemove 1 1
enters() { grep -c 'wl_pointer@[0-9]*\.enter(' "$LOG" || true; }
entered() { [ "$(enters)" -gt "$1" ]; }
before=$(enters)
xdotool mousemove $((x + 100)) $((y + 9))
wait_until 5 entered "$before" || fail "Weston did not tell the dialog of the pointer on its caption"
# Dragged by its caption (towards the middle of the screen), the dialog
# follows the pointer. The press makes the dialog ask Weston to move it;
# Weston starts the move by taking the pointer from it (a leave after the
# request). Motions before that would reach the dialog instead of moving it.
dx=-10
[ "$x" -lt 200 ] && dx=10
xdotool mousedown 1
move_started() { sed -n '/-> xdg_toplevel@[0-9]*\.move(/,$p' "$LOG" | grep -q 'wl_pointer@[0-9]*\.leave('; }
wait_until 5 move_started || fail "the press on the caption started no move"
for step in 1 2 3 4; do xdotool mousemove $((x + 100 + dx * step)) $((y + 9 + 10 * step)); done
xdotool mouseup 1
moved() { [ "$(caption_box)" = "401x18+$((x + 4 * dx))+$((y + 40))" ]; }
wait_until 5 moved || fail "the dialog did not follow its caption: $box, then $(caption_box)"
x=$((x + 4 * dx)) y=$((y + 40)) bx=$((bx + 4 * dx)) by=$((by + 40))
click_at $((bx + 8)) $((by + 7))
wait_exit "$pid" 10 || fail "the close button did not end soundsetup"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close button"
[ -z "$(other_stderr)" ] || fail "soundsetup wrote to stderr: $(other_stderr | head -n 20)"
echo "wayland_decoration: ok"
