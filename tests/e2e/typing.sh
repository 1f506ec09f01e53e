#!/usr/bin/env bash
# End-to-end typing run: xdotool types a name with doubled letters into the demo's name
# box, fast (30 ms a key, about one key a frame) and then, after clearing it, slowly (a few
# frames a key). Both must show the same text: the box's pixels are compared.
# usage: typing.sh PROGRAM
set -u
prog=$1
name=typing
for tool in xdotool xwininfo import convert compare; do
  command -v $tool >/dev/null || { echo "$name: $tool is not installed"; exit 1; }
done
. "$(dirname "$0")/e2e_common.sh"
rect=$(widget_rect "$(dirname "$prog")/home/gameres/gui/text.agui" textscreen/name_entry) ||
  { echo "$name: no name box in the GUI script"; exit 1; }
read -r bx by bw bh <<<"$rect"
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export bx by bw bh shots

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
text="Mirra Abbott 1100"
win=$(main_window $pid)
[ -n "$win" ] || { fail "no window"; kill -KILL $pid; exit 1; }
wait_log "parsing finished" || fail "the GUI did not load"
sleep 1
geometry $win
# F2 turns the demo's pages: the second one holds the name box.
xdotool key F2
sleep 0.4
xdotool key F2
sleep 0.6
read -r x y <<<"$(to_screen $((bx + bw / 2)) $((by + bh / 2)))"
xdotool mousemove $((x - 20)) $y
sleep 0.3
xdotool mousemove $x $y
sleep 0.3
xdotool click 1
sleep 0.3
read -r x0 y0 <<<"$(to_screen $bx $by)"
read -r x1 y1 <<<"$(to_screen $((bx + bw)) $((by + bh)))"
# The box as typed, once every key has arrived; the pointer (and the game's cursor) out
# of the way. End restarts the caret's blink, so the shot finds it shown.
box_shot() {
  sleep 1
  xdotool mousemove $((x0 + 10)) $((y1 + 80))
  xdotool key End
  sleep 0.3
  shot "$shots/$name-$1-screen.png"
  convert "$shots/$name-$1-screen.png" -crop $((x1 - x0))x$((y1 - y0))+$x0+$y0 +repage "$shots/$name-$1.png"
  xdotool mousemove $x $y
  sleep 0.3
}
xdotool type --delay 30 "$text"
box_shot fast
xdotool click 1
sleep 0.3
xdotool key End
for i in $(seq ${#text}); do xdotool key --delay 60 BackSpace; done
box_shot empty
xdotool type --delay 150 "$text"
box_shot slow
# usage: differing A B -- how many pixels of two box shots differ.
differing() { compare -metric AE -fuzz 10% "$shots/$name-$1.png" "$shots/$name-$2.png" null: 2>&1; }
typed=$(differing fast empty) diff=$(differing fast slow)
echo "$name: the text changes $typed pixels of the box; $diff differ between the fast and the slow typing"
[ "${typed%%.*}" -gt 500 ] 2>/dev/null || fail "nothing typed shows in the box ($typed pixels)"
[ "${diff%%.*}" = 0 ] || fail "the text typed fast differs from the text typed slowly ($diff pixels)"
STEPS
)
run_under_xvfb "$prog" "$steps"
check_log "orvex Engine stopped"
