#!/usr/bin/env bash
# End-to-end play of the first day, as a player meets it: Start on the title shows the map
# with the counts of the day's rooms, a room button opens its room with the list of items on
# the panel, the panel's map button leads back, and SIGTERM (the window's close) saves the
# progress. The next start resumes: Start shows the same map with the same counts, and the
# same room the same list. Where to click comes from the GUI script; every step leaves a
# screenshot.
# usage: rooms_play.sh PROGRAM
set -u
prog=$1
name=rooms_play
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert compare od strings perl
# A desktop of the game's own size: the least drawing for the software renderer.
screen=1024x768
game_gui "$prog"
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen

# Helpers of both runs, defined inside the virtual screen.
helpers=$(cat <<'HELPERS'
. "$e2e_dir/e2e_screen.sh"
game_window
settle $win "0 0 ${screen/x/ }"
# A room shows: the same place no longer parchment, and the panel's list written where the
# map left the leather bare ($run-bare.png, cropped from the map).
room_shown() { scene_shown "$1" && list_shown "$1"; }
list_shown() {
  crop "$1" "$(widget_rect "$agui" panel/info_spy_room)" "$work/list-now.png"
  ! alike "$work/$run-bare.png" "$work/list-now.png" 800
}
# A room button's child lies in map coordinates: the button's own offset comes off.
map_child_rect() {
  local bx by mx my x y w h
  read -r bx by _ _ <<<"$(widget_rect "$agui" game_map/$1)"
  read -r mx my _ _ <<<"$(widget_rect "$agui" game_map)"
  read -r x y w h <<<"$(widget_rect "$agui" game_map/$1/$2)"
  echo $((x - bx + mx)) $((y - by + my)) $w $h
}
# The count of items left: dark digits in the room's medallion.
count_shown() { [ "$(colour_count "$2" "$(map_child_rect $1 $1_count)" 74 26 12 60)" -gt 25 ]; }
counts_shown() { count_shown study "$1" && count_shown kitchen "$1"; }
# The picture of a rectangle of a screenshot.
crop() { convert "$1" -crop "$(screen_crop "$2")" +repage "$3"; }
# Two crops alike (fewer than LIMIT pixels differ beyond a small fuzz).
alike() { [ "$(compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1)" -lt "$3" ]; }
# Start, the map with its counts, the study and its list, back to the map; RUN names the
# screenshots.
visit() {
  local run=$1
  start_game "$agui"
  # A new game greets the player in a message over the dimmed map first.
  map_or_greeting() { map_shown "$1" || box_open "$agui" msgbox_text "$1"; }
  wait_shot "$shots/$name-$run-map.png" 300 map_or_greeting || { fail "$run-map: Start did not show the map"; return 1; }
  if ! map_shown "$shots/$name-$run-map.png"; then
    cp "$shots/$name-$run-map.png" "$shots/$name-$run-greeting.png"
    close_box msgbox_text || { fail "$run-greeting: the greeting stays after 3 clicks on its close button"; return 1; }
    wait_shot "$shots/$name-$run-map.png" 150 map_shown || { fail "$run-map: the map stays dimmed after the greeting"; return 1; }
  fi
  # The first day's map explains its clock in a tip once, the first room its list: known to
  # come on the first run (late on a loaded machine, and the map takes no click meanwhile),
  # looked for briefly on the next.
  local tips=20
  [ "$run" = 1 ] && tips=80
  await_tip $tips "$shots/$name-$run-tip-clock.png"
  wait_shot "$shots/$name-$run-map.png" 100 counts_shown || fail "$run-map: the rooms' counts do not show"
  count_shown library "$shots/$name-$run-map.png" && fail "$run-map: the library, not part of day one, shows a count"
  crop "$shots/$name-$run-map.png" "$(widget_rect "$agui" panel/info_spy_room)" "$work/$run-bare.png"
  retry_click "click_room study" "$shots/$name-$run-room.png" 150 room_shown || { fail "$run-room: the study did not open with its list"; return 1; }
  # The first room of the day explains its list in a tip.
  await_tip $tips "$shots/$name-$run-tip-list.png"
  # The list's texts settle in the first frames; a second look once they have.
  sleep 1
  shot "$shots/$name-$run-room.png"
  crop "$shots/$name-$run-room.png" "$(widget_rect "$agui" panel/info_spy_room)" "$work/$run-list.png"
  retry_click 'click_widget "$agui" panel/btn_map' "$shots/$name-$run-back.png" 150 map_shown || { fail "$run-back: the map button did not lead back"; return 1; }
  counts_shown "$shots/$name-$run-back.png" || fail "$run-back: the counts are gone from the map"
  # The greeting makes the room buttons pulse until a room is entered: the counts are
  # compared once they have stopped.
  crop "$shots/$name-$run-back.png" "$(map_child_rect study study_count)" "$work/$run-count-study.png"
  crop "$shots/$name-$run-back.png" "$(map_child_rect kitchen kitchen_count)" "$work/$run-count-kitchen.png"
}
HELPERS
)

first=$(cat <<STEPS
$helpers
start_with_profile "\$agui" "Ada Finch" "\$shots/\$name-1" && visit 1
STEPS
)
run_under_xvfb "$prog" "$first"
[ $rc -eq 0 ] || echo "first run: exit code $rc" >>"$failures"
progress=$(find "$XDG_DATA_HOME" -type f ! -name '*.log' ! -name '*.ini' ! -iname '*profiles*' -newer "$work/run.sh" | head -1)
[ -n "$progress" ] || echo "1-quit: no progress file saved" >>"$failures"
[ -n "$progress" ] && cp "$progress" "$work/progress-1"
# The next start is compared with the first run's crops: without them (the first visit failed,
# and said why) it would only fail again on each of them.
missing=$(for part in count-study count-kitchen list; do [ -f "$work/1-$part.png" ] || echo "$part"; done)
if [ -n "$missing" ]; then
  echo "2: the first run left no crop of the" $missing "to compare with: the next start is not played" >>"$failures"
  check_log 'Created new profile "Ada Finch"' "orvex Engine stopped"
fi

# The next start on the same home: the title menu with the profile, then the same day.
from=$(stat -c %s "$log")
export from
second=$(cat <<STEPS
$helpers
skip_splashes \$from || fail "2: the splash screens did not give way"
wait_shot "\$shots/\$name-2-menu.png" 300 title_menu_shown "\$agui" || fail "2-menu: no title menu"
if visit 2; then
  for part in count-study count-kitchen; do
    alike "\$work/1-\$part.png" "\$work/2-\$part.png" 40 || fail "2-map: the \$part differs from the first run's"
  done
  alike "\$work/1-list.png" "\$work/2-list.png" 300 || fail "2-room: the study's list differs from the first run's"
fi
STEPS
)
run_under_xvfb "$prog" "$second"
[ $rc -eq 0 ] || echo "second run: exit code $rc" >>"$failures"
# The progress saved again names the same items and objects in the same order.
if [ -n "$progress" ] && [ -f "$progress" ]; then
  # Names: the entities ("r:study", "o:study:candle") and the items and objects, all
  # lower-case ASCII; the bytes of the numbers between them may change. The file's bytes
  # are scrambled with their position: byte i ^= (i mod 255) ^ 0xA7. The app's own payload
  # before its children (the story scene last played among it) is left out.
  names() {
    perl -0777 -ne 'my @b = unpack("C*", $_); $b[$_] ^= ($_ % 255) ^ 0xA7 for 0 .. $#b; print pack("C*", @b)' "$1" |
      strings -n 4 | grep -xE '[a-z0-9_:#<>]+' | awk '/^<tip_manager>$/ { on = 1 } on'
  }
  names "$work/progress-1" >"$work/names-1.txt"
  names "$progress" >"$work/names-2.txt"
  cp "$work/names-1.txt" "$shots/$name-progress-names.txt"
  grep -qx "r:study" "$work/names-1.txt" || echo "1-quit: the progress names no study" >>"$failures"
  if ! cmp -s "$work/names-1.txt" "$work/names-2.txt"; then
    echo "2-quit: the progress saved again names other items than the first run's:" >>"$failures"
    diff "$work/names-1.txt" "$work/names-2.txt" | head -20 >>"$failures"
  fi
fi
# The second start read the progress (and the profiles) without complaint.
tail -c +$((from + 1)) "$log" | grep -q 'SaveLoadSystem: file ".*" load failed' &&
  echo "2: the second start did not load the saved progress" >>"$failures"
grep -q "GotoRoom(.*) failed" "$log" && echo "the log holds a failed room change" >>"$failures"
check_log 'Created new profile "Ada Finch"' "orvex Engine stopped"
