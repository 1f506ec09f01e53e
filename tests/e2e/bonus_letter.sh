#!/usr/bin/env bash
# End-to-end: the torn letter of the bonus round, played through real X input on a copy of
# the demo content whose days ask for one item each (the globe in the study) and end in the
# torn letter. Day one: the search's end leads to the bonus room: its intro card, the
# notebook's text, the pieces on the blotter; the skip dialog answered "no" leaves the round
# going on; every piece picked with a click at an opaque pixel, carried to its place, turned
# upright with right clicks or Space and put down with a click (where from, where to and how
# turned is read from layout.txt, params.ini and the pictures' sizes and alpha); the
# completion message, the blinking continue button with its sparks, its click ends the day
# and day two's map follows. Day two: the skip button, clicked during the intro, and the
# dialog's "yes" end the round at once; the continue button ends that day too. Every step
# leaves a screenshot; the log holds no error line, no missing file of the bonus room, and the
# program no sanitizer report.
# usage: bonus_letter.sh PROGRAM
set -u
prog=$1
name=bonus_letter
. "$(dirname "$0")/e2e_common.sh"
. "$e2e_dir/e2e_bonus.sh"
# Both days: the study's globe, then day one's torn letter.
bonus_robot "$prog" 1 study globe
cp "$content/levels/01.ini" "$content/levels/02.ini"
grep -q '^Class=AssembleLetter$' "$content/levels/02.ini" || { echo "$name: the level copy has no torn letter"; exit 1; }

steps=$(cat <<'STEPS'
crop() { convert "$1" -crop "$(screen_crop "$2")" +repage "$3"; }
# usage: obj OBJECT KEY -- a key's value in the object's section of the study's objects.ini.
obj() { awk -v s="[$1]" -v k="$2" '$0 == s { on = 1; next } /^\[/ { on = 0 } on && index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }' "$content/rooms/study/objects.ini"; }
# The room's scene: the blotter's green leather (its walnut rim is brown).
blotter_shown() { [ "$(colour_share "$1" "200 40 800 700" 38 72 52 30)" -gt 8 ]; }
# The skip dialog's brass "yes" (the letter's paper is as light as the dialog's).
dialog_open() { [ "$(colour_share "$1" "$(widget_rect "$agui" confirm_skip_dialog/yes)" 184 136 58 45)" -gt 30 ]; }
dialog_closed() { [ "$(colour_share "$1" "$(widget_rect "$agui" confirm_skip_dialog/yes)" 184 136 58 45)" -lt 5 ]; }

# usage: search TAG [skip] -- the day from its greeting to the bonus room: the map, the study, the
# globe clicked at its picture's centre (opaque, nothing over it), the day-done box; then the
# bonus room: its intro card grows in over 3 s (one look early on, one after it has gone, the
# pointer off the pieces), the round and the notebook's text show; with "skip" the intro is
# not waited for.
search() {
  local tag=$1 gx gy x y w h i
  # The greeting of the game's Start; a later day opens on its map.
  if [ "$tag" = 02 ]; then
    wait_shot "$shots/$name-$tag-greeting.png" 100 box_open "$agui" msgbox_text || { fail "$tag-greeting: no greeting"; return 1; }
    read_box msgbox_text "$tag-greeting" || return
  fi
  wait_shot "$shots/$name-$tag-map.png" 50 map_shown || { fail "$tag-map: no map"; return 1; }
  # The map takes clicks once its greeting has faded: the study's button again till it opens.
  for i in 1 2 3; do
    click_room study
    wait_shot "$shots/$name-$tag-study.png" 40 scene_shown && break
  done
  [ $i -lt 3 ] || scene_shown "$shots/$name-$tag-study.png" || { fail "$tag-study: the study did not open"; return 1; }
  read -r w h <<<"$(identify -format '%w %h' "$content/rooms/study/images/$(obj globe Image).png")"
  gx=$((179 + $(obj globe X) + w / 2)) gy=$(($(obj globe Y) + h / 2))
  # A click in the slow frames of the room's first moments may go unseen: again till it counts.
  for i in 1 2 3; do
    click_at $gx $gy
    wait_shot "$shots/$name-$tag-day-done.png" 30 box_open "$agui" msgbox_wexcombe && break
  done
  # The copy's rooms hold no clue card: the intro card follows the box at once.
  read_box msgbox_wexcombe "$tag-day-done" nocard || return
  local closed first
  closed=$(tenths)
  xdotool mousemove $(to_screen 100 740)
  [ "${2:-}" = skip ] && return
  # The card grows in over 3 s from nothing: a few looks through those seconds (a look takes
  # a second or more on a loaded machine), one of which must show it against the round alone.
  for i in 1 2 3 4; do
    shot_as "$tag-intro-$i"
    [ $i = 1 ] && first=$(($(tenths) - closed))
    sleep 0.5
  done
  sleep 3
  wait_shot "$shots/$name-$tag-bonus.png" 50 blotter_shown || { fail "$tag-bonus: no torn letter"; return 1; }
  crop "$shots/$name-$tag-bonus.png" "340 284 520 200" "$work/after.png"
  local most=0 d
  for i in 1 2 3 4; do
    crop "$shots/$name-$tag-intro-$i.png" "340 284 520 200" "$work/intro.png"
    d=$(compare -metric AE -fuzz 5% "$work/intro.png" "$work/after.png" null: 2>&1)
    [ "${d%% *}" -gt $most ] 2>/dev/null && most=${d%% *}
  done
  # A first look later than 2.5 s after the box (a loaded machine) may have missed the card:
  # then it is told, not judged (the room's tests draw it).
  if [ $most -le 20000 ]; then
    echo "$name: $tag-intro: no intro card seen (the first look came $first tenths after the box)"
    [ $first -gt 25 ] || fail "$tag-intro: no intro card"
  fi
  # The notebook's text, whole: its last line ends above the foot of its box.
  read -r x y w h <<<"$(widget_rect "$agui" panel/bonus_desc)"
  [ "$(colour_count "$shots/$name-$tag-bonus.png" "$x $y $w $h" 244 226 176 50)" -gt 200 ] || fail "$tag-bonus: no notebook text"
  [ "$(colour_count "$shots/$name-$tag-bonus.png" "$x $((y + h - 24)) $w 24" 244 226 176 50)" -lt 5 ] ||
    fail "$tag-bonus: the notebook's text runs to the foot of its box (cut off)"
  # The skip button's label lies within its plate: no ink just inside its rim at either end.
  read -r x y w h <<<"$(widget_rect "$agui" skip_bonus_round)"
  [ $(($(colour_count "$shots/$name-$tag-bonus.png" "$((x + 8)) $((y + 12)) 8 $((h - 24))" 42 22 10 40) +
    $(colour_count "$shots/$name-$tag-bonus.png" "$((x + w - 16)) $((y + 12)) 8 $((h - 24))" 42 22 10 40))) -lt 5 ] ||
    fail "$tag-bonus: the skip button's label runs past its ends"
  step "$tag: bonus room"
}

# usage: skip_dialog TAG ANSWER -- the skip button, its dialog, answered yes or no.
skip_dialog() {
  click_widget "$agui" skip_bonus_round
  wait_shot "$shots/$name-$1.png" 40 dialog_open || { fail "$1: no skip dialog"; return 1; }
  click_widget "$agui" "confirm_skip_dialog/$2"
  sleep 0.3
}

# usage: button_look FILE -- a quick look at the continue button with 40 pixels of the room
# above and left of it (blotter: no paper there once the letter is whole).
button_look() {
  local x y w h
  read -r x y w h <<<"$(widget_rect "$agui" finalize_bonus_round)"
  import -window root -crop "$(screen_crop "$((x - 40)) $((y - 40)) $((w + 40)) $((h + 40))")" +repage "$1"
}
# usage: plate_shown FILE -- the look shows the plate's brass, plain or glowing.
plate_shown() {
  local w h
  read -r _ _ w h <<<"$(widget_rect "$agui" finalize_bonus_round)"
  [ "$(convert "$1" -crop "${w}x${h}+40+40" -depth 8 rgb:- | near_colour 200 150 70 80)" -gt $((w * h / 3)) ]
}
# usage: look_figures FILE -- "BRIGHTNESS SPARKS" of a look: the plate's mean brightness (per
# mille; plain about 520, glowing 770) and the light yellow pixels round it (sparks; the
# blotter and its gold rule are far darker).
look_figures() {
  local w h
  read -r _ _ w h <<<"$(widget_rect "$agui" finalize_bonus_round)"
  echo "$(convert "$1" -crop "${w}x${h}+40+40" -colorspace gray -format '%[fx:int(mean*1000)]' info:)" \
    "$(convert "$1" -depth 8 rgb:- | od -An -v -tu1 -w3 | awk -v W=$((w + 40)) '
      { i = NR - 1; x = i % W; y = int(i / W) }
      $1 > 150 && $2 > 130 && $1 + $2 + $3 > 400 && ((y < 40 && x >= 40) || (x < 40 && y >= 40)) { n++ }
      END { print n + 0 }')"
}

# usage: completion TAG -- the completion message, read and closed; the continue button shows
# and blinks (its glowing face pulses over the plain one, 1.5 s a pulse, the pointer away from
# it) with its sparks round it; its click ends the day. The sparks are a short shower as the
# button appears, so they are counted from the first look that shows it.
completion() {
  local tag=$1 i bright sparks lo=1000 hi=0 total=0 before took=0
  read_box msgbox_completed "$tag-completed" || return
  for i in $(seq 30); do
    before=$(tenths)
    button_look "$shots/$name-$tag-continue.png"
    took=$(($(tenths) - before))
    plate_shown "$shots/$name-$tag-continue.png" && break
    sleep 0.1
  done
  plate_shown "$shots/$name-$tag-continue.png" || { fail "$tag-continue: no continue button"; return 1; }
  cp "$shots/$name-$tag-continue.png" "$work/look-0.png"
  for i in 0 1 2 3 4 5 6 7 8; do
    [ $i -gt 0 ] && button_look "$work/look-$i.png"
    read -r bright sparks <<<"$(look_figures "$work/look-$i.png")"
    echo "$bright $sparks" >>"$shots/$name-$tag-looks.txt"
    [ "$bright" -lt $lo ] && lo=$bright
    [ "$bright" -gt $hi ] && hi=$bright
    total=$((total + sparks))
    sleep 0.1
  done
  [ $((hi - lo)) -gt 60 ] || fail "$tag-continue: the button does not blink (brightness $lo to $hi)"
  # The shower lasts 2.5 s from the button's first frame: a look that took longer than a
  # second and a half (a loaded machine) may have come after it.
  if [ $total -le 3 ]; then
    echo "$name: $tag-continue: no sparks seen (the first look at the button took $took tenths)"
    [ $took -gt 15 ] || fail "$tag-continue: no sparks round the continue button"
  fi
  cp "$work/look-4.png" "$shots/$name-$tag-continue-later.png"
  click_widget "$agui" finalize_bonus_round
  step "$tag: continue"
}

play() {
  local pieces
  start_with_profile "$agui" "Ada Finch" "$shots/$name-01" || return
  # No tips: the search is not what is played here.
  click_widget "$agui" title_screen/btn_options
  wait_shot "$shots/$name-01-options.png" 50 window_open "$agui" options || { fail "01-options: no options"; return; }
  click_widget "$agui" options/show_tips
  click_widget "$agui" options/btn_apply
  wait_shot "$shots/$name-01-applied.png" 50 window_closed "$agui" options || { fail "01-options: the options stay open"; return; }
  step "title menu"
  start_game "$agui"
  search 02 || return
  # "no": the dialog goes and the round goes on.
  skip_dialog 03-skip no || return
  solve_letter "$content/levels/01.ini" 04 || return
  dialog_closed "$shots/$name-04-in-hand.png" || fail "04-in-hand: the skip dialog stays after \"no\""
  pieces=$(wc -l <"$shots/$name-04-plan.txt")
  step "letter: $pieces pieces"
  completion 05 || return

  # Day two, whose round is skipped during its intro: "yes" solves it.
  search 06 skip || return
  skip_dialog 07-skip yes || return
  completion 08 || return
  wait_shot "$shots/$name-09-day3.png" 150 day_two_map || fail "09-day3: no map of day three"
  step "day three"
  # The bonus room has its folder like every room: nothing of it is missing.
  grep 'rooms/#bonus_room' "$log" | sed 's/^/the bonus room: /' >>"$failures"
  # The last step reached: a run cut short (or a failure that could not be written) fails.
  touch "$work/steps-done"
}
STEPS
)

bonus_play "$prog" "$steps"
