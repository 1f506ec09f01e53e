#!/usr/bin/env bash
# End-to-end: the radio (day three's bonus round) played through real X clicks on a copy of
# the demo content whose day one is a one-item search ending in that round. The parts come
# from the round's "layout.txt" as the game reads it: a part is its outside layer "#...o"
# (a decoy "#..._o"), taken where its mask "#...m" is opaque, and fitted where its in-hand
# layer "#...h" lies. The places of the parts are outlined on every side; a decoy put on a
# place goes back to the bench, so does a part put down 40 px off its place, while one put
# down 15 px off locks; every part fitted closes the cover over the set. After the
# completion message the continue button comes with the voice and its subtitles: the mix,
# captured with SDL's disk audio driver, is loud while a subtitle shows and quiet in the
# pause between two. The continue button ends the day: day two's map. Every step leaves a
# screenshot; the log holds no error line and the program no sanitizer report.
# usage: bonus_radio.sh PROGRAM
set -u
prog=$1
name=bonus_radio
. "$(dirname "$0")/e2e_common.sh"
. "$e2e_dir/e2e_bonus.sh"
bonus_robot "$prog" 3
radio=$content/images/bonus/radio
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"

radio_parts "$radio" >"$work/parts.txt" || { echo "$name: the radio's parts could not be read"; exit 1; }
cp "$work/parts.txt" "$shots/$name-parts.txt"

steps=$(cat <<'STEPS'
# usage: outline_sides FILE -- every required part's place shows its outline on all four
# sides: the outline's pale olive in a small box at each side's middle, on the dark board.
outline_sides() {
  local n side x y ok=0
  for n in $(seq "$(wc -l <"$work/parts.txt")"); do
    radio_part $n
    [ "$req" = 1 ] || continue
    for side in left right top bottom; do
      case $side in
        left) x=$hx y=$((hy + hh / 2 - 3)) ;;
        right) x=$((hx + hw - 5)) y=$((hy + hh / 2 - 3)) ;;
        top) x=$((hx + hw / 2 - 3)) y=$hy ;;
        bottom) x=$((hx + hw / 2 - 3)) y=$((hy + hh - 5)) ;;
      esac
      [ "$(colour_count "$1" "$x $y 6 6" 96 84 62 26)" -gt 0 ] || { fail "06-bonus: the place of part $n has no outline on its $side"; ok=1; }
    done
  done
  return $ok
}
parts=$(wc -l <"$work/parts.txt")
decoy=$(awk '$2 == 0 { print NR; exit }' "$work/parts.txt")
first=$(awk '$2 == 1 { print NR; exit }' "$work/parts.txt")

play() {
[ -n "$decoy" ] && [ -n "$first" ] || { fail "the radio has no decoy and no required part"; return; }
# Every part lies on the bench in the open, clear of the skip button.
local sx sy sw sh n
read -r sx sy sw sh <<<"$(widget_rect "$agui" skip_bonus_round)"
for n in $(seq "$parts"); do
  radio_part $n
  [ $ox -ge 179 ] && [ $oy -ge 0 ] && [ $((ox + ow)) -le 1024 ] && [ $((oy + oh)) -le 768 ] || fail "part $n lies off the screen"
  [ $ox -ge $((sx + sw)) ] || [ $((ox + ow)) -le $sx ] || [ $oy -ge $((sy + sh)) ] || [ $((oy + oh)) -le $sy ] ||
    fail "part $n lies under the skip button"
done
reach_bonus_round || return
step "bonus room"
radio_at_rest
shot_as 06-bonus
local start=$shots/$name-06-bonus.png
outline_sides "$start"

# The decoy on the first part's place: back on the bench, the place empty.
radio_part "$first"; local place="$hx $hy $hw $hh"
radio_part "$decoy"
local decoyAt="$ox $oy $ow $oh"
click_at $px $py
sleep 0.3
shot_as 07-decoy-in-hand
radio_part "$first"
click_at $((hx + hw / 2)) $((hy + hh / 2))
sleep 0.3
radio_at_rest
shot_as 07-decoy-back
radio_same "$start" "$shots/$name-07-decoy-back.png" "$decoyAt" || fail "07-decoy-back: the decoy is not back on the bench"
radio_same "$start" "$shots/$name-07-decoy-back.png" "$place" || fail "07-decoy-back: the decoy stayed in a part's place"
# 40 px off its place: the part goes back too.
radio_move "$first" 40 0
shot_as 08-off-place
radio_same "$start" "$shots/$name-08-off-place.png" "$ox $oy $ow $oh" || fail "08-off-place: the part is not back on the bench"
radio_same "$start" "$shots/$name-08-off-place.png" "$place" || fail "08-off-place: the part locked 40 px off its place"
step "put back"

# Every required part into its place, the first 15 px off on both axes (it locks all the
# same).
solve_radio "$content/levels/01.ini" 09 15 || return
step "every part fitted"
# The voice and its subtitles start with the continue button, once the completion message
# is closed: the subtitle strip looked at, with the length of the sound written so far,
# until the second subtitle has gone (20 s at most).
read_box msgbox_completed 10-completed || return
local subs shown prev=0 edges=0 i
subs=$(widget_rect "$agui" assemble_radio_subtitles) || { fail "no subtitle template"; return; }
: >"$work/subs.txt"
for i in $(seq 100); do
  shown=0
  [ "$(screen_colour_count "$subs" 248 236 200 40)" -gt 80 ] && shown=1
  if [ $shown -ne $prev ]; then
    echo "$shown $(stat -c %s "$SDL_DISKAUDIOFILE")" >>"$work/subs.txt"
    edges=$((edges + 1)) prev=$shown
    [ $edges -eq 1 ] && shot_as 11-subtitle
  fi
  [ $edges -ge 4 ] && break
  sleep 0.05
done
cp "$work/subs.txt" "$shots/$name-subs.txt"
[ $edges -ge 4 ] || { fail "11-subtitle: no two subtitles came and went ($edges changes)"; return; }
step "subtitles"
# The mix: loud in the middle half of each subtitle, and quiet in some tenth of a second of
# the pause between them (looked for 0.3 s beyond the pause seen on the screen, which lags
# the sound by a look or two). 16-bit stereo at 44.1 kHz: 176400 bytes a second.
local a b c d loud f t pause
read -r a b c d <<<"$(awk '{ printf "%s ", $2 }' "$work/subs.txt")"
loud=$(for span in "$a $b" "$c $d"; do
  read -r f t <<<"$span"
  mean_loudness "$SDL_DISKAUDIOFILE" $((f + (t - f) / 4)) $((t - (t - f) / 4))
done | tr '\n' ' ')
pause=$(f=$((b - 52920)) t=$((c + 52920))
  while [ $((f + 17640)) -le $t ]; do mean_loudness "$SDL_DISKAUDIOFILE" $f $((f + 17640)); f=$((f + 8820)); done | sort -n | head -1)
echo "subtitles $loud, quietest in the pause $pause" >"$shots/$name-loudness.txt"
read -r first_sub second_sub <<<"$loud"
for loud in "$first_sub" "$second_sub"; do
  [ "$loud" -gt $((3 * pause + 100)) ] || fail "11-subtitle: the voice is not heard under the subtitles, or not quiet between them ($(cat "$shots/$name-loudness.txt"))"
done
# The continue button ends the day; behind it the cover lies over the set, and every part
# is gone from the bench (the decoys too).
continue_button_to_day_two 12 || return
local n2
for n2 in $(seq "$parts"); do
  radio_part $n2
  radio_same "$start" "$shots/$name-12-continue.png" "$ox $oy $ow $oh" && fail "12-continue: part $n2 still lies on the bench"
done
step "day two"
# The subtitle template gives the subtitle text only properties it has.
grep 'PropertySet::Set' "$log" | sed 's/^/a property not set: /' >>"$failures"
touch "$work/steps-done"
}
STEPS
)

bonus_play "$prog" "$steps"
