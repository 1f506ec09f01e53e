#!/usr/bin/env bash
# End-to-end: the first day's clock runs out and the day begins again. The game plays a copy
# of the demo content whose first level gives 20 s (the real content's day is far longer):
# Start, the greeting and the clock's tip on the map (the clock stands still there), the study
# with its list's tip; the clock runs down in the room, the low-time glow lights, and at 00:00
# the time-over box shows; closing it restarts the day: the map and its clock's tip again, and
# in the study the clock runs again. Every step leaves a
# screenshot; the log holds no error line and the program no sanitizer report.
# usage: level_timeout.sh PROGRAM
set -u
prog=$1
name=level_timeout
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert compare od
screen=1024x768
game_gui "$prog"
cp -r "$(dirname "$prog")/home" "$work/content"
sed -i 's/^Time=.*/Time=20/' "$work/content/gameres/levels/01.ini"
grep -qx 'Time=20' "$work/content/gameres/levels/01.ini" || { echo "$name: the level copy has no Time"; exit 1; }
export WYCKHOLT_HOME=$work/content
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
game_window
settle $win "0 0 ${screen/x/ }"
crop() { convert "$1" -crop "$(screen_crop "$2")" +repage "$3"; }
alike() { [ "$(compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1)" -lt "$3" ]; }
# The clock's text: the window at the dial's foot ("paused", or the time left).
clock="53 117 72 26"

day() {
  start_with_profile "$agui" "Ada Finch" "$shots/$name-01" || return
  step "title menu"
  start_game "$agui"
  read_box msgbox_text 02-greeting || return
  wait_shot "$shots/$name-03-map.png" 50 map_shown || fail "03-map: the map stays dimmed after the greeting"
  await_tip 25 "$shots/$name-03-tip-clock.png"
  # Nothing is found: the clock runs down in the room, and stands still while a tip shows.
  enter_room study 04-study list || return
  step "study"
  # The low-time glow: red round the clock's face, pulsing three times a second (quick looks
  # at odd moments, not to keep step with it).
  local i glow=0
  for i in $(seq 40); do
    [ "$(screen_colour_count "0 0 179 170" 255 48 32 90)" -gt 30 ] && { glow=1; break; }
    sleep 0.0$((i % 7 + 2))
  done
  shot "$shots/$name-05-clock.png"
  [ $glow -eq 1 ] || fail "05-clock: no low-time glow round the clock"
  for i in $(seq 40); do
    box_open "$agui" msgbox_timeover "$shots/$name-06-timeover.png" 2>/dev/null && break
    sleep 0.5
    shot "$shots/$name-06-timeover.png"
    # A tip that comes stops the clock: it is read and closed.
    dismiss_tip "$shots/$name-06-timeover.png"
  done
  read_box msgbox_timeover 06-timeover || return
  step "time over"
  crop "$shots/$name-06-timeover.png" "$clock" "$work/clock-over.png"
  # The day again: the map, whose clock tip a replayed day shows again.
  wait_shot "$shots/$name-07-map.png" 100 map_shown || { fail "07-map: no map after the time-over box"; return; }
  await_tip 25 "$shots/$name-07-tip-clock.png" || fail "07-map: the replayed day does not explain its clock again"
  enter_room study 08-study list || return
  sleep 1.5
  shot "$shots/$name-08-study.png"
  crop "$shots/$name-08-study.png" "$clock" "$work/clock-again.png"
  alike "$work/clock-over.png" "$work/clock-again.png" 30 && fail "08-study: the clock did not start again"
  step "day again"
  # The last step reached: a run cut short (or a failure that could not be written) fails.
  touch "$work/steps-done"
}
day
STEPS
)

run_under_xvfb "$prog" "$steps"
no_error_lines
[ -f "$work/steps-done" ] || { echo "$name: the steps did not run to their end"; rc=1; }
check_log 'Created new profile "Ada Finch"' "orvex Engine stopped"
