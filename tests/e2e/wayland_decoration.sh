#!/usr/bin/env bash
# soundsetup as a native Wayland client of Weston, which leaves the window's
# frame to the client: Qt's own decoration frames the dialog, a caption with
# the dialog's title and a close button. The caption drags the dialog, and a
# click on the close button ends the tool with code 0.
source "$E2E_LIB"
start_xvfb 800x600
socket=wayland-dorvela
start_weston "$socket" 800x600
shots="$DORVELA_APP_DIR/Testing/e2e"
mkdir -p "$shots"

# soundsetup on Weston with no X display, its stderr with the protocol log
# in $LOG.
LOG="$E2E_TMP/soundsetup.err"
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=1 \
  "$DORVELA_APP_DIR/soundsetup" 2>"$LOG" &
pid=$!
other_stderr() { grep -Ev '^\[ *[0-9]+\.[0-9]+\] ' "$LOG" || true; }
DIALOG="#EFEFEF"
# The dialog's own size; what the window has beyond it is the frame.
WIDTH=401 HEIGHT=301
dialog_shown() { [ "$(colour_pixels "$DIALOG")" -gt 50000 ]; }
wait_until 20 dialog_shown || fail "no dialog on Weston: $(head -n 5 "$LOG")"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Настройка звуковых сигналов")' "$LOG" ||
  fail "the dialog gave Weston no title: $(grep -m1 'set_title' "$LOG")"

# window_box: the window's extent on the screen (all that is neither Weston's
# background nor its panel, which is the top 32 rows), as WxH+X+Y.
window_box() {
  import -window root "$E2E_TMP/shot.png"
  convert "$E2E_TMP/shot.png" -crop 800x568+0+32 +repage -fill black -opaque "$BACKGROUND" \
    -fill white +opaque black -format "%@" info: | awk -F+ '{ print $1 "+" $2 "+" $3 + 32 }'
}
# dark_in W H X Y: pixels of the last shot in that area that are dark (text
# and the button's cross): darker than 40% grey.
dark_in() {
  convert "$E2E_TMP/shot.png" -crop "$1x$2+$3+$4" +repage -colorspace gray -threshold 40% -negate \
    -format "%[fx:round(mean*w*h)]" info:
}
# dark_box W H X Y: where the dark pixels of that area are, as WxH+X+Y on
# the screen.
dark_box() {
  convert "$E2E_TMP/shot.png" -crop "$1x$2+$3+$4" +repage -colorspace gray -threshold 40% -negate \
    -format "%@" info: | awk -F'[x+]' -v x="$3" -v y="$4" '{ print $1 "x" $2 "+" $3 + x "+" $4 + y }'
}
framed() { [ "$(window_box)" != "" ] && [ "$(window_box | cut -dx -f1)" -gt "$WIDTH" ]; }
wait_until 10 framed || fail "the dialog has no frame: $(window_box)"
import -window root "$shots/wayland_decoration.png"
box=$(window_box)
read -r w h x y <<<"${box//[x+]/ }"
border=$(((w - WIDTH) / 2))
caption=$((h - HEIGHT - 2 * border))
[ "$caption" -ge 16 ] || fail "the window ($box) has no caption above the dialog"
# The title: text across the middle of the caption, left of the buttons.
title=$(dark_in $((w - 120)) "$caption" $((x + 20)) "$y")
[ "$title" -ge 100 ] || fail "no title in the caption of $box: $title pixels of text"
# The close button: the rightmost mark at the caption's right end.
close=$(dark_box 20 $((caption - border)) $((x + w - border - 20)) $((y + border)))
read -r cw ch cx cy <<<"${close//[x+]/ }"
[ "$cw" -ge 6 ] && [ "$ch" -ge 6 ] || fail "no close button at the right end of the caption ($close)"

# Weston tells a client of the pointer once it moves onto its surface; the
# dialog opened under a pointer that stood still.
xdotool mousemove 1 1
enters() { grep -c 'wl_pointer@[0-9]*\.enter(' "$LOG" || true; }
entered() { [ "$(enters)" -gt "$1" ]; }
before=$(enters)
xdotool mousemove $((x + 60)) $((y + caption / 2))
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
for step in 1 2 3 4; do xdotool mousemove $((x + 60 + dx * step)) $((y + caption / 2 + 10 * step)); done
xdotool mouseup 1
moved() { [ "$(window_box)" = "${w}x${h}+$((x + 4 * dx))+$((y + 40))" ]; }
wait_until 5 moved || fail "the dialog did not follow its caption: $box, then $(window_box)"
click_at $((cx + 4 * dx + cw / 2)) $((cy + 40 + ch / 2))
wait_exit "$pid" 10 || fail "the close button did not end soundsetup"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close button"
[ -z "$(other_stderr)" ] || fail "soundsetup wrote to stderr: $(other_stderr | head -n 20)"
echo "wayland_decoration: ok"
