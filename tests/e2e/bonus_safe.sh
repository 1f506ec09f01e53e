#!/usr/bin/env bash
# End-to-end: the safe (day seven's bonus round) opened through real X drags and clicks on a
# copy of the demo content whose day one is a one-item search ending in that round. The
# combination is the level file's "Code"; the round's fixed screen geometry places the dial
# (centre 493, 296), the wheel windows (centred on 385 + 18 i, 484, one cell of the "digits"
# strip in size), the thumb (its corner at 371 + 18 i, 455) and the case (298, 549, 406 x
# 154). What the screen must show is built from the round's own pictures: a blank window
# shows the door, a set wheel the strip's cell of its letter (row 1, lit, when right), the
# thumb the "thumb" picture over the door, the dial the "dial" picture turned to the letter.
# The first wheel is set wrong first (it stays unlit, the thumb stays), then every wheel to
# its letter (it lights, the thumb moves on by itself); the door opens on the closed case,
# a click opens the case, the completion message is read, and the continue button ends the
# day: day two's map. Every step leaves a screenshot; the log holds no error line and the
# program no sanitizer report.
# usage: bonus_safe.sh PROGRAM
set -u
prog=$1
name=bonus_safe
. "$(dirname "$0")/e2e_common.sh"
. "$e2e_dir/e2e_bonus.sh"
bonus_robot "$prog" 7
code=$(safe_code "$content/levels/01.ini")
export code
[ -n "$code" ] || { echo "$name: day seven's round has no Code"; exit 1; }
safe_setup || { echo "$name: no safe pictures in the round's folder"; exit 1; }
for f in background.jpg dial.png pistol_case_closed.jpg pistol_case_open.jpg; do
  [ -f "$safe/$f" ] || { echo "$name: no $f in the round's folder"; exit 1; }
done

steps=$(cat <<'STEPS'
safe_setup
# The screen is the game's 1024 x 768 picture at the origin: a game point is a screen pixel.
# usage: wheel_blank FILE I -- wheel I's window shows the door's empty slot.
wheel_blank() { like "$1" $((385 - cw / 2 + 18 * $2)) $((484 - ch / 2)) $cw $ch "$safe/background.jpg" $((385 - cw / 2 + 18 * $2 - 179)) $((484 - ch / 2)); }
# usage: thumb_on FILE I -- the thumb stands over wheel I: its picture over the door.
thumb_on() {
  local x=$((371 + 18 * $2))
  convert "$safe/background.jpg" -crop ${tw}x${th}+$((x - 179))+455 +repage "$safe/thumb.png" -composite "$work/thumb.png"
  like "$1" $x 455 $tw $th "$work/thumb.png" 0 0 15
}
# usage: dial_at FILE K -- the dial stands at letter K: the top of its picture, turned
# counter-clockwise by K's angle over the door, is what the screen shows under the index.
dial_at() {
  local deg
  deg=$(awk -v k="$2" 'BEGIN { printf "%.4f", ((26 - k) % 26) * 360 / 26 }')
  convert "$safe/background.jpg" -crop 240x240+194+176 +repage \
    \( "$safe/dial.png" -background none -virtual-pixel transparent -distort SRT "-$deg" \) -composite \
    -crop 70x50+85+4 +repage "$work/dial.png"
  like "$1" 458 180 70 50 "$work/dial.png" 0 0 20
}
play() {
read -r -a letters <<<"$code"
local n=${#letters[@]} i k wrong
[ "$n" -ge 2 ] || { fail "the code has fewer than two letters: $code"; return; }
reach_bonus_round || return
step "bonus room"
click_at 880 150
shot_as 06-door
local door=$shots/$name-06-door.png
for i in $(seq 0 $((n - 1))); do wheel_blank "$door" $i || fail "06-door: wheel $i's window is not blank"; done
thumb_on "$door" 0 || fail "06-door: the thumb is not over the first wheel"
dial_at "$door" 0 || fail "06-door: the dial does not stand at A under the index"

# The first wheel set wrong: it shows the letter, unlit, and the thumb stays over it.
wrong=$(((letters[0] + 13) % 26))
set_wheel 0 $wrong 0 07-wrong || return
sleep 0.5
shot_as 07-wrong
wheel_is "$shots/$name-07-wrong.png" 0 $wrong 1 && fail "07-wrong: a wrong letter lights up"
thumb_on "$shots/$name-07-wrong.png" 0 || fail "07-wrong: the thumb left the wrong wheel"
dial_at "$shots/$name-07-wrong.png" $wrong || fail "07-wrong: the dial does not stand at the letter set"
step "a wrong letter"

# Every wheel to its letter: each lights up, and the thumb moves on to the next by itself;
# the last one opens the door on the closed case, and a click on the case opens it.
solve_safe "$content/levels/01.ini" 08 || return
for i in $(seq 0 $((n - 2))); do
  k=${letters[$i]}
  dial_at "$shots/$name-08-wheel-$i.png" $k || fail "08-wheel-$i: the dial does not stand at letter $k"
  thumb_on "$shots/$name-08-wheel-$i.png" $((i + 1)) || fail "08-wheel-$i: the thumb did not move on to wheel $((i + 1))"
  local j
  for j in $(seq 0 "$i"); do wheel_is "$shots/$name-08-wheel-$i.png" $j ${letters[$j]} 1 || fail "08-wheel-$i: wheel $j went out"; done
done
step "the safe open"
continue_to_day_two 10 || return
safe_is "$shots/$name-10-continue.png" pistol_case_open.jpg || fail "10-continue: the case is not open"
step "day two"
touch "$work/steps-done"
}
STEPS
)

bonus_play "$prog" "$steps"
