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
need_tools xdotool xwininfo import convert compare identify perl od
screen=1024x768
game_gui "$prog"
. "$e2e_dir/e2e_bonus.sh"
bonus_content "$prog" 2
letter=$content/images/bonus/letter_decode/$(awk -F= '$1 == "Letter" { print $2 }' "$content/levels/01.ini")
[ -f "$letter/layout.png" ] || { echo "$name: no letter layout in the copy"; exit 1; }
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen letter

# The words, in the order the game's scan finds them: "WORD index required x y w h sx sy",
# the rectangle in the letter's pixels, the start on the screen. A row of the picture is
# walked from the left; a pixel of alpha 128 or more that lies in no word found starts one,
# measured along its row and its column; its green says blank (128 or more) or decoy. Then
# "LETTER x y" from params.ini's first section.
perl -e '
  my ($dir) = @ARGV;
  my ($w, $h) = split / /, `identify -format "%w %h" "$dir/layout.png"`;
  my @p = unpack("C*", `convert "$dir/layout.png" -depth 8 rgba:-`);
  my $a = sub { $p[($_[1] * $w + $_[0]) * 4 + 3] >= 128 };
  my @words;
  for my $y (0 .. $h - 1) { for (my $x = 0; $x < $w; $x++) {
    next unless $a->($x, $y);
    my ($in) = grep { $x >= $_->[0] && $x < $_->[0] + $_->[2] && $y >= $_->[1] && $y < $_->[1] + $_->[3] } @words;
    if ($in) { $x += $in->[2]; next }
    my ($ww, $hh) = (1, 1); $ww++ while $x + $ww < $w && $a->($x + $ww, $y); $hh++ while $y + $hh < $h && $a->($x, $y + $hh);
    push @words, [$x, $y, $ww, $hh, $p[($y * $w + $x) * 4 + 1] >= 128 ? 1 : 0]; $x += $ww } }
  open(my $f, "<", "$dir/params.ini") or die "no params.ini"; my ($sec, @starts, $lx, $ly) = (0);
  while (<$f>) { s/\r?\n$//; next if /^\s*(;|$)/; if (/^\[/) { $sec++; next }
    my ($k, $v) = /^([^=]+?)\s*=\s*(.*)$/ or next;
    if ($sec == 1) { $lx = $v if $k eq "x"; $ly = $v if $k eq "y" } elsif ($sec == 2) { push @starts, [split /,/, $v] } }
  print "LETTER $lx $ly\n";
  for my $i (0 .. $#words) { my $s = $starts[$i] or die "word $i has no start";
    printf "WORD %d %d %d %d %d %d %d %d\n", $i, $words[$i][4], @{$words[$i]}[0 .. 3], @$s }' "$letter" >"$work/words.txt" ||
  { echo "$name: the letter's words could not be read"; exit 1; }
cp "$work/words.txt" "$shots/$name-words.txt"

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
. "$e2e_dir/e2e_bonus.sh"
game_window
settle $win "0 0 ${screen/x/ }"
t0=$(date +%s)
step() { echo "$name: $(($(date +%s) - t0)) s: $*" >&2; }
shot_as() { shot "$shots/$name-$1.png"; }
read -r _ LX LY < <(grep '^LETTER' "$work/words.txt")
# usage: word I -- sets req wx wy ww wh sx sy: word I's kind, rectangle (letter) and start (screen).
word() { read -r _ _ req wx wy ww wh sx sy < <(awk -v i="$1" '$1 == "WORD" && $2 == i' "$work/words.txt"); }
# usage: ink FILE X Y W H -- pixels of the letter's ink (dark blue) in the screen rectangle.
ink() { colour_count "$1" "$2 $3 $4 $5" 30 42 90 45; }
# usage: carry I TX TY [TAG] -- word I's piece picked up at its middle where it lies now (PX PY, its
# top-left corner) and put down with its top-left corner at the game's point (TX, TY): the
# carried piece moves as far as the mouse. Then the pointer rests at the bench's foot, where
# no piece lies: a piece still in the hand (its drop lost on a slow frame) would follow it.
# With TAG, a screenshot of the piece in the hand.
rest="600 752"
carry() {
  word "$1"
  click_at $((PX + ww / 2)) $((PY + wh / 2))
  sleep 0.3
  [ -z "${4:-}" ] || shot_as "$4"
  click_at $(($2 + ww / 2)) $(($3 + wh / 2))
  sleep 0.3
  xdotool mousemove $(to_screen $rest)
  sleep 0.3
}
blanks=$(awk '$1 == "WORD" && $3 == 1 { printf "%s ", $2 }' "$work/words.txt")
decoy=$(awk '$1 == "WORD" && $3 == 0 { print $2; exit }' "$work/words.txt")
nblanks=$(wc -w <<<"$blanks")
read -r first second _ <<<"$blanks"

play() {
[ "$nblanks" -ge 2 ] && [ -n "$decoy" ] || { fail "the letter has no two blanks and a decoy"; return; }
reach_bonus_round || return
step "bonus room"
# The blanks hide their words: no ink in them.
local i
for i in $blanks; do
  word $i
  [ "$(ink "$shots/$name-06-bonus.png" $((LX + wx)) $((LY + wy)) $ww $wh)" -lt 5 ] || fail "06-bonus: word $i's blank shows ink"
done

# A decoy on the first blank: back to its start, the blank still empty.
word "$first"; local bx=$((LX + wx)) by=$((LY + wy)) bw=$ww bh=$wh
word "$decoy"; PX=$sx PY=$sy
local before
before=$(ink "$shots/$name-06-bonus.png" $sx $sy $ww $wh)
[ "$before" -gt 10 ] || fail "06-bonus: no decoy piece at its start $sx,$sy"
carry "$decoy" $bx $by 07-decoy-carried
shot_as 07-decoy-back
[ "$(ink "$shots/$name-07-decoy-back.png" $bx $by $bw $bh)" -lt 5 ] || fail "07-decoy-back: the decoy stayed in a blank"
[ "$(ink "$shots/$name-07-decoy-back.png" $sx $sy $ww $wh)" -gt $((before / 2)) ] || fail "07-decoy-back: the decoy is not back at its start"
# The first word on the second word's blank: back too.
word "$second"; local cx=$((LX + wx)) cy=$((LY + wy)) cw=$ww ch=$wh
word "$first"; PX=$sx PY=$sy
carry "$first" $cx $cy
shot_as 08-wrong-blank
[ "$(ink "$shots/$name-08-wrong-blank.png" $cx $cy $cw $ch)" -lt 5 ] || fail "08-wrong-blank: a word locked in another word's blank"
word "$first"
[ "$(ink "$shots/$name-08-wrong-blank.png" $sx $sy $ww $wh)" -gt 10 ] || fail "08-wrong-blank: the word is not back at its start"
step "put back"

# Each word into its blank. A click lost on a slow frame is tried again: a piece left in the
# hand is put back by a click where the pointer rests.
local n=0 try ok
for i in $blanks; do
  n=$((n + 1)) ok=0
  for try in 1 2 3; do
    word $i; PX=$sx PY=$sy
    carry $i $((LX + wx)) $((LY + wy))
    shot_as 09-word-$i
    # The last word's lock brings the completion message, which may hide the blank.
    if [ "$(ink "$shots/$name-09-word-$i.png" $((LX + wx)) $((LY + wy)) $ww $wh)" -gt 10 ] ||
      { [ $n -eq "$nblanks" ] && box_open "$agui" msgbox_completed "$shots/$name-09-word-$i.png"; }; then
      ok=1
      break
    fi
    click_at $rest
    sleep 0.5
  done
  [ $ok -eq 1 ] || { fail "09-word-$i: word $i does not lock in its blank"; return; }
done
step "every blank filled"
continue_to_day_two 10 || return
# The letter stays as the player finished it, beside the continue button.
for i in $blanks; do
  word $i
  [ "$(ink "$shots/$name-10-continue.png" $((LX + wx)) $((LY + wy)) $ww $wh)" -gt 10 ] || fail "10-continue: word $i's writing is gone"
done
step "day two"
touch "$work/steps-done"
}
play
STEPS
)

run_under_xvfb "$prog" "$steps"
no_error_lines
[ -f "$work/steps-done" ] || { echo "$name: the steps did not run to their end"; rc=1; }
check_log 'Created new profile "Ada Finch"' "orvex Engine stopped"
