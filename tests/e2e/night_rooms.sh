#!/usr/bin/env bash
# End-to-end: the night rooms through real X input on a copy of the demo content whose first
# day lists the study, the kitchen and the library by night, two items each. The game has
# built each night room from its map button; on the map each night button lies in its day
# button's place, and the night's ribbon (midnight blue) shows where the day's red-edged
# parchment one would; each night room opens from it, its two items are clicked where the room's
# objects.ini and pictures put them, and each find counts: the room-clear box, and after the
# last room the day's end. Every step leaves a screenshot.
# usage: night_rooms.sh PROGRAM
set -u
prog=$1
name=night_rooms
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert compare identify perl od
screen=1024x768
game_gui "$prog"
. "$e2e_dir/e2e_bonus.sh"
cp -r "$(dirname "$prog")/home" "$work/content"
content=$work/content/gameres
level=$content/levels/01.ini
# The rooms in the order they are played, each with the two items asked for.
rooms="study_night:candle,gloves kitchen_night:cat,milk library_night:owl,crystalball"
{
  printf '[General]\nTime=900\nHintsCount=5\nRandomLeft=0\n'
  for r in $rooms; do
    printf '[Room.%s]\nMustBeItems=%s\nItemsCount=0 0 0\nCompositeLimit=3\n' "${r%%:*}" "$(sed 's/,/, /' <<<"${r#*:}")"
  done
  sed -n '/^\[BonusRound\]/,/^\[Room/p' "$level" | grep -v '^\[Room' || true
} >"$work/level.ini"
mv "$work/level.ini" "$level"
export WYCKHOLT_HOME=$work/content
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen content rooms

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
. "$e2e_dir/e2e_bonus.sh"
game_window
settle $win "0 0 ${screen/x/ }"
# usage: ribbon ROOM -- "x y w h" of the caption ribbon of the room's map button on the
# screen: the script gives the button's children in map coordinates.
ribbon() {
  local mx my bx by lx ly lw lh
  read -r mx my _ _ <<<"$(widget_rect "$agui" game_map)"
  read -r bx by _ _ <<<"$(widget_rect "$agui" "game_map/$1")"
  read -r lx ly lw lh <<<"$(widget_rect "$agui" "game_map/$1/$1_label")"
  echo $((lx - bx + mx)) $((ly - by + my)) $lw $lh
}
# usage: night_ribbons FILE -- every night room's ribbon shows its midnight blue, and none
# the red edge of the day's parchment ribbon.
night_ribbons() {
  local r room
  for r in $rooms; do
    room=${r%%:*}
    [ "$(colour_share "$1" "$(ribbon "$room")" 34 46 86 30)" -gt 20 ] || return 1
    [ "$(colour_count "$1" "$(ribbon "$room")" 160 48 30 30)" -lt 20 ] || return 1
  done
}

# The steps stop at the first failure: a later click would land on the wrong screen.
day() {
start_with_profile "$agui" "Ada Finch" "$shots/$name-01" || return
start_game "$agui"
read_box msgbox_text 02-greeting || return
wait_shot "$shots/$name-03-map.png" 50 map_shown || { fail "03-map: no map"; return; }
await_tip 25 "$shots/$name-03-tip-clock.png"
wait_shot "$shots/$name-03-map.png" 30 night_ribbons || { fail "03-map: the night buttons do not replace the day's"; return; }
step "map"

local r room items item n=4 k last
last=$(wc -w <<<"$rooms")
for r in $rooms; do
  room=${r%%:*} items=${r#*:}
  k=$((k + 1))
  # The day's first room brings the list's tip, late on a loaded machine: waited for first.
  if [ $k -eq 1 ]; then
    enter_room "$room" "0$n-$room" || return
    await_tip 100 "$shots/$name-0$n-$room-tip-list.png" || fail "0$n-$room: no tip of the list"
  else
    enter_room "$room" "0$n-$room" || return
  fi
  sleep 1
  shot "$shots/$name-0$n-$room.png"
  for item in ${items//,/ }; do
    click_at $(item_point "$room" "$item")
    sleep 1.5
  done
  if [ $k -lt $last ]; then
    read_box msgbox_roomclear "0$n-$room-clear" || return
    wait_shot "$shots/$name-0$n-map.png" 50 map_shown || { fail "0$n-map: no map after the $room"; return; }
  else
    read_box msgbox_wexcombe "0$n-day-done" || return
  fi
  step "$room"
  n=$((n + 1))
done
touch "$work/steps-done"
}
day
STEPS
)

run_under_xvfb "$prog" "$steps"
no_error_lines
[ -f "$work/steps-done" ] || { echo "$name: the steps did not run to their end"; rc=1; }
# Each night room was built from its map button.
for r in $rooms; do
  grep -q "Constructing room \[[0-9]*\] '${r%%:*}'" "$log" || echo "the game built no room ${r%%:*}" >>"$failures"
done
check_log 'Created new profile "Ada Finch"' "orvex Engine stopped"
