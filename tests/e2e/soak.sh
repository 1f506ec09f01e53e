#!/usr/bin/env bash
# End-to-end soak: the real program under Xvfb and random X input at 30 Hz for SOAK_SECONDS
# (120 unless set), after a first start that creates a profile: clicks (mostly on the widgets
# of the GUI script), drags, Space, Escape, Return, letters, Alt+Return, the window's focus
# taken away and given back. A random Quit ends the program, and it is started again on the
# same home. No run may crash or leave a sanitizer report in its error output; the log's
# lines of frames over a second are printed (a frame over $SOAK_HANG seconds, 10 unless set,
# is a hang and fails), and so is the program's memory (VmRSS) every minute.
# usage: soak.sh PROGRAM
set -u
name=soak prog=$1
export soak_seconds=${SOAK_SECONDS:-120} soak_hang=${SOAK_HANG:-10}
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert
soak_prog=$(realpath "$prog")
game_gui "$prog"

# The widgets a click may go to, as "x y w h" in the 1024 x 768 screen, one a line: every
# named section of the script.
awk '
  function current(   i, k) {
    k = ""
    for (i = 1; i <= depth; i++) { if (block[i] == "") return ""; k = k (i > 1 ? "/" : "") block[i] }
    return k
  }
  $1 == "{" { block[++depth] = pending; pending = ""; k = current(); if (k != "") print k; next }
  $1 == "}" { depth--; next }
  { pending = NF >= 2 ? $2 : "" }' "$agui" |
  while read -r path; do widget_rect "$agui" "$path" 2>/dev/null; done |
  awk '$3 > 0 && $4 > 0' >"$work/targets"
[ -s "$work/targets" ] || { echo "$name: no widgets in $agui"; exit 1; }
export soak_prog soak_targets=$work/targets soak_frames=$work/frames soak_runs=$work/runs

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
game_window
geometry $win
start_with_profile "$agui" Soak "$work/soak" || fail "the first start did not reach the title menu"
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
mapfile -t targets <"$soak_targets"
keys=(space Escape Return a b c d e f g h i j k l m n o p q r s t u v w x y z)
# usage: point LX LY -- sets SX SY to the screen point of the game's point in the drawing
# area GX GY GW GH (as to_screen, without a process for each).
point() {
  local num=$GW den=1024
  [ $((GW * 768)) -le $((GH * 1024)) ] || { num=$GH den=768; }
  SX=$((GX + (GW - 1024 * num / den) / 2 + $1 * num / den))
  SY=$((GY + (GH - 768 * num / den) / 2 + $2 * num / den))
}
# usage: one_second -- the xdotool words of a second of random input: 30 actions, about half
# the clicks and drags starting on a widget.
one_second() {
  local i j roll lx ly tx ty x y w h
  for i in $(seq 30); do
    roll=$((RANDOM % 100))
    if [ $roll -lt 70 ]; then
      if [ $roll -lt 45 ]; then
        read -r x y w h <<<"${targets[RANDOM % ${#targets[@]}]}"
        lx=$((x + RANDOM % w)) ly=$((y + RANDOM % h))
      else
        lx=$((RANDOM % 1024)) ly=$((RANDOM % 768))
      fi
      point $lx $ly
      if [ $roll -lt 60 ]; then
        echo "mousemove $SX $SY click 1"
      else
        tx=$((RANDOM % 1024)) ty=$((RANDOM % 768))
        echo -n "mousemove $SX $SY mousedown 1"
        for j in 1 2 3 4; do
          point $((lx + (tx - lx) * j / 4)) $((ly + (ty - ly) * j / 4))
          echo -n " sleep 0.033 mousemove $SX $SY"
        done
        echo " mouseup 1"
      fi
    elif [ $roll -lt 96 ]; then
      echo "key ${keys[RANDOM % ${#keys[@]}]}"
    elif [ $roll -lt 98 ]; then
      echo "key alt+Return"
    else
      # The focus to the root window and back: the game loses and regains it.
      echo "windowfocus $root sleep 0.$((RANDOM % 9 + 1)) windowfocus $win"
    fi
    echo "sleep 0.033"
  done
}
# usage: run_ended -- a run that quit: its exit code noted, its long frames kept (the log is
# cut short at the next start), and the program started again on the same home.
run_ended() {
  wait $pid
  local status=$?
  echo "run $((runs + 1)) ended with $status after $(($(date +%s) - run_start)) s" >>"$soak_runs"
  [ $status -eq 0 ] || fail "run $((runs + 1)) ended with exit code $status"
  grep "a frame took" "$log" >>"$soak_frames" 2>/dev/null
  runs=$((runs + 1))
  "$soak_prog" 2>>"$work/program.err" &
  pid=$!
  run_start=$(date +%s)
  win=$(main_window $pid)
  [ -n "$win" ] || { fail "no window after restart $runs"; return 1; }
  geometry $win
}
runs=0 run_start=$(date +%s)
start=$(date +%s) next_minute=0
while :; do
  elapsed=$(($(date +%s) - start))
  [ $elapsed -lt $soak_seconds ] || break
  if [ $elapsed -ge $next_minute ]; then
    echo "$name: minute $((elapsed / 60)): rss $(awk '/^VmRSS/ { print $2 }' /proc/$pid/status 2>/dev/null || echo -) KB, run $((runs + 1))" >&2
    next_minute=$((next_minute + 60))
    # What the minute's play looks like, kept in $E2E_SHOTS when it is set.
    [ -n "${E2E_SHOTS:-}" ] && shot "$E2E_SHOTS/soak-minute-$((elapsed / 60)).png"
  fi
  if ! kill -0 $pid 2>/dev/null; then
    run_ended || break
    continue
  fi
  # The window may have been made anew (full screen) or moved.
  geometry $win 2>/dev/null || { win=$(main_window $pid); [ -n "$win" ] && geometry $win; }
  # One xdotool for the second; its errors (the window gone with a Quit) are no failure.
  xdotool $(one_second) 2>/dev/null
  xdotool keyup alt keyup Return mouseup 1 2>/dev/null
done
echo "$name: minute $((soak_seconds / 60)): rss $(awk '/^VmRSS/ { print $2 }' /proc/$pid/status 2>/dev/null || echo -) KB, $((runs + 1)) runs" >&2
STEPS
)
run_under_xvfb "$prog" "$steps"
grep "a frame took" "$log" >>"$work/frames" 2>/dev/null
[ -f "$work/runs" ] && sed "s/^/$name: /" "$work/runs"
echo "$name: $(wc -l <"$work/frames") frames over 1 s:"
sed "s/^/$name:   /" "$work/frames"
awk -v hang="$soak_hang" '{ for (i = 1; i < NF; i++) if ($i == "took" && $(i + 1) + 0 > hang) print }' "$work/frames" |
  sed 's/^/a hang: /' >>"$failures"
grep -E 'AddressSanitizer|LeakSanitizer|runtime error' "$work/program.err" 2>/dev/null | head -5 |
  sed 's/^/sanitizer: /' >>"$failures"
check_log "orvex Engine v1.63 started" "orvex Engine stopped"
