#!/usr/bin/env bash
# End-to-end pointer run: the real program in a virtual X screen, on its first start;
# xdotool skips the intro, moves the pointer onto "Cancel" of the new-profile dialog and
# clicks it: the game must create the default profile.
# usage: click.sh PROGRAM
set -u
name=click prog=$1
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert
game_gui "$prog"
widget_rect "$agui" create_new_profile/btn_cancel >/dev/null || { echo "$name: no Cancel in the GUI script"; exit 1; }
steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
game_window
geometry $win
skip_intro
wait_shot "$work/dialog.png" 600 window_on $win open "$agui" create_new_profile || fail "the new-profile dialog did not show"
geometry $win
click_widget "$agui" create_new_profile/btn_cancel
wait_log 'Created new profile "Player"' 100 || fail "the click on Cancel did not reach it"
STEPS
)
run_under_xvfb "$prog" "$steps"
check_log 'Created new profile "Player"' "orvex Engine stopped"
