# Sourced by steps that run inside the virtual screen (after e2e_common.sh has exported
# name, work, log and failures): the program's window, where the game's 1024 x 768 picture
# lies on the screen, pixels of a screenshot, pointer clicks.

# usage: fail TEXT -- records a failed check; the run goes on.
fail() {
  echo "$name: $*" >&2
  echo "$*" >>"$failures"
}

# usage: wait_log TEXT [TENTHS] -- until the log holds TEXT (TENTHS tenths of a second at most).
wait_log() {
  local i
  for i in $(seq "${2:-100}"); do grep -q "$1" "$log" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# usage: log_count TEXT -- how many lines of the log hold TEXT.
log_count() { grep -c "$1" "$log" 2>/dev/null || true; }

# usage: main_window PID -- prints the program's window once it is mapped.
main_window() { timeout 20 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -1; }

# usage: geometry WIN -- sets GX GY GW GH: the window's drawing area on the screen (inside
# any frame a window manager adds).
geometry() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  GX=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  GY=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  GW=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  GH=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
}

# usage: settle WIN [EXPECTED] -- waits (5 s at most) until the geometry is EXPECTED
# ("x y w h") when given, else until it differs from the current one, and then until it
# holds still for half a second; GX GY GW GH are the result.
settle() {
  local before i still=0 last="" now
  geometry "$1"
  before="$GX $GY $GW $GH"
  for i in $(seq 50); do
    geometry "$1"
    now="$GX $GY $GW $GH"
    if [ -n "${2:-}" ]; then [ "$now" = "$2" ] && break; else [ "$now" != "$before" ] && break; fi
    sleep 0.1
  done
  for i in $(seq 30); do
    sleep 0.1
    geometry "$1"
    now="$GX $GY $GW $GH"
    if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
    last=$now
    [ $still -ge 5 ] && break
  done
}

# usage: to_screen LX LY -- prints the screen point of the game's point (LX, LY): the
# picture scaled to fit the drawing area GX GY GW GH, centred.
to_screen() {
  awk -v x="$1" -v y="$2" -v gx="$GX" -v gy="$GY" -v gw="$GW" -v gh="$GH" 'BEGIN {
    s = gw / 1024; if (gh / 768 < s) s = gh / 768
    printf "%d %d\n", gx + (gw - 1024 * s) / 2 + x * s, gy + (gh - 768 * s) / 2 + y * s
  }'
}

# usage: shot FILE -- a screenshot of the whole screen.
shot() { import -window root "$1"; }

# usage: pixel FILE X Y -- prints "r g b" of a screenshot's pixel.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:; }

# usage: check_picture FILE TAG -- the picture covers the drawing area as the game draws
# it: its corners show the game's content, the bars beside it (if any) are black.
check_picture() {
  local lx ly p r g b
  for lx in 4 1019; do
    for ly in 4 763; do
      # The bottom-right corner holds dark water in the demo: three corners are enough.
      [ $lx = 1019 ] && [ $ly = 763 ] && continue
      read -r px py <<<"$(to_screen $lx $ly)"
      read -r r g b <<<"$(pixel "$1" $px $py)"
      [ $((r + g + b)) -gt 40 ] || fail "$2: the picture's corner ($lx, $ly) at $px,$py is black: cropped or shifted"
    done
  done
  read -r px py <<<"$(to_screen 0 0)"
  if [ $((py - GY)) -ge 4 ]; then
    read -r r g b <<<"$(pixel "$1" $((GX + GW / 2)) $((GY + 1)))"
    [ $((r + g + b)) -le 10 ] || fail "$2: the bar above the picture is not black ($r $g $b)"
  fi
  if [ $((px - GX)) -ge 4 ]; then
    read -r r g b <<<"$(pixel "$1" $((GX + 1)) $((GY + GH / 2)))"
    [ $((r + g + b)) -le 10 ] || fail "$2: the bar left of the picture is not black ($r $g $b)"
  fi
}

# usage: check_cursor FILE TAG X Y -- the game's cursor is drawn at the pointer (X, Y):
# the light rim of its arrow (255, 230, 166) touches the pointer's pixel.
check_cursor() {
  local found
  found=$(convert "$1" -crop 6x6+$(($3 - 2))+$(($4 - 2)) -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 { r = $3; g = $4; b = $5
      if (r >= 235 && g >= 210 && g <= 250 && b >= 146 && b <= 186) { print "yes"; exit } }')
  [ "$found" = yes ] || fail "$2: the game's cursor is not drawn at the pointer $3,$4"
}

# usage: click_counted TEXT TAG -- clicks where the pointer is; the log must gain one more
# line holding TEXT.
click_counted() {
  local before i
  before=$(log_count "$1")
  xdotool click 1
  for i in $(seq 30); do [ "$(log_count "$1")" -gt "$before" ] && return 0; sleep 0.1; done
  fail "$2: the click did not reach the widget ('$1' not logged)"
}
