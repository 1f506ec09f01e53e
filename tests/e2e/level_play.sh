#!/usr/bin/env bash
# End-to-end play of the first day to its end, as a player plays it: Start, the greeting and
# the clock's tip on the map; the study with its list's tip; the in-game menu, the help and
# its next page, the menu's map button back to the map (which saves the progress: the lists
# of both rooms are read from it). Then each room again, with the tip of an item that has one:
# the hint spent once in the study (its star ring, one hint fewer), every listed item clicked
# at an opaque pixel of its picture that nothing drawn later covers (read from the room's
# objects.ini and the pictures' alpha), the key dragged onto the padlock, every message box
# read and closed; the study's room-clear box leads to the map; in the kitchen the day's
# search ends with the inspector's box and the bonus room follows: its round skipped through
# the skip dialog, the completion box, the continue button and the map of day two. Every step
# leaves a screenshot; the log holds no error line and the program no sanitizer report.
# usage: level_play.sh PROGRAM
set -u
prog=$1
name=level_play
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert identify perl od
screen=1024x768
game_gui "$prog"
content=$(dirname "$prog")/home/gameres
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen content

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
. "$e2e_dir/e2e_play.sh"
. "$e2e_dir/e2e_bonus.sh"
game_window
settle $win "0 0 ${screen/x/ }"
# The help's left strip, where the in-game menu does not reach, and the menu's.
help_open() { [ "$(colour_share "$1" "184 300 140 300" 226 210 165)" -gt 40 ]; }
help_closed() { [ "$(colour_share "$1" "184 300 140 300" 226 210 165)" -lt 5 ]; }
menu_open() { [ "$(colour_share "$1" "358 180 14 360" 226 210 165)" -gt 40 ]; }
crop() { convert "$1" -crop "$(screen_crop "$2")" +repage "$3"; }
differ() { [ "$(compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1)" -gt "$3" ]; }
# usage: page_still FILE -- screenshots into FILE until the help's page holds still from one to
# the next (5 s at most).
page_still() {
  local i
  crop "$1" "$(widget_rect "$agui" gamehelp/pages)" "$work/page-prev.png"
  for i in 1 2 3 4 5 6 7 8 9 10; do
    sleep 0.3
    shot "$1"
    crop "$1" "$(widget_rect "$agui" gamehelp/pages)" "$work/page-now.png"
    differ "$work/page-prev.png" "$work/page-now.png" 40 || return 0
    mv "$work/page-now.png" "$work/page-prev.png"
  done
}
# usage: page_turned FILE -- the help shows another page than page-a.png in the screenshot FILE.
page_turned() {
  crop "$1" "$(widget_rect "$agui" gamehelp/pages)" "$work/page-b.png"
  differ "$work/page-a.png" "$work/page-b.png" 2000
}

day() {
local progress room total clues slack found=0 cluesFound=0 ended=0 hidden=0 hx hy hw hh
start_with_profile "$agui" "Ada Finch" "$shots/$name-01" || return
step "title menu"
start_game "$agui"
read_box msgbox_text 02-greeting || return
wait_shot "$shots/$name-03-map.png" 150 map_shown || fail "03-map: the map stays dimmed after the greeting"
await_tip 25 "$shots/$name-03-tip-clock.png"
step "map"

# A first look at the study, and the in-game menu with the help.
enter_room study 04-study list || return
retry_click 'tap_widget "$agui" panel/btn_menu' "$shots/$name-05-menu.png" 100 menu_open || { fail "05-menu: no in-game menu"; return; }
retry_click 'tap_widget "$agui" ingame_menu/help' "$shots/$name-06-help.png" 100 help_open || { fail "06-help: no help"; return; }
# The page's text is written in the frames after the help opens: it is read once it holds still.
page_still "$shots/$name-06-help.png"
crop "$shots/$name-06-help.png" "$(widget_rect "$agui" gamehelp/pages)" "$work/page-a.png"
# On the first day the help offers the search and the clue cards: page 0 leads to page 2.
retry_click 'tap_widget "$agui" gamehelp/buttons/to_cards' "$shots/$name-07-help-next.png" 100 page_turned ||
  fail "07-help-next: the next page shows the same text"
retry_click 'tap_widget "$agui" gamehelp/ok' "$shots/$name-08-help-closed.png" 100 help_closed || { fail "08-help-closed: the help stays open"; return; }
menu_open "$shots/$name-08-help-closed.png" || fail "08-help-closed: the menu went with the help"
# The menu's map button: back to the map, which saves the progress with both rooms' lists.
retry_click 'tap_widget "$agui" ingame_menu/map' "$shots/$name-11-map.png" 150 map_shown || { fail "11-map: the menu's map button did not lead to the map"; return; }
step "menu and help"
progress=$(find "$XDG_DATA_HOME" -type f -name '*.dat' ! -iname '*profiles*' | head -1)
[ -n "$progress" ] || { fail "11-map: no progress saved"; return; }
perl -e "$decode_progress" "$progress" study kitchen >"$work/lists.txt"
cp "$work/lists.txt" "$shots/$name-lists.txt"
for room in study kitchen; do
  perl -e "$plan_clicks" "$content" "$room" "$work/lists.txt" >"$work/plan-$room.txt" || { fail "no click plan for the $room"; return; }
  cp "$work/plan-$room.txt" "$shots/$name-plan-$room.txt"
done
# The day's totals: every listed item but the bonus counts, and the clues must all be found.
total=$(cat "$work/plan-study.txt" "$work/plan-kitchen.txt" | grep -c '^ITEM')
clues=$(cat "$work/plan-study.txt" "$work/plan-kitchen.txt" | awk '$1 == "ITEM" && $3 == 1' | wc -l)
slack=$(awk -F= '$1 == "RandomLeft" { print $2 + 0 }' "$content/levels/01.ini")

# An item's tip comes on the room's first visit long enough (the first look was not).
tip_item() { awk '$1 == "ITEM" && $7 == 1 { print "item"; exit }' "$work/plan-$1.txt"; }
TAG=12-study
enter_room study $TAG $(tip_item study) || return
# One hint: the star ring and one hint fewer in the button's window.
read -r hx hy hw hh <<<"$(widget_rect "$agui" panel/btn_hint)"
park_pointer
shot_as "$TAG"
crop "$shots/$name-$TAG.png" "$((hx + hw - 44)) $hy 36 $hh" "$work/hints-before.png"
crop "$shots/$name-$TAG.png" "179 0 845 768" "$work/scene-before.png"
# The ring of stars and the object's glow (the scene changes nowhere else), one hint fewer.
star_ring() {
  crop "$1" "179 0 845 768" "$work/scene-hint.png"
  crop "$1" "$((hx + hw - 44)) $hy 36 $hh" "$work/hints-after.png"
  differ "$work/scene-before.png" "$work/scene-hint.png" 400 && differ "$work/hints-before.png" "$work/hints-after.png" 20
}
# The ring lasts 4 s of the game's clock: it is asked for again only when nothing changed in 6 s.
retry_click 'tap_widget "$agui" panel/btn_hint; park_pointer' "$shots/$name-$TAG-hint.png" 60 star_ring ||
  fail "$TAG-hint: no star ring in the room, or the hints left did not change"
play_room study "$work/plan-study.txt" || return
wait_shot "$shots/$name-13-map.png" 150 map_shown || { fail "13-map: the cleared study did not lead to the map"; return; }
step "study"

TAG=14-kitchen
enter_room kitchen $TAG $(tip_item kitchen) || return
[ $ended -eq 1 ] || play_room kitchen "$work/plan-kitchen.txt" || return
[ $ended -eq 1 ] || { fail "$TAG: the day's search did not end"; return; }
step "kitchen"
# The bonus room: its intro, then the round, ended through the skip button and its dialog's
# "yes"; the completion box, the continue button, the level end and day two's map.
rm -f "$work/intro-before.png"
wait_shot "$shots/$name-15-bonus.png" 150 bonus_intro_over || { fail "15-bonus: no bonus room after the day's search"; return; }
retry_click 'click_widget "$agui" skip_bonus_round' "$shots/$name-16-skip.png" 100 window_open "$agui" confirm_skip_dialog ||
  { fail "16-skip: no skip dialog"; return; }
# "yes" completes the round: the completion box comes at once where the dialog was.
retry_click 'click_widget "$agui" confirm_skip_dialog/yes' "$shots/$name-17-yes.png" 100 box_open "$agui" msgbox_completed ||
  { fail "17-yes: no completion box after the skip dialog's yes"; return; }
continue_to_day_two 17 || return
[ $tips_seen -ge 1 ] || fail "no tip showed in the whole day"
step "day two"
  # The last step reached: a run cut short (or a failure that could not be written) fails.
  touch "$work/steps-done"
}
day
STEPS
)

run_under_xvfb "$prog" "$steps"
no_error_lines
[ -f "$work/steps-done" ] || { echo "$name: the steps did not run to their end"; rc=1; }
check_log 'Created new profile "Ada Finch"' "orvex Engine stopped"
