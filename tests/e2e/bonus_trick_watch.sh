#!/usr/bin/env bash
# End-to-end: the trick watch (day eight's bonus round) played through real X input on a copy
# of the demo content whose day one is a one-item search ending in that round. The robot
# knows only the watch's fixed geometry (centre 601, 428; the chips 265 px out at the hour
# marks; the winder 110 px above the clock's top, which it reads from the clock picture's
# height). It learns the hidden series by watching the chips flash (the colour at each hour
# mark, screenshot by screenshot, over one whole show between two pauses), reads where the
# hour hand points from the blued steel round the dial, and for each time of the series drags
# the minute hand round the centre (whole turns, each moving the hour hand one mark) and lets
# go at twelve. Each time set raises the winder 10 px, which it checks; a drag lost on a slow
# frame is tried again from what the hands read. The last time opens the watch on the
# photograph in its lid; the continue button ends the day: day two's map. Every step leaves a
# screenshot; the log holds no error line and the program no sanitizer report.
# usage: bonus_trick_watch.sh PROGRAM
set -u
prog=$1
name=bonus_trick_watch
. "$(dirname "$0")/e2e_common.sh"
. "$e2e_dir/e2e_bonus.sh"
bonus_robot "$prog" 8
watch=$content/images/bonus/trick_watch
grep -q '^Class=OpenTrickWatch' "$content/levels/01.ini" || { echo "$name: day eight's round is not the trick watch"; exit 1; }
clock_h=$(identify -format %h "$watch/clock.png") || { echo "$name: no clock picture"; exit 1; }
export clock_h

steps=$(cat <<'STEPS'
winder_top0=$((428 - clock_h / 2 - 110))

play() {
reach_bonus_round || return
step "bonus room"
xdotool mousemove 900 700
sleep 0.5
shot_as 06-watch
local start=$shots/$name-06-watch.png
dial_shown "$start" || fail "06-watch: no enamel dial at the watch's centre"
minute_at_twelve "$start" || fail "06-watch: the minute hand does not stand at twelve"
[ "$(hour_hand "$start")" = 2 ] || fail "06-watch: the hour hand does not point at two ($(hour_hand "$start"))"
local top
top=$(winder_top "$start")
[ -n "$top" ] && [ "$top" -ge "$winder_top0" ] && [ "$top" -le $((winder_top0 + 12)) ] ||
  { fail "06-watch: the winder's bow is not 110 px above the clock (gold from row ${top:-none}, the picture from $winder_top0)"; return; }

# The series learnt from the chips' flashes, and each time of it set.
solve_trick_watch "$content/levels/01.ini" 07 || return
step "the series: $series"
[ "$(wc -w <<<"$series")" -ge 2 ] || fail "07-flash: fewer than two chips in the show"
step "every time set"

continue_to_day_two 10 || return
# Behind the continue button the watch lies open on the photograph in its lid.
[ "$(colour_share "$shots/$name-10-continue.png" "571 170 60 60" 190 150 100 60)" -gt 30 ] ||
  fail "10-continue: no photograph in the open watch's lid"
step "day two"
touch "$work/steps-done"
}
STEPS
)

bonus_play "$prog" "$steps"
