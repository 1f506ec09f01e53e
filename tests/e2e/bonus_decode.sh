#!/usr/bin/env bash
# End-to-end: the letter decoding (day two's bonus round) played through real X clicks on a
# copy of the demo content whose day one is a one-item search ending in that round. The
# words come from the letter's content as the game reads it: the "layout" picture scanned
# for its painted rectangles (green blanks, red decoys), "params.ini" for the letter's
# corner and each piece's start. A decoy put on a blank flies back and the blank stays
# empty; a word put on another word's blank flies back too; each word put on its own blank
# locks there and its writing shows. With every blank filled the completion message comes,
# then the continue button, whose click ends the day: day two's map. Every step leaves a
# screenshot; the log holds no error line and the program no sanitizer report.
# usage: bonus_decode.sh PROGRAM
set -u
prog=$1
name=bonus_decode
. "$(dirname "$0")/e2e_common.sh"
. "$e2e_dir/e2e_bonus.sh"
bonus_robot "$prog" 2
letter=$content/images/bonus/letter_decode/$(awk -F= '$1 == "Letter" { print $2 }' "$content/levels/01.ini")
[ -f "$letter/layout.png" ] || { echo "$name: no letter layout in the copy"; exit 1; }
export letter
decode_words "$letter" >"$work/words.txt" || { echo "$name: the letter's words could not be read"; exit 1; }
cp "$work/words.txt" "$shots/$name-words.txt"

steps=$(cat <<'STEPS'
decode_setup "$content/levels/01.ini"
read -r first second _ <<<"$blanks"

play() {
[ "$nblanks" -ge 2 ] && [ -n "$decoy" ] || { fail "the letter has no two blanks and a decoy"; return; }
reach_bonus_round || return
step "bonus room"
# The blanks hide their words: no ink in them.
local i
for i in $blanks; do
  decode_word $i
  [ "$(decode_ink "$shots/$name-06-bonus.png" $((LX + wx)) $((LY + wy)) $ww $wh)" -lt 5 ] || fail "06-bonus: word $i's blank shows ink"
done

# A decoy on the first blank: back to its start, the blank still empty.
decode_word "$first"; local bx=$((LX + wx)) by=$((LY + wy)) bw=$ww bh=$wh
decode_word "$decoy"; PX=$sx PY=$sy
local before
before=$(decode_ink "$shots/$name-06-bonus.png" $sx $sy $ww $wh)
[ "$before" -gt 10 ] || fail "06-bonus: no decoy piece at its start $sx,$sy"
decode_carry "$decoy" $bx $by 07-decoy-carried
shot_as 07-decoy-back
[ "$(decode_ink "$shots/$name-07-decoy-back.png" $bx $by $bw $bh)" -lt 5 ] || fail "07-decoy-back: the decoy stayed in a blank"
[ "$(decode_ink "$shots/$name-07-decoy-back.png" $sx $sy $ww $wh)" -gt $((before / 2)) ] || fail "07-decoy-back: the decoy is not back at its start"
# The first word on the second word's blank: back too.
decode_word "$second"; local cx=$((LX + wx)) cy=$((LY + wy)) cw=$ww ch=$wh
decode_word "$first"; PX=$sx PY=$sy
decode_carry "$first" $cx $cy
shot_as 08-wrong-blank
[ "$(decode_ink "$shots/$name-08-wrong-blank.png" $cx $cy $cw $ch)" -lt 5 ] || fail "08-wrong-blank: a word locked in another word's blank"
decode_word "$first"
[ "$(decode_ink "$shots/$name-08-wrong-blank.png" $sx $sy $ww $wh)" -gt 10 ] || fail "08-wrong-blank: the word is not back at its start"
step "put back"

# Each word into its blank.
solve_decode "$content/levels/01.ini" 09 || return
step "every blank filled"
continue_to_day_two 10 || return
# The letter stays as the player finished it, beside the continue button.
for i in $blanks; do
  decode_word $i
  [ "$(decode_ink "$shots/$name-10-continue.png" $((LX + wx)) $((LY + wy)) $ww $wh)" -gt 10 ] || fail "10-continue: word $i's writing is gone"
done
step "day two"
touch "$work/steps-done"
}
STEPS
)

bonus_play "$prog" "$steps"
