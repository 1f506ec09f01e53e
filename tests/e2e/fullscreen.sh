#!/usr/bin/env bash
# End-to-end full-screen run: the real program on a virtual screen of the given size, bare
# (no window manager: kiosks, CI) or under openbox. On its first start the game is in full
# screen; Alt+Return switches mode twice (on a screen under 1024 x 768 the game refuses to
# leave full screen: it must stay there). In each mode the picture must cover the window
# (the whole screen in full screen), the game's cursor must be drawn at the pointer, and a
# click on a widget where it is drawn must reach it: "Cancel" of the new-profile dialog
# (the log tells), then "Options" of the title (its window shows), then "Cancel" of the
# options (its window goes).
# Where the next mode's place is known beforehand, the pointer is put on the widget before
# the switch, and the cursor check and the click come without moving it: the game must find
# the pointer anew when the window moves under it. (SDL's own full-screen switch, used under
# a window manager, may move the pointer with the window: the cursor is then checked where
# the pointer went, and the pointer is put on the widget for the click.)
# usage: fullscreen.sh PROGRAM WIDTHxHEIGHT none|openbox
set -u
prog=$1 screen_size=$2 wm_kind=$3
name=fullscreen-$screen_size-$wm_kind
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo xprop import convert
[ "$wm_kind" = none ] || need_tools "$wm_kind"
screen=$screen_size wm=$wm_kind
game_gui "$prog"
for w in create_new_profile/btn_cancel title_screen/btn_options options/btn_cancel; do
  widget_rect "$agui" $w >/dev/null || { echo "$name: no $w in the GUI script"; exit 1; }
done
# Screenshots stay in $E2E_SHOTS when it is set.
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen wm

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
SW=${screen%x*} SH=${screen#*x}
game_window
geometry $win
skip_intro
wait_shot "$shots/$name-0-dialog.png" 600 window_on $win open "$agui" create_new_profile ||
  fail "the new-profile dialog did not show"

# The place of a mode's drawing area when it is known beforehand: the whole screen in
# full screen (kept or not); without a window manager the window the device lays out (the game's size,
# shrunk to fit, centred). A window manager places its window itself.
expected_place() {
  if [ "$1" != window ]; then
    echo "0 0 $SW $SH"
  elif [ "$wm" = none ]; then
    awk -v sw=$SW -v sh=$SH 'BEGIN { s = sw / 1024; if (sh / 768 < s) s = sh / 768
      w = 1024; h = 768; if (s < 1) { w = int(1024 * s); h = int(768 * s) }
      printf "%d %d %d %d\n", int((sw - w) / 2), int((sh - h) / 2), w, h }'
  fi
}

# usage: phase TAG MODE KEY PLACE WIDGET WHAT REACHED -- presses KEY (none at the start),
# waits for the mode's drawing area (PLACE when known), checks the picture and the cursor,
# clicks WIDGET; the shell line REACHED must then hold (WHAT names its effect; a check's
# screenshot is $shots/$name-TAG-after.png).
phase() {
  local tag=$1 mode=$2 key=$3 place=$4 widget=$5 what=$6 reached=$7 preplaced=0 file="$shots/$name-$1.png"
  local target moved=""
  if [ -n "$place" ]; then
    read -r GX GY GW GH <<<"$place"
    xdotool mousemove $(widget_centre "$agui" $widget)
    preplaced=1
    sleep 0.3
  fi
  if [ "$key" != none ]; then
    xdotool key $key
    # Kept in full screen, the window has no change to wait for: the game gets time to
    # make one that would be wrong.
    [ "$mode" = kept ] && sleep 1
  fi
  settle $win "$place"
  [ -z "$place" ] || [ "$GX $GY $GW $GH" = "$place" ] ||
    fail "$tag: the $mode drawing area is at $GX $GY $GW $GH, not $place"
  if [ $mode != window ] && [ "$GX $GY $GW $GH" != "0 0 $SW $SH" ]; then
    fail "$tag: full screen does not cover the screen ($GX $GY $GW $GH)"
  fi
  target=$(widget_centre "$agui" $widget)
  [ $preplaced = 1 ] || point_widget "$agui" $widget
  # A few frames to draw the cursor where the game finds the pointer.
  sleep 0.3
  shot "$file"
  check_game_picture "$file" $tag
  eval "$(xdotool getmouselocation --shell)"
  check_game_cursor "$file" $tag $X $Y
  if [ "$X $Y" != "$target" ]; then
    moved=" (moved by the switch to $X,$Y)"
    point_widget "$agui" $widget
  fi
  xdotool click 1
  eval "$reached" || fail "$tag: the click did not reach the widget ($what)"
  echo "$name: $tag: $mode, drawing area $GX $GY $GW $GH, widget at $target$moved"
}

# The first start's default is full screen; a screen under the game's size keeps it.
other=window
[ $SW -lt 1024 ] || [ $SH -lt 768 ] && other=kept
phase 1-start full none "$(expected_place full)" create_new_profile/btn_cancel \
  "'Created new profile \"Player\"' not logged" "wait_log 'Created new profile \"Player\"' 100"
phase 2-toggled $other alt+Return "$(expected_place $other)" title_screen/btn_options "the options did not open" \
  'wait_shot "$shots/$name-$tag-after.png" 100 window_open "$agui" options'
phase 3-back full alt+Return "$(expected_place full)" options/btn_cancel "the options stayed open" \
  'wait_shot "$shots/$name-$tag-after.png" 100 window_closed "$agui" options'
STEPS
)
run_under_xvfb "$prog" "$steps"
check_log 'Created new profile "Player"' "orvex Engine stopped"
