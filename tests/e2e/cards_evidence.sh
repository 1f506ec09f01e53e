#!/usr/bin/env bash
# End-to-end: the clue cards and the evidence, through real X input on a copy of the demo
# content whose day one asks for one item of the kitchen (a piece of evidence whose clearing
# earns a card, as the real day's "CardsOrder" says) and whose day two asks for two items of
# the library on a short clock. Day one: the item found, its box read, the day's end box
# closed: the card flies in from the bottom edge, turning over and growing over a darkening
# screen, and stands upright in the middle. The bonus round skipped, day two's map: the card
# room shows the card in its first slot, a click flies it large, a click on the popup puts it
# back; the evidence room lists the kitchen with the piece, whose click opens its comment.
# Quit from the in-game menu and the title, and a second start: the card room shows the card
# in its slot; a library piece found, and the evidence room lists the kitchen with its piece
# as before and the library below it as new. The clock let run out: the restarted day has
# dropped the library and kept the kitchen. Every step leaves a screenshot; the log holds no
# error line and the program no sanitizer report.
# usage: cards_evidence.sh PROGRAM
set -u
prog=$1
name=cards_evidence
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert compare identify perl od
screen=1024x768
game_gui "$prog"
. "$e2e_dir/e2e_bonus.sh"
real=$(dirname "$prog")/home/gameres/levels
# Day one: the first piece of the kitchen's evidence page, and the real day's cards order.
piece=$(awk '/^ *widget kitchen$/ { on = 1 } on && $1 == "evidence" { print $2; exit }' "$agui")
[ -n "$piece" ] || { echo "$name: the evidence room has no kitchen piece"; exit 1; }
bonus_content "$prog" 1 kitchen "$piece"
awk '/^\[/ { on = $0 == "[CardsOrder]" } on' "$real/01.ini" >>"$content/levels/01.ini"
# The card the kitchen earns: the first key that names the room without a condition.
card=$(awk -F= '/^\[/ { on = $0 == "[CardsOrder]"; next } on && $2 !~ /\+/ && (" " $2 " ") ~ /[ ,]kitchen[ ,]/ { print $1; exit }' \
  "$content/levels/01.ini")
[ -n "$card" ] || { echo "$name: day one earns no card for the kitchen"; exit 1; }
# Day two: the library's first two pieces on a 12 s clock (it runs in the room only).
read -r lib1 lib2 <<<"$(awk '/^ *widget library$/ { on = 1 } on && $1 == "evidence" { printf "%s ", $2; if (++n == 2) exit }' "$agui")"
[ -n "$lib2" ] || { echo "$name: the evidence room has no two library pieces"; exit 1; }
printf '[General]\nTime=12\nHintsCount=5\nRandomLeft=0\n[Room.library]\nMustBeItems=%s, %s\nItemsCount=0 0 0\nCompositeLimit=3\n' \
  "$lib1" "$lib2" >"$content/levels/02.ini"
awk '/^\[/ { on = $0 == "[BonusRound]" } on' "$real/02.ini" >>"$content/levels/02.ini"
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen piece card lib1

helpers=$(cat <<'HELPERS'
. "$e2e_dir/e2e_screen.sh"
. "$e2e_dir/e2e_bonus.sh"
. "$e2e_dir/e2e_play.sh"
game_window
settle $win "0 0 ${screen/x/ }"
# The evidence room: the list's heading on its paper, the cork board beside it. A box or the
# help over the board: paper in its middle (the help reaches up to the board's top too).
# The help of a first visit hides the list at once.
evidence_room_shown() {
  evidence_board_shown "$1" || return 1
  [ "$(colour_share "$1" "$(widget_rect "$agui" info_evidence_room/heading)" 226 210 165 45)" -gt 50 ] || help_on_board "$1"
}
# usage: calm CHECK TAG [board] -- the tips and the text boxes (over the evidence board: and
# the help) that come are read and closed until CHECK holds for 2 s with none of them (20 s
# at most).
calm() {
  local i quiet=0 f="$shots/$name-$2.png"
  for i in $(seq 60); do
    shot "$f"
    if tip_shown "$f"; then
      cp "$f" "$shots/$name-$2-tip$i.png"
      dismiss_tip "$f"
      quiet=0
    elif [ "${3:-}" = board ] && paper_on_board "$f"; then
      cp "$f" "$shots/$name-$2-box$i.png"
      if help_on_board "$f"; then tap_widget "$agui" gamehelp/ok; else close_message "$agui" msgbox_text; fi
      sleep 0.3
      quiet=0
    elif [ "${3:-}" != board ] && box_open "$agui" msgbox_text "$f"; then
      cp "$f" "$shots/$name-$2-box$i.png"
      close_message "$agui" msgbox_text
      quiet=0
    elif "$1" "$f"; then
      quiet=$((quiet + 1))
      [ $quiet -ge 3 ] && return 0
    fi
    sleep 0.1
  done
  fail "$2: no steady screen"
  return 1
}
# The room list's button N: the room enters it stacking the buttons from the first one's
# place down, each by its height. Its text: grey ink (a room looked at) or red (new evidence).
list_rect() {
  local x y w h
  read -r x y w h <<<"$(widget_rect "$agui" info_evidence_room/room_0)"
  echo $x $((y + $1 * h)) $w $h
}
list_grey() { colour_count "$1" "$(list_rect $2)" 96 96 96 50; }
list_red() { colour_count "$1" "$(list_rect $2)" 255 64 64 70; }
hover_look() {
  convert "$3" -crop "$(screen_crop "$(piece_rect "$1" "$2")")" +repage "$work/piece-now.png"
  [ "$(compare -metric AE -fuzz 8% "$work/piece-normal.png" "$work/piece-now.png" null: 2>&1)" -gt 300 ]
}
# usage: card_room TAG [open] -- the panel's card button, the card in the first slot (and none
# in the second); with "open" a click on it flies it large to the middle of the table and a
# click on the popup puts it back; the panel's back button leads to the map.
card_room() {
  local slot=card_room/slot_0 band
  band=$(card_band 601 384)
  tap_widget "$agui" panel/btn_cardroom
  wait_shot "$shots/$name-$1.png" 100 card_room_shown || { fail "$1: no card room"; return 1; }
  [ "$(front_share "$shots/$name-$1.png" "$(widget_rect "$agui" $slot)")" -gt 30 ] ||
    fail "$1: the card '$card' is not in the first slot"
  [ "$(front_share "$shots/$name-$1.png" "$(widget_rect "$agui" card_room/slot_1)")" -lt 5 ] ||
    fail "$1: the second slot shows a card"
  [ "${2:-}" = open ] && card_show "$1" $slot "$band"
  tap_widget "$agui" panel/btn_cardroom_b
  wait_shot "$shots/$name-$1-back.png" 100 map_shown || { fail "$1-back: the back button did not lead to the map"; return 1; }
}
card_show() {
  tap_widget "$agui" $2
  wait_shot "$shots/$name-$1-open.png" 40 card_open "$3" || fail "$1-open: the card did not fly large to (601, 384)"
  [ "$(front_share "$shots/$name-$1-open.png" "$(widget_rect "$agui" $2)")" -lt 5 ] ||
    fail "$1-open: the card shown large still lies in its slot"
  click_at 601 384
  wait_shot "$shots/$name-$1-closed.png" 40 card_in_slot || fail "$1-closed: the card did not go back to its slot"
  card_open "$3" "$shots/$name-$1-closed.png" && fail "$1-closed: the large card stays"
}
card_in_slot() { [ "$(front_share "$1" "$(widget_rect "$agui" card_room/slot_0)")" -gt 30 ]; }

# usage: evidence_room TAG ROWS ROOM PIECE BACK [comment] -- the panel's evidence button; the
# room list has ROWS rooms, the page shown is ROOM's with PIECE on it (its first visit with a
# tip, the room's first with the help); with "comment" a click on the piece opens its
# comment, which is read and closed; the panel's back button leads back to the screen BACK
# ("map" or "scene").
evidence_room() {
  local n
  tap_widget "$agui" panel/btn_evidroom
  wait_shot "$shots/$name-$1.png" 100 evidence_room_shown || { fail "$1: no evidence room"; return 1; }
  calm evidence_room_shown "$1" board || return 1
  for n in $(seq 0 2); do
    if [ $n -lt $2 ]; then
      [ $(($(list_grey "$shots/$name-$1.png" $n) + $(list_red "$shots/$name-$1.png" $n))) -gt 20 ] ||
        fail "$1: the room list has no room $((n + 1))"
    else
      [ $(($(list_grey "$shots/$name-$1.png" $n) + $(list_red "$shots/$name-$1.png" $n))) -lt 5 ] ||
        fail "$1: the room list has a room $((n + 1))"
    fi
  done
  piece_shown "$shots/$name-$1.png" "$3" "$4" || fail "$1: the $3's page does not show the $4"
  [ "${6:-}" = comment ] && comment "$1" "$3" "$4"
  tap_widget "$agui" panel/btn_evidroom_b
  wait_shot "$shots/$name-$1-back.png" 100 "${5}_shown" || { fail "$1-back: the back button did not lead back"; return 1; }
}
comment() {
  local x y
  read -r x y <<<"$(piece_point "$2" "$3")" || { fail "$1: no point to click the $3 at"; return 1; }
  # Under the pointer the piece takes its hover look, the other half of its picture.
  convert "$shots/$name-$1.png" -crop "$(screen_crop "$(piece_rect "$2" "$3")")" +repage "$work/piece-normal.png"
  # A slow frame may miss the pointer's arrival: it is moved off and there again.
  local sx sy
  read -r sx sy <<<"$(to_screen $x $y)"
  retry_click "xdotool mousemove $((sx - 3)) $sy; sleep 0.05; xdotool mousemove $sx $sy" \
    "$shots/$name-$1-hover.png" 30 hover_look "$2" "$3" ||
    fail "$1-hover: the $3 keeps its look under the pointer"
  click_at $x $y
  wait_shot "$shots/$name-$1-comment.png" 40 paper_on_board || { fail "$1-comment: no comment on the $3"; return 1; }
  sleep 0.3
  shot_as "$1-comment"
  [ "$(colour_count "$shots/$name-$1-comment.png" "380 250 440 220" 42 22 10 40)" -gt 200 ] ||
    fail "$1-comment: the comment box has no text"
  close_message "$agui" msgbox_comment
  # A click that a slow frame lost is made again while the box still shows.
  wait_shot "$shots/$name-$1-closed.png" 30 board_clear ||
    { close_message "$agui" msgbox_comment && wait_shot "$shots/$name-$1-closed.png" 40 board_clear; } ||
    fail "$1-closed: the comment stays open"
}
HELPERS
)

first=$helpers$(cat <<'STEPS'

cards() {
  local at i band
  start_with_profile "$agui" "Ada Finch" "$shots/$name-01" || return
  start_game "$agui"
  read_box msgbox_text 02-greeting || return
  wait_shot "$shots/$name-03-map.png" 50 map_shown || fail "03-map: the map stays dimmed after the greeting"
  await_tip 25 "$shots/$name-03-tip-clock.png"
  enter_room kitchen 04-kitchen list || return
  step "kitchen"
  click_at $(item_point kitchen "$piece")
  read_box msgbox_clue 05-piece || return
  # The day's end box; closing it reveals the card, which flies in for a second.
  wait_shot "$shots/$name-06-day-done.png" 40 box_open "$agui" msgbox_wexcombe || { fail "06-day-done: no box"; return; }
  sleep 0.2
  at=$(log_size)
  close_message "$agui" msgbox_wexcombe
  wait_log_from "$at" "clue card '$card' revealed" 50 || { fail "07-card: the card '$card' was not revealed"; return; }
  band=$(card_band 512 384)
  # The show darkens the screen behind the card from nothing to 40 % of its light over its
  # second: quick looks at the scene's lower left (off the card's path) until it is dark; one
  # of them half way, when the whole screen is kept: the card on its way.
  local lit dark mid=0
  lit=$(convert "$shots/$name-04-kitchen.png" -crop "$(screen_crop "200 600 100 100")" -format "%[fx:mean]" info:)
  for i in $(seq 60); do
    dark=$(import -window root -crop "$(screen_crop "200 600 100 100")" miff:- | convert - -format "%[fx:mean]" info:)
    echo "$dark" >>"$shots/$name-07-darkening.txt"
    if awk -v l="$lit" -v d="$dark" 'BEGIN { exit !(d < 0.55 * l) }'; then break; fi
    if [ $mid -eq 0 ] && awk -v l="$lit" -v d="$dark" 'BEGIN { exit !(d > 0.6 * l && d < 0.92 * l) }'; then
      mid=1
      shot_as 07-card-flight
    fi
  done
  [ $mid -eq 1 ] || fail "07-card: the screen went dark without a show in between"
  sleep 0.5
  shot_as 07-card
  card_open "$band" "$shots/$name-07-card.png" || fail "07-card: the card does not stand upright in the middle"
  dark=$(convert "$shots/$name-07-card.png" -crop "$(screen_crop "200 600 100 100")" -format "%[fx:mean]" info:)
  awk -v l="$lit" -v d="$dark" 'BEGIN { exit !(d > 0.3 * l && d < 0.5 * l) }' ||
    fail "07-card: the screen behind the card is not darkened to 40 % ($dark of $lit)"
  close_message "$agui" msgbox_clue_card
  step "card"
  rm -f "$work/intro-before.png"
  wait_shot "$shots/$name-08-bonus.png" 150 bonus_intro_over || { fail "08-bonus: no bonus room after the card"; return; }
  click_widget "$agui" skip_bonus_round
  wait_shot "$shots/$name-08-skip.png" 40 window_open "$agui" confirm_skip_dialog || { fail "08-skip: no skip dialog"; return; }
  click_widget "$agui" confirm_skip_dialog/yes
  continue_to_day_two 09 || return
  calm map_shown 10-day2 || return
  step "day two"
  card_room 11-cards open || return
  step "card room"
  evidence_room 12-evidence 1 kitchen "$piece" map comment || return
  step "evidence room"
  tap_widget "$agui" panel/btn_menu
  sleep 0.5
  tap_widget "$agui" ingame_menu/exit
  wait_shot "$shots/$name-13-exit.png" 40 window_open "$agui" confirm_save_exit || { fail "13-exit: no exit dialog"; return; }
  tap_widget "$agui" confirm_save_exit/btn_yes
  wait_shot "$shots/$name-13-title.png" 100 title_menu_shown "$agui" || { fail "13-title: no title menu"; return; }
  click_widget "$agui" title_screen/btn_quit
  for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
  kill -0 $pid 2>/dev/null && fail "13-quit: the program did not quit"
  touch "$work/first-done"
}
cards
STEPS
)
run_under_xvfb "$prog" "$first"
[ $rc -eq 0 ] || echo "first run: exit code $rc" >>"$failures"
[ -f "$work/first-done" ] || echo "the first run's steps did not run to their end" >>"$failures"

# The next start on the same home: the title menu, Start resumes day two with the card kept.
# Then the library's first piece found: provisional evidence, listed as new below the
# kitchen's kept one; the clock let run out, the day restarts without it.
from=$(stat -c %s "$log")
export from lib1
second=$helpers$(cat <<'STEPS'

resume() {
  local i
  skip_splashes $from || { fail "14: the splash screens did not give way"; return; }
  wait_shot "$shots/$name-14-menu.png" 300 title_menu_shown "$agui" || { fail "14-menu: no title menu"; return; }
  start_game "$agui"
  calm map_shown 15-map || return
  step "resumed"
  card_room 16-cards || return
  step "card kept"
  enter_room library 18-library list || return
  click_at $(item_point library "$lib1")
  sleep 0.5
  shot_as 18-library-found
  # The evidence kept: the kitchen listed first with its page and piece (its choice saved
  # too). The library joins the list, in red (new evidence) below it.
  tap_widget "$agui" panel/btn_evidroom
  wait_shot "$shots/$name-19-new.png" 100 evidence_room_shown || { fail "19-new: no evidence room"; return; }
  calm evidence_room_shown 19-new board || return
  [ "$(list_grey "$shots/$name-19-new.png" 0)" -gt 20 ] || fail "19-new: the kitchen is not listed first, in grey"
  [ "$(list_red "$shots/$name-19-new.png" 1)" -gt 20 ] || fail "19-new: the library is not listed in red"
  piece_shown "$shots/$name-19-new.png" kitchen "$piece" || fail "19-new: the kitchen's page is not the one shown"
  click_at $(list_rect 1 | awk '{ print $1 + $3 / 2, $2 + $4 / 2 }')
  calm evidence_room_shown 19-library board || return
  piece_shown "$shots/$name-19-library.png" library "$lib1" || fail "19-library: the library's page does not show the $lib1"
  [ "$(list_grey "$shots/$name-19-library.png" 1)" -gt 20 ] && [ "$(list_red "$shots/$name-19-library.png" 1)" -lt 5 ] ||
    fail "19-library: the chosen library is not listed in grey"
  tap_widget "$agui" panel/btn_evidroom_b
  wait_shot "$shots/$name-19-back.png" 100 scene_shown || { fail "19-back: the back button did not lead to the library"; return; }
  step "library"
  # The clock runs out in the room (a tip that comes stops it: it is closed).
  for i in $(seq 80); do
    box_open "$agui" msgbox_timeover "$shots/$name-20-timeover.png" 2>/dev/null && break
    sleep 0.5
    shot "$shots/$name-20-timeover.png"
    dismiss_tip "$shots/$name-20-timeover.png"
  done
  read_box msgbox_timeover 20-timeover || return
  calm map_shown 21-map || return
  step "day restarted"
  evidence_room 22-evidence 1 kitchen "$piece" map || return
  touch "$work/second-done"
}
resume
STEPS
)
run_under_xvfb "$prog" "$second"
[ $rc -eq 0 ] || echo "second run: exit code $rc" >>"$failures"
[ -f "$work/second-done" ] || echo "the second run's steps did not run to their end" >>"$failures"
tail -c +$((from + 1)) "$log" | grep -q 'SaveLoadSystem: file ".*" load failed' &&
  echo "the second start did not load the saved progress" >>"$failures"
no_error_lines
check_log 'Created new profile "Ada Finch"' "GameApp::HandleMsgCloseClick - clue card '$card' revealed" "orvex Engine stopped"
