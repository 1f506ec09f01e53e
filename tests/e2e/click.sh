#!/usr/bin/env bash
# End-to-end pointer run: the real program in a virtual X screen; xdotool moves the pointer
# onto the demo's seal widget and clicks it; the program's log must report the click.
# usage: click.sh PROGRAM
set -u
name=click prog=$1
command -v xdotool >/dev/null || { echo "click: xdotool is not installed"; exit 1; }
. "$(dirname "$0")/e2e_common.sh"
# The seal's centre in the game's 1024 x 768 screen, from the GUI script the program loads.
rect=$(widget_rect "$(dirname "$prog")/home/gameres/gui/main.agui" mainpanel/seal) ||
  { echo "click: no seal in the GUI script"; exit 1; }
read -r seal_x seal_y seal_w seal_h <<<"$rect"
seal_x=$((seal_x + seal_w / 2)) seal_y=$((seal_y + seal_h / 2))
steps=$(cat <<STEPS
# The window, once it is mapped; its top-left corner on the screen.
win=\$(timeout 20 xdotool search --sync --onlyvisible --pid \$pid 2>/dev/null | head -1)
[ -n "\$win" ] || { echo "click: no window" >&2; kill -KILL \$pid; exit 1; }
eval "\$(xdotool getwindowgeometry --shell \$win)"
# The log shows the GUI loaded; give the first frames time to run.
for i in \$(seq 100); do grep -q "parsing finished" "$log" 2>/dev/null && break; sleep 0.1; done
sleep 1
# Onto the seal in two steps (the hover needs a frame before the press), then a click.
xdotool mousemove \$((X + $seal_x - 40)) \$((Y + $seal_y))
sleep 0.3
xdotool mousemove \$((X + $seal_x)) \$((Y + $seal_y))
sleep 0.3
xdotool click 1
for i in \$(seq 50); do grep -q "Click on 'seal'" "$log" 2>/dev/null && break; sleep 0.1; done
STEPS
)
run_under_xvfb "$prog" "$steps"
check_log "Demo. Click on 'seal'" "orvex Engine stopped"
