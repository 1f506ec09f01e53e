#!/usr/bin/env bash
# End-to-end typing run: on a first start xdotool types a name with doubled letters into
# the new-profile dialog's name box and presses Return; the game must create the profile
# under the name as typed. Twice, each on a fresh home: fast (30 ms a key, about one key a
# frame) and slowly (150 ms a key, a few frames a key).
# usage: typing.sh PROGRAM
set -u
prog=$1
name=typing
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert
game_gui "$prog"
export text="Mirra Abbott 1100"
widget_rect "$agui" create_new_profile/name >/dev/null || { echo "$name: no name box in the GUI script"; exit 1; }

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
game_window
geometry $win
skip_intro
wait_shot "$work/dialog.png" 600 window_on $win open "$agui" create_new_profile || fail "the new-profile dialog did not show"
# The box has the keys from the start. (The dialog shows in the frame that took the last
# click's press: no key typed now falls into that frame, where the GUI would hold it back
# for the button.)
xdotool type --delay $delay "$text"
xdotool key Return
wait_log "Created new profile" 100 || fail "$delay ms a key: Return created no profile"
STEPS
)
for delay in 30 150; do
  export delay
  fresh_home
  run_under_xvfb "$prog" "$steps"
  [ $rc -eq 0 ] || echo "$delay ms a key: exit code $rc" >>"$failures"
  created=$(grep "	Created new profile" "$log" 2>/dev/null | cut -f2-)
  echo "$name: $delay ms a key: ${created:-no profile created}"
  [ "$created" = "Created new profile \"$text\"" ] ||
    echo "$delay ms a key: the name typed is not the one created" >>"$failures"
done
check_log "Created new profile \"$text\"" "orvex Engine stopped"
