#!/usr/bin/env bash
# End-to-end: the rings (day five's bonus round) played through real X input on a copy of the
# demo content whose day one is a one-item search ending in that round. The rings come from
# the level's "CirclesCount", "Radius0" and "RadiusDelta" and their pictures "01", "02"...;
# each ring's angle is read from the screen: its brightness round three circles compared
# with its upright picture's at every degree. A ring let go 30 degrees off upright
# stays loose; each ring dragged round the centre to upright locks and darkens to half its
# brightness; with the last one the opened compartment replaces the set. After the
# completion message the continue button ends the day: day two's map. Every step leaves a
# screenshot; the log holds no error line and the program no sanitizer report.
# usage: bonus_circular.sh PROGRAM
set -u
prog=$1
name=bonus_circular
. "$(dirname "$0")/e2e_common.sh"
. "$e2e_dir/e2e_bonus.sh"
bonus_robot "$prog" 5
rings_setup "$content/levels/01.ini" || { echo "$name: the level has no rings"; exit 1; }

steps=$(cat <<'STEPS'
rings_setup "$content/levels/01.ini"
declare -a angle ratio

play() {
reach_bonus_round || return
step "bonus room"
xdotool mousemove $(to_screen 300 700)
sleep 0.5
rings_measure 07-start
# The bezel's marker at the top, its red inlay; the disc upright; every loose ring at
# least 30 degrees from upright (24 allowed for the reading).
[ "$(colour_count "$shots/$name-07-start.png" "575 150 20 40" 190 40 30 60)" -gt 20 ] || fail "07-start: no red marker at the top of the bezel"
[ "$(off_upright "${angle[0]}")" -le 3 ] || fail "07-start: the centre disc is not upright (${angle[0]})"
local i off
for i in $(seq $((count - 1))); do
  off=$(off_upright "${angle[i]}")
  [ "$off" -ge 24 ] || fail "07-start: ring $i starts only $off degrees from upright"
  awk -v r="${ratio[i]}" 'BEGIN { exit !(r > 0.8) }' || fail "07-start: ring $i is dark before it is locked (${ratio[i]})"
done

# Ring 1 let go 30 degrees short of upright: it stays there, loose.
local by
by=$(awk -v u="$(upright_by "${angle[1]}")" 'BEGIN { print u + (u < 0 ? 30 : -30) }')
rings_turn 1 "$by"
rings_measure 08-off-upright
off=$(off_upright "${angle[1]}")
[ "$off" -ge 24 ] && [ "$off" -le 36 ] || fail "08-off-upright: ring 1 let go 30 degrees off upright lies $off degrees off"
awk -v r="${ratio[1]}" 'BEGIN { exit !(r > 0.8) }' || fail "08-off-upright: ring 1 locked 30 degrees off upright (${ratio[1]})"
step "ring let go off upright"

# Each ring to upright, from the outside in.
solve_circular "$content/levels/01.ini" 09 || return
step "every ring upright"
# The completion message over the opened compartment; then the continue button.
continue_to_day_two 10 || return
rings_open "$shots/$name-10-continue.png" || fail "10-continue: the opened compartment is not shown"
step "day two"
touch "$work/steps-done"
}
STEPS
)

bonus_play "$prog" "$steps"
