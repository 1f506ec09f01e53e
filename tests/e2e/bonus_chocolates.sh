#!/usr/bin/env bash
# End-to-end: the chocolate box (day four's bonus round) played through real X clicks on a
# copy of the demo content whose day one is a one-item search ending in that round. The box
# is 6 x 4 cells of the candy sheet's size / (6, 5) from (274, 159); which chocolate lies in
# which cell is read from the screen, each cell compared with the sheet's pictures. Cells 3,
# 16 and 18 start in place over their paper cups, no other; a clicked chocolate shines, a
# second click on it lets it go; a pair clicked swaps and each chocolate put home shows its
# cup. With the box in order the message comes and the knife lies on the table; taken, it
# follows the pointer, a test on the wrong chocolate changes nothing, the test of sheet
# cell (2, 2) completes the round; the continue button ends the day: day two's map. Every
# step leaves a screenshot; the log holds no error line and the program no sanitizer report.
# usage: bonus_chocolates.sh PROGRAM
set -u
prog=$1
name=bonus_chocolates
. "$(dirname "$0")/e2e_common.sh"
. "$e2e_dir/e2e_bonus.sh"
bonus_robot "$prog" 4
dir=$content/images/bonus/chocolates
[ -f "$dir/candies.png" ] && [ -f "$dir/knife.png" ] || { echo "$name: no candy sheet or knife in the copy"; exit 1; }
chocolates_setup || { echo "$name: the knife's and the candies' points could not be read"; exit 1; }
cp "$work/points.txt" "$shots/$name-points.txt"

steps=$(cat <<'STEPS'
chocolates_setup
box="274 159 $((6 * CW)) $((4 * CH))"
knife_rest="729 655 $KW $KH"
rest=$(chocolates_rest)
# usage: chosen C FILE / let_go C FILE / home C FILE -- cell C shines; shows its chocolate
# plainly; shows its own chocolate over its cup.
chosen() { chocolates_classify "$2" $1 && chocolates_shines $1; }
let_go() { chocolates_classify "$2" $1 && chocolates_plain $1; }
# usage: tap_until C TAG CHECK... -- tap C and wait for CHECK (screenshot TAG); a click lost
# on a slow frame is made once more.
tap_until() {
  local c=$1 tag=$2
  shift 2
  chocolates_tap $c
  wait_shot "$shots/$name-$tag.png" 30 "$@" && return 0
  step "$tag: the click on cell $c showed no effect, once more"
  chocolates_tap $c
  wait_shot "$shots/$name-$tag.png" 30 "$@"
}

play() {
local sx sy sw sh
read -r sx sy sw sh <<<"$(widget_rect "$agui" skip_bonus_round)"
[ $((274 + 6 * CW)) -le 1024 ] && [ $((159 + 4 * CH)) -le 768 ] || fail "the box $box lies off the screen"
[ $sx -ge $((274 + 6 * CW)) ] || [ $((sx + sw)) -le 274 ] || [ $sy -ge $((159 + 4 * CH)) ] || [ $((sy + sh)) -le 159 ] ||
  fail "the box lies under the skip button"
reach_bonus_round || return
step "bonus room"
xdotool mousemove $(to_screen $rest)
sleep 0.8
shot_as 07-box
chocolates_classify "$shots/$name-07-box.png"
cp "$work/cells.txt" "$shots/$name-start.txt"
# Every chocolate once; cells 3, 16 and 18 at home over their cups, no other; no knife yet.
local c k n
for c in $(seq 0 23); do
  read -r _ k n _ < <(awk -v c=$c '$1 == c' "$work/cells.txt")
  chocolates_plain $c || fail "07-box: cell $c is like no chocolate of the sheet ($k, $n)"
  case $c in
    3 | 16 | 18) [ "$k" = $c ] && chocolates_cup $c || fail "07-box: cell $c does not start at home over its cup" ;;
    *) [ "$k" != $c ] || fail "07-box: cell $c starts at home" ;;
  esac
done
[ "$(cut -d' ' -f2 "$work/cells.txt" | sort -u | wc -l)" = 24 ] || fail "07-box: some chocolate shows twice"
knife_at "$knife_rest" "$shots/$name-07-box.png" && fail "07-box: the knife shows before the box is in order"

# A chocolate chosen shines; chosen again, it is let go.
local first
first=$(awk '$1 != $2 { print $1; exit }' "$work/cells.txt")
tap_until $first 08-chosen chosen $first || { fail "08-chosen: cell $first does not shine when clicked"; return; }
tap_until $first 08-let-go let_go $first || { fail "08-let-go: cell $first still shines when clicked again"; return; }
step "chosen and let go"

# Each chocolate home in turn.
chocolates_order 09 || return
step "the box in order after $swaps swaps"
[ $swaps -le 21 ] || fail "09-swap: $swaps swaps for 21 chocolates out of place"
# The message read and closed, then the knife on the table and the notebook's new text.
read_box msgbox_completed 10-ordered nocard || return
xdotool mousemove $(to_screen $rest)
wait_shot "$shots/$name-11-knife.png" 30 knife_at "$knife_rest" || { fail "11-knife: no knife on the table"; return; }
chocolates_classify "$shots/$name-11-knife.png"
for c in $(seq 0 23); do [ "$(chocolates_pic $c)" = $c ] && chocolates_plain $c && chocolates_cup $c || fail "11-knife: cell $c is not at home over its cup"; done
local notebook
notebook=$(screen_crop "$(widget_rect "$agui" panel/bonus_desc)")
[ "$(compare -metric AE -fuzz 6% "$shots/$name-07-box.png[$notebook]" "$shots/$name-11-knife.png[$notebook]" null: 2>&1)" -gt 200 ] ||
  fail "11-knife: the notebook shows the same text as before"

# The knife taken follows the pointer: off the table, its steel by the pointer.
chocolates_take_knife 12 || return
step "knife taken"
# Tested on a wrong chocolate (cell 0's point): nothing ends, the knife stays in hand.
local tx ty
read -r _ _ tx ty < <(awk '$1 == "CELL" && $2 == 0' "$work/points.txt")
click_at $((tx + 362)) $((ty + 184))
sleep 0.8
shot_as 13-wrong-test
box_open "$agui" msgbox_completed "$shots/$name-13-wrong-test.png" && { fail "13-wrong-test: the wrong chocolate completed the round"; return; }
knife_at "$((tx + 362 - 95)) $((ty + 184 - 31)) $KW $KH" "$shots/$name-13-wrong-test.png" || fail "13-wrong-test: the knife left the hand"
# The chocolate of sheet cell (2, 2): the round is done.
chocolates_cut 14 || return
step "tested"
continue_to_day_two 15 || return
step "day two"
touch "$work/steps-done"
}
STEPS
)

bonus_play "$prog" "$steps"
