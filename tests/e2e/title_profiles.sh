#!/usr/bin/env bash
# End-to-end profile list on the title: a second profile created from it, the first one
# selected and deleted after the confirmation, the list closed; Quit saves the profiles,
# and the next start names the one left as the current profile.
# usage: title_profiles.sh PROGRAM
set -u
prog=$1
name=title_profiles
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert compare od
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
# A step that does not come ends the steps; the program is still stopped after them.
play() {
  start_with_profile "$agui" "Mira Lind" "$shots/$name-1" || return
  click_widget "$agui" title_screen/change_profile
  wait_shot "$shots/$name-2-list.png" 100 window_open "$agui" profiles_list || { fail "2-list: the profile list did not open"; return; }
  # A second profile from the list's New.
  click_widget "$agui" profiles_list/new_profile
  sleep 0.5
  xdotool type --delay 100 "Tom Wren"
  wait_shot "$shots/$name-3-typed.png" 50 dark_text_shown "$agui" create_new_profile/name || fail "3-typed: the typed name does not show"
  press_key Return
  wait_log 'Created new profile "Tom Wren"' 100 || fail "3-created: no second profile"
  # Both names listed: the slots' dark text on the parchment.
  listed() { dark_text_shown "$agui" profiles_list/$1 "$2"; }
  both() { listed slot_1 "$1" && listed slot_2 "$1"; }
  wait_shot "$shots/$name-3-created.png" 50 both || fail "3-created: the list does not show two names"
  # The first one selected and deleted: the confirmation names it in red.
  click_widget "$agui" profiles_list/slot_1
  sleep 0.3
  click_widget "$agui" profiles_list/del_profile
  # (Close to its red: the wooden frames are a dark red-brown.)
  named() { [ "$(colour_count "$1" "$(widget_rect "$agui" confirm_profile_delete/name)" 122 16 16 25)" -gt 100 ]; }
  wait_shot "$shots/$name-4-confirm.png" 50 named || fail "4-confirm: no confirmation naming the profile"
  click_widget "$agui" confirm_profile_delete/btn_yes
  wait_log 'Profile "Mira Lind" deleted' 100 || fail "5-deleted: the profile was not deleted"
  one() { listed slot_1 "$1" && ! listed slot_2 "$1"; }
  wait_shot "$shots/$name-5-deleted.png" 50 one || fail "5-deleted: the list does not show one name"
  click_widget "$agui" profiles_list/close
  wait_shot "$shots/$name-6-closed.png" 50 title_menu_shown "$agui" || fail "6-closed: no title menu after the list"
  window_closed "$agui" profiles_list "$shots/$name-6-closed.png" || fail "6-closed: the list stays open"
  # The title greets the profile left, no longer the deleted one.
  greeting() { convert "$1" -crop "$(screen_crop "$(widget_rect "$agui" title_screen/user_name)")" +repage "$2"; }
  greeting "$shots/$name-1-menu.png" "$work/name-before.png"
  renamed() { greeting "$1" "$work/name-after.png"; [ "$(compare -metric AE -fuzz 10% "$work/name-before.png" "$work/name-after.png" null: 2>&1)" -gt 500 ]; }
  wait_shot "$shots/$name-6-closed.png" 30 renamed || fail "6-closed: the title still greets the deleted profile"
  click_widget "$agui" title_screen/btn_quit
  for i in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && fail "7-quit: Quit did not end the program"
}
play
STEPS
)
run_under_xvfb "$prog" "$first"
[ $rc -eq 0 ] || echo "first start: exit code $rc" >>"$failures"
# The next start lists the profiles as it reads them, before it opens its window (whose
# lines follow the list's).
from=$(stat -c %s "$log")
export from
run_under_xvfb "$prog" '. "$e2e_dir/e2e_screen.sh"; wait_log_from $from "Adapter:" 300'
tail -c +$((from + 1)) "$log" >"$work/second.log"
grep -q "	\* Tom Wren$" "$work/second.log" || echo "8-next-start: the profiles list lacks '* Tom Wren'" >>"$failures"
grep -q "	. Mira Lind$" "$work/second.log" && echo "8-next-start: the deleted profile is listed" >>"$failures"
check_log 'Created new profile "Mira Lind"' 'Created new profile "Tom Wren"' 'Profile "Mira Lind" deleted' "Profiles list" "orvex Engine stopped"
