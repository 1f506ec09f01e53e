#!/usr/bin/env bash
# End-to-end: the memory match (day six's bonus round) played through real X clicks on a
# copy of the demo content whose day one is a one-item search ending in that round. The
# grid comes from the round's tile sheet as the game reads it (the level's "Image": 5 x 6
# cells, the grid of 5 x 5 of them centred on (600, 384) with its middle empty); which
# picture lies where is read from the screen, each tile compared with the sheet's cells.
# A chosen tile shows the gold glow; a wrong pair is let go and both stay face up; each
# pair found turns over to the back. With every pair found the completion message comes,
# then the continue button, whose click ends the day: day two's map. Every step leaves a
# screenshot; the log holds no error line and the program no sanitizer report.
# usage: bonus_memory.sh PROGRAM
set -u
prog=$1
name=bonus_memory
. "$(dirname "$0")/e2e_common.sh"
. "$e2e_dir/e2e_bonus.sh"
bonus_robot "$prog" 6
memory_setup "$content/levels/01.ini" || { echo "$name: no tile sheet in the copy"; exit 1; }

steps=$(cat <<'STEPS'
memory_setup "$content/levels/01.ini"
grid="$MX $MY $((5 * TW)) $((5 * TH))"
rest=$(memory_rest)
# usage: let_go A PA B PB FILE -- tiles A and B show their faces, neither glows.
let_go() {
  memory_classify "$5" $1 $3 && [ "$(memory_label $1)" = "$2" ] && [ "$(memory_label $3)" = "$4" ] && ! memory_glows $1 && ! memory_glows $3
}

play() {
# The grid lies on the screen right of the panel, clear of the skip and continue buttons.
local b bx by bw bh
[ $MX -ge 179 ] && [ $MY -ge 0 ] && [ $((MX + 5 * TW)) -le 1024 ] && [ $((MY + 5 * TH)) -le 768 ] || fail "the grid $grid lies off the scene"
for b in skip_bonus_round finalize_bonus_round; do
  read -r bx by bw bh <<<"$(widget_rect "$agui" $b)"
  [ $bx -ge $((MX + 5 * TW)) ] || [ $((bx + bw)) -le $MX ] || [ $by -ge $((MY + 5 * TH)) ] || [ $((by + bh)) -le $MY ] ||
    fail "the grid lies under $b"
done
reach_bonus_round || return
step "bonus room"
xdotool mousemove $(to_screen $rest)
sleep 0.3
shot_as 07-deal
memory_classify "$shots/$name-07-deal.png"
cp "$work/tiles.txt" "$shots/$name-deal.txt"
# Every face up and like its sheet cell, each pair twice, no tile chosen; the middle is baize.
local c k n r g bl
for c in $(seq 0 24); do
  [ $c = 12 ] && continue
  read -r _ k n _ < <(awk -v c=$c '$1 == c' "$work/tiles.txt")
  [ "$k" != B ] && awk -v n="$n" 'BEGIN { exit !(n < 40) }' || fail "07-deal: tile $c is like no face of the sheet ($k, $n)"
  memory_glows $c && fail "07-deal: tile $c glows before any click"
done
for k in $(seq 0 11); do
  n=$(awk -v k=$k '$1 != 12 && $2 == k' "$work/tiles.txt" | wc -l)
  [ "$n" = 2 ] || fail "07-deal: pair $k shows on $n tiles"
done
read -r _ _ r g bl < <(awk '$1 == 12' "$work/tiles.txt")
[ $g -gt $((r + 30)) ] && [ $g -gt $((bl + 20)) ] || fail "07-deal: the grid's middle is not the baize ($r $g $bl)"
# The pairs' cells: "PAIR C1 C2".
awk '$1 != 12 && $2 != "B" { cells[$2] = cells[$2] " " $1 } END { for (k = 0; k < 12; k++) print k cells[k] }' \
  "$work/tiles.txt" >"$work/pairs.txt"
local a1 a2 b1 b2
read -r _ a1 a2 < <(sed -n 1p "$work/pairs.txt")
read -r _ b1 b2 < <(sed -n 2p "$work/pairs.txt")
[ -n "$a2" ] && [ -n "$b2" ] || { fail "07-deal: the pairs could not be told apart"; return; }

# A wrong pair: the first tile glows, then both are let go, face up.
memory_tap_until $a1 08-first-chosen memory_chosen $a1 0 || { fail "08-first-chosen: tile $a1 does not glow when clicked"; return; }
memory_tap_until $b1 09-wrong-pair let_go $a1 0 $b1 1 || { fail "09-wrong-pair: tiles $a1 and $b1 were not let go face up"; return; }
step "wrong pair let go"

# Every pair: both tiles turn to the back; the others stay as they were.
solve_memory "$content/levels/01.ini" 10 || return
local p t1 t2 found=0
while read -r p t1 t2; do
  found=$((found + 2))
  [ $p = 11 ] && continue
  memory_classify "$shots/$name-10-pair-$p.png"
  n=$(awk '$1 != 12 && $2 == "B"' "$work/tiles.txt" | wc -l)
  [ "$n" = $found ] || fail "10-pair-$p: $n tiles show the back after $found found"
done <"$shots/$name-10-pairs.txt"
step "every pair found"
continue_to_day_two 11 || return
step "day two"
touch "$work/steps-done"
}
STEPS
)

bonus_play "$prog" "$steps"
