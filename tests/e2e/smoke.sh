#!/usr/bin/env bash
# End-to-end smoke run: the real program in a virtual X screen plays its intro, loads its
# main resources, runs a few seconds more and is asked to quit with SIGTERM; its log must
# open with the banner and close with the closing lines.
# usage: smoke.sh PROGRAM SECONDS
set -u
name=smoke prog=$1
export secs=$2
. "$(dirname "$0")/e2e_common.sh"
steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
[ -n "$(main_window $pid)" ] || fail "no window"
# The splashes play out on their own (a minute at most on a loaded machine).
wait_log "main.agui' parsing finished" 600 || fail "the game's GUI did not load"
sleep "$secs"
STEPS
)
run_under_xvfb "$prog" "$steps"
check_log "orvex Engine v1.63 started" "Application: Wyckholt" "orvex Engine stopped"
