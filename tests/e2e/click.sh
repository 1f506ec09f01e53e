#!/usr/bin/env bash
# End-to-end pointer run: the real program in a virtual X screen; xdotool moves the pointer
# onto the demo's seal widget and clicks it; the program's log must report the click.
# usage: click.sh PROGRAM
set -u
prog=$1
command -v xdotool >/dev/null || { echo "click: xdotool is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_DATA_HOME=$work/share SDL_AUDIODRIVER=dummy
unset WYCKHOLT_HOME
log="$work/share/Glimwick Games/Wyckholt/orvex.log"
# The seal's centre in the game's 1024 x 768 screen: the main panel is centred (its corner
# at 212, 184) and the 64 x 64 seal sits 84 pixels in from its bottom-right corner.
seal_x=760 seal_y=532
cat >"$work/run.sh" <<INNER
#!/usr/bin/env bash
"$prog" &
pid=\$!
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
kill -TERM \$pid 2>/dev/null
for i in \$(seq 100); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
kill -0 \$pid 2>/dev/null && { echo "click: no stop on SIGTERM" >&2; kill -KILL \$pid; exit 1; }
wait \$pid
INNER
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh"
rc=$?
[ -f "$log" ] || { echo "click: no log at $log"; exit 1; }
cat "$log"
fail=0
for line in "Demo. Click on 'seal'" "orvex Engine stopped"; do
  grep -q "	$line\$" "$log" || { echo "click: log lacks '$line'"; fail=1; }
done
[ $rc -eq 0 ] || { echo "click: exit code $rc"; fail=1; }
exit $fail
