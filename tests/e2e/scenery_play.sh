#!/usr/bin/env bash
# End-to-end: the items that wait on a moving scene object, found through real X input on a
# copy of the demo content whose first day asks for just those: in the study the drawer,
# clicked, slides open and shows the sovereign, which is then found; in the kitchen the egg is
# dragged into the basket, which shows it lying in it; in the library the secret panel, clicked,
# slides aside from the dagger, which is then found, and the dancing couple is found while it
# dances (it can be clicked only then). Each room's clear box, and the day's end after the last
# find, show that every find counted. Where to click comes from the copy's objects.ini and
# pictures; every step leaves a screenshot (two of each moving thing, a second apart).
# usage: scenery_play.sh PROGRAM
set -u
prog=$1
name=scenery_play
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert compare identify
screen=1024x768
game_gui "$prog"
cp -r "$(dirname "$prog")/home" "$work/content"
content=$work/content/gameres
level=$content/levels/01.ini
{
  printf '[General]\nTime=900\nHintsCount=5\nRandomLeft=0\n'
  printf '[Room.study]\nMustBeItems=sovereign\nItemsCount=0 0 0\nCompositeLimit=3\n'
  printf '[Room.kitchen]\nMustBeItems=egg\nItemsCount=0 0 0\nCompositeLimit=3\n'
  printf '[Room.library]\nMustBeItems=dagger, couple\nItemsCount=0 0 0\nCompositeLimit=3\n'
  sed -n '/^\[BonusRound\]/,/^\[Room/p' "$level" | grep -v '^\[Room' || true
} >"$work/level.ini"
mv "$work/level.ini" "$level"
export WYCKHOLT_HOME=$work/content
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen content

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
. "$e2e_dir/e2e_play.sh"
game_window
settle $win "0 0 ${screen/x/ }"
# usage: size ROOM OBJECT -- "w h" of the object's picture as the room shows it: one frame of
# an animation ("FrameSize"), one of a container's "FramesCount" cells side by side, or whole.
size() {
  local w h n
  n=$(room_obj "$1" "$2" FrameSize)
  [ -n "$n" ] && { echo "$n"; return; }
  read -r w h <<<"$(identify -format '%w %h' "$content/rooms/$1/images/$(room_obj "$1" "$2" Image).png")"
  n=$(room_obj "$1" "$2" FramesCount)
  echo $((w / ${n:-1})) "$h"
}
# usage: at ROOM OBJECT FX FY -- the screen point at the percentages FX, FY of the object's picture.
at() {
  local w h
  read -r w h <<<"$(size "$1" "$2")"
  echo $((179 + $(room_obj "$1" "$2" X) + w * $3 / 100)) $(($(room_obj "$1" "$2" Y) + h * $4 / 100))
}
# usage: box ROOM OBJECT -- "x y w h" of the game's screen where the object moves: its picture
# (one frame, one layer of a clock), a cloud band's area, the rise above a particle emitter.
box() {
  local x y w h layers
  x=$((179 + $(room_obj "$1" "$2" X))) y=$(room_obj "$1" "$2" Y)
  read -r w h <<<"$(size "$1" "$2" 2>/dev/null)"
  case $(room_obj "$1" "$2" Class) in
    Particles) echo $((x - 50)) $((y - 90)) 100 100 ;;
    MovingClouds) echo "$x $y $(room_obj "$1" "$2" AreaWidth) $h" ;;
    Clock) layers=$(room_obj "$1" "$2" Layers); echo "$x $y $((w / ${#layers})) $h" ;;
    *) echo "$x $y $w $h" ;;
  esac
}
# usage: moving ROOM TAG -- two screenshots a second apart (TAG-a, TAG-b): every object of the
# room that never rests (looping animations, clocks, flags, clouds, particles) shows a
# change between them, or between the first and a third shot a third of a second later (for
# a loop that comes round in a second).
moving() {
  local a=$shots/$name-$2-a.png b=$shots/$name-$2-b.png c=$work/moving-c.png o r
  rm -f "$c"
  shot "$a"; sleep 1; shot "$b"
  changed() { [ "$(compare -metric AE -fuzz 8% "$1[$r]" "$2[$r]" null: 2>&1 | cut -d' ' -f1)" -gt 0 ] 2>/dev/null; }
  for o in $(awk '/^\[/ { sec = substr($0, 2, length($0) - 2) }
      $0 ~ /^Class=(Animation|Clock|Flag|MovingClouds|Particles)$/ { print sec }' "$content/rooms/$1/objects.ini"); do
    [ "$(room_obj "$1" "$o" PlayMode)" = 2 ] && continue
    r=$(screen_crop "$(box "$1" "$o")")
    changed "$a" "$b" && continue
    [ -f "$c" ] || { sleep 0.3; shot "$c"; }
    changed "$a" "$c" && continue
    # Frames slower than the game's step pass no time: under load, look again for a few seconds.
    local i
    for i in 1 2 3; do
      sleep 1
      shot "$c"
      changed "$a" "$c" && break
    done
    changed "$a" "$c" || fail "$2: the $1's $o does not move in $r"
  done
}

# usage: revealed BEFORE ROOM OBJECT TAG -- waits (15 s at most) until the object's picture
# differs from the screenshot BEFORE and holds still from one shot to the next: what covered
# it has moved off (a slide played out). The last shot is kept as TAG. The pointer waits on the
# list meanwhile, its pulsing cursor out of the way.
revealed() {
  local r f=$shots/$name-$4.png prev=$work/revealed-prev.png i d
  r=$(screen_crop "$(box "$2" "$3")")
  rm -f "$prev"
  xdotool mousemove $(to_screen 90 450)
  for i in $(seq 50); do
    shot "$f"
    d=$(compare -metric AE -fuzz 8% "$1[$r]" "$f[$r]" null: 2>&1 | cut -d' ' -f1)
    if [ "$d" -gt 20 ] 2>/dev/null && [ -f "$prev" ] &&
      [ "$(compare -metric AE -fuzz 8% "$prev[$r]" "$f[$r]" null: 2>&1 | cut -d' ' -f1)" = 0 ]; then return 0; fi
    cp "$f" "$prev"
    sleep 0.2
  done
  fail "$4: the $2's $3 does not show in $r"
  return 1
}

# The steps stop at the first failure: a later click would land on the wrong screen.
day() {
start_with_profile "$agui" "Ada Finch" "$shots/$name-01" || return
start_game "$agui"
read_box msgbox_text 02-greeting || return
wait_shot "$shots/$name-03-map.png" 50 map_shown || { fail "03-map: no map"; return; }
await_tip 25 "$shots/$name-03-tip-clock.png"
step "map"

# The study: the drawer opens on the sovereign.
# Each room's tips are known to come (the list's in the day's first room, the egg's on the
# kitchen's first visit), late on a loaded machine: each is waited for before the room is played.
enter_room study 04-study || return
await_tip 100 "$shots/$name-04-study-tip-list.png" || fail "04-study: no tip of the list"
moving study 04-study-moving
click_at $(at study drawer 50 30)
revealed "$shots/$name-04-study-moving-b.png" study sovereign 05-drawer-open || return
click_at $(at study sovereign 50 50)
read_box msgbox_roomclear 06-study-clear || return
wait_shot "$shots/$name-07-map.png" 50 map_shown || { fail "07-map: no map after the study"; return; }
step "study"

# The kitchen: the egg into the basket.
enter_room kitchen 08-kitchen || return
await_tip 100 "$shots/$name-08-kitchen-tip-item.png" || fail "08-kitchen: no tip of the egg"
moving kitchen 08-kitchen-moving
drag_to $(at kitchen egg 50 50) $(at kitchen basket 50 60)
sleep 0.3
shot_as 09-egg-drag
click_at $(at kitchen basket 50 60)
read_box msgbox_roomclear 10-kitchen-clear || return
wait_shot "$shots/$name-11-map.png" 50 map_shown || { fail "11-map: no map after the kitchen"; return; }
step "kitchen"

# The library: the panel slides from the dagger; the couple is caught dancing.
enter_room library 12-library || return
moving library 12-library-moving
click_at $(at library panel 50 16)
revealed "$shots/$name-12-library-moving-b.png" library dagger 13-panel-open || return
click_at $(at library dagger 50 50)
sleep 2
# The couple can be clicked only while it dances, where a dancer stands: a click every 1.2 s
# (never three bad clicks in a row within 1.1 s) at the point its frames cover most.
local fw fh px py n
read -r fw fh _ <<<"$(room_obj library couple AnimParams)"
read -r px py <<<"$(steady_point library couple "$fw" "$fh")"
n=0
while [ $n -lt 60 ]; do
  click_at $((179 + $(room_obj library couple X) + px)) $(($(room_obj library couple Y) + py))
  sleep 1.2
  shot_as 14-couple
  box_open "$agui" msgbox_wexcombe "$shots/$name-14-couple.png" && break
  n=$((n + 1))
done
read_box msgbox_wexcombe 15-day-done || return
step "library"
touch "$work/steps-done"
}
day
STEPS
)

run_under_xvfb "$prog" "$steps"
no_error_lines
[ -f "$work/steps-done" ] || { echo "$name: the steps did not run to their end"; rc=1; }
check_log 'Created new profile "Ada Finch"' "orvex Engine stopped"
