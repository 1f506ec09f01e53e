#!/usr/bin/env bash
# End-to-end full-screen run: the real program on a virtual screen of the given size, bare
# (no window manager: kiosks, CI) or under openbox. It starts (in full screen when the
# screen is under 1024 x 768), Alt+Return switches mode twice; in each mode the picture
# must cover the window (the whole screen in full screen), the game's cursor must be drawn
# at the pointer, and a click on the demo's seal where it is drawn must reach it.
# Where the next mode's place is known beforehand, the pointer is put on the seal before
# the switch, and the cursor check and the click come without moving it: the game must find
# the pointer anew when the window moves under it. (SDL's own full-screen switch, used under
# a window manager, may move the pointer with the window: the cursor is then checked where
# the pointer went, and the pointer is put on the seal for the click.)
# usage: fullscreen.sh PROGRAM WIDTHxHEIGHT none|openbox
set -u
prog=$1 screen_size=$2 wm_kind=$3
name=fullscreen-$screen_size-$wm_kind
for tool in xdotool xwininfo xprop import convert; do
  command -v $tool >/dev/null || { echo "$name: $tool is not installed"; exit 1; }
done
[ "$wm_kind" = none ] || command -v "$wm_kind" >/dev/null || { echo "$name: $wm_kind is not installed"; exit 1; }
. "$(dirname "$0")/e2e_common.sh"
screen=$screen_size wm=$wm_kind
# The seal's centre in the game's screen, from the GUI script the program loads.
rect=$(widget_rect "$(dirname "$prog")/home/gameres/gui/main.agui" mainpanel/seal) ||
  { echo "$name: no seal in the GUI script"; exit 1; }
read -r sx sy sw sh <<<"$rect"
# Screenshots stay in $E2E_SHOTS when it is set.
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export sx=$((sx + sw / 2)) sy=$((sy + sh / 2)) shots screen wm

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
SW=${screen%x*} SH=${screen#*x}
win=$(main_window $pid)
[ -n "$win" ] || { fail "no window"; kill -KILL $pid; exit 1; }
wait_log "parsing finished" || fail "the GUI did not load"
sleep 1

# The place of a mode's drawing area when it is known beforehand: the whole screen in
# full screen; without a window manager the window the device lays out (the game's size,
# shrunk to fit, centred). A window manager places its window itself.
expected_place() {
  if [ "$1" = full ]; then
    echo "0 0 $SW $SH"
  elif [ "$wm" = none ]; then
    awk -v sw=$SW -v sh=$SH 'BEGIN { s = sw / 1024; if (sh / 768 < s) s = sh / 768
      w = 1024; h = 768; if (s < 1) { w = int(1024 * s); h = int(768 * s) }
      printf "%d %d %d %d\n", int((sw - w) / 2), int((sh - h) / 2), w, h }'
  fi
}

# usage: phase TAG MODE KEY PLACE -- presses KEY (none at the start), waits for the mode's
# drawing area (PLACE when known), then checks the picture, the cursor and a click.
phase() {
  local tag=$1 mode=$2 key=$3 place=$4 preplaced=0 file="$shots/$name-$1.png"
  if [ -n "$place" ]; then
    read -r GX GY GW GH <<<"$place"
    xdotool mousemove $(to_screen $sx $sy)
    preplaced=1
    sleep 0.3
  fi
  [ "$key" = none ] || xdotool key $key
  settle $win "$place"
  [ -z "$place" ] || [ "$GX $GY $GW $GH" = "$place" ] ||
    fail "$tag: the $mode drawing area is at $GX $GY $GW $GH, not $place"
  if [ $mode = full ] && [ "$GX $GY $GW $GH" != "0 0 $SW $SH" ]; then
    fail "$tag: full screen does not cover the screen ($GX $GY $GW $GH)"
  fi
  local target
  target=$(to_screen $sx $sy)
  if [ $preplaced = 0 ]; then
    xdotool mousemove $target
    sleep 0.3
  fi
  # A few frames to draw the cursor where the game finds the pointer.
  sleep 0.3
  shot "$file"
  check_picture "$file" $tag
  eval "$(xdotool getmouselocation --shell)"
  check_cursor "$file" $tag $X $Y
  local moved=""
  if [ "$X $Y" != "$target" ]; then
    moved=" (moved by the switch to $X,$Y)"
    xdotool mousemove $target
    sleep 0.3
  fi
  click_counted "Demo. Click on 'seal'" $tag
  echo "$name: $tag: $mode, drawing area $GX $GY $GW $GH, seal at $target$moved"
}

start=window
[ $SW -lt 1024 ] || [ $SH -lt 768 ] && start=full
other=full
[ $start = full ] && other=window
phase 1-start $start none "$(expected_place $start)"
first="$GX $GY $GW $GH"
phase 2-toggled $other alt+Return "$(expected_place $other)"
# Back in the first mode, the first mode's place.
phase 3-back $start alt+Return "$first"
STEPS
)
run_under_xvfb "$prog" "$steps"
check_log "orvex Engine stopped"
