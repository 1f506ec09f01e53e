#!/usr/bin/env bash
# End-to-end first start, as a player meets it: the splash screens, the loading bar, the
# title opened by its wipe with the logo writing itself, and the new-profile dialog; the
# typed name shows on the title menu; Quit saves the profiles. A second start on the same
# home opens the title menu with that profile and no dialog. Where to look and click comes
# from the GUI script; every step leaves a screenshot.
# usage: title_first_start.sh PROGRAM
set -u
prog=$1
name=title_first_start
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert
# A desktop of the game's own size: the least drawing for the software renderer, which
# keeps the frames short on a loaded machine (the game drops the steps of long ones).
screen=1024x768
game_gui "$prog"
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen

first=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
game_window
settle $win "0 0 ${screen/x/ }"
# The studio's splash: its candle and name lit in the middle of a black picture.
read -r cx cy <<<"$(to_screen 20 20)"
lit=0
for i in $(seq 60); do
  grep -q "parsing started" "$log" 2>/dev/null && break
  shot "$shots/$name-1-splash.png"
  read -r r g b <<<"$(pixel "$shots/$name-1-splash.png" $cx $cy)"
  [ $((r + g + b)) -lt 10 ] && lit=$(colour_count "$shots/$name-1-splash.png" "362 234 300 250" 240 200 130 60)
  [ "$lit" -gt 200 ] && break
  sleep 0.1
done
[ "$lit" -gt 200 ] || fail "1-splash: no lit splash screen seen ($lit lit pixels)"
# The loading bar fills between the loads, until the GUI script is read (the bar lies at
# (355, 597) on the loading picture).
read -r bx by <<<"$(to_screen 367 609)"
seen=0
for i in $(seq 600); do
  import -window root -crop 8x4+$bx+$by "$work/bar.png" 2>/dev/null
  read -r r g b <<<"$(pixel "$work/bar.png" 2 2)"
  if [ "$r" -gt 150 ] && [ $((r - b)) -gt 60 ]; then seen=1; shot "$shots/$name-2-loading.png"; break; fi
  grep -q "parsing finished" "$log" 2>/dev/null && break
done
[ $seen = 1 ] || fail "2-loading: the loading bar was not seen filling"
wait_log "parsing finished" 300 || fail "the GUI did not load"
# The wipe: the title through an iris opening in the middle, the picture's edge still dark.
read -r lx ly <<<"$(to_screen 8 384)"
read -r mx _ <<<"$(to_screen 480 384)"
seen=0
for i in $(seq 200); do
  import -window root -crop $((mx - lx + 1))x1+$lx+$ly "$work/wipe.png" 2>/dev/null
  read -r r g b <<<"$(pixel "$work/wipe.png" 0 0)"
  edge=$((r + g + b))
  read -r r g b <<<"$(pixel "$work/wipe.png" $((mx - lx)) 0)"
  if [ $edge -lt 60 ] && [ $((r + g + b)) -gt 100 ]; then seen=1; shot "$shots/$name-3-wipe.png"; break; fi
  [ $edge -gt 200 ] && break
done
[ $seen = 1 ] || fail "3-wipe: the title did not open by the wipe"
# The logo's signature (its strip at (35, 25), 556 x 85) writes itself in gold over three
# seconds: seen part written, then whole, and the new-profile dialog only then.
# In thousandths of the strip: about 51 once whole.
IFS=x+ read -r sw sh _ <<<"$(screen_crop "35 25 556 85")"
part=0 whole=0
for i in $(seq 100); do
  n=$(($(screen_colour_count "35 25 556 85" 235 190 100 60) * 1000 / (sw * sh)))
  [ $n -ge 3 ] && [ $n -le 40 ] && [ $part = 0 ] && { part=$n; shot "$shots/$name-4-logo.png"; }
  [ $n -ge 45 ] && { whole=$n; break; }
  sleep 0.1
done
[ $part != 0 ] || fail "4-logo: the signature was not seen being written"
[ $whole != 0 ] || fail "4-logo: the signature was not seen whole"
wait_shot "$shots/$name-5-newprofile.png" 100 window_open "$agui" create_new_profile || fail "5-newprofile: no new-profile dialog"
# A name typed and confirmed with Return shows on the title menu.
# The dialog's first frames are slow ones, whose input the game drops.
sleep 0.5
xdotool type --delay 100 "Mira Lind"
wait_shot "$shots/$name-6-typed.png" 50 dark_text_shown "$agui" create_new_profile/name || fail "6-typed: the typed name does not show"
press_key Return
wait_log 'Created new profile "Mira Lind"' 100 || fail "7-named: no profile was created"
wait_shot "$shots/$name-7-named.png" 100 title_menu_shown "$agui" || fail "7-named: no title menu with the name after the dialog"
# Quit ends the program by itself.
click_widget "$agui" title_screen/btn_quit
for i in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "8-quit: Quit did not end the program"
STEPS
)
run_under_xvfb "$prog" "$first"
[ $rc -eq 0 ] || echo "first start: exit code $rc" >>"$failures"
grep -q "	orvex Engine stopped$" "$log" || echo "8-quit: the first start did not stop cleanly" >>"$failures"
profiles="$work/share/Glimwick Games/Wyckholt/en_profiles.dat"
[ -s "$profiles" ] || echo "8-quit: no profiles file at $profiles" >>"$failures"

# The second start's lines are those past the first's.
from=$(stat -c %s "$log")
export from
second=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
game_window
settle $win "0 0 ${screen/x/ }"
skip_splashes $from || fail "9-second-start: the splash screens did not give way"
wait_log_from $from "parsing finished" 300 || fail "9-second-start: the GUI did not load"
wait_shot "$shots/$name-9-second-start.png" 150 title_menu_shown "$agui" || fail "9-second-start: no title menu with the name"
# A dialog that was coming would have shown by now.
sleep 1
shot "$shots/$name-10-no-dialog.png"
title_menu_shown "$agui" "$shots/$name-10-no-dialog.png" || fail "10-no-dialog: a dialog covers the title menu"
STEPS
)
run_under_xvfb "$prog" "$second"
tail -c +$((from + 1)) "$log" >"$work/second.log"
grep -q "	\* Mira Lind$" "$work/second.log" || echo "9-second-start: the profiles list lacks '* Mira Lind'" >>"$failures"
grep -q "Created new profile" "$work/second.log" && echo "9-second-start: a profile was created again" >>"$failures"
check_log 'Created new profile "Mira Lind"' "Profiles list" "orvex Engine stopped"
