# Sourced by steps that run inside the virtual screen (after e2e_common.sh has exported
# name, work, log and failures): the program's window, where the game's 1024 x 768 picture
# lies on the screen, pixels of a screenshot, pointer clicks.

# usage: fail TEXT -- records a failed check; the run goes on.
fail() {
  echo "$name: $*" >&2
  echo "$*" >>"$failures"
}

# usage: step TEXT -- the run's progress on stderr, in seconds since the steps began.
t0=$(date +%s)
step() { echo "$name: $(($(date +%s) - t0)) s: $*" >&2; }

# usage: shot_as TAG -- a screenshot kept as $shots/$name-TAG.png.
shot_as() { shot "$shots/$name-$1.png"; }

# usage: wait_log TEXT [TENTHS] -- until the log holds TEXT (TENTHS tenths of a second at most).
wait_log() {
  local i
  for i in $(seq "${2:-100}"); do grep -q "$1" "$log" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# usage: game_window -- sets win to the program's window once it is mapped; without one the
# program is killed and the steps end.
game_window() {
  win=$(main_window $pid)
  [ -n "$win" ] || { fail "no window"; kill -KILL $pid; exit 1; }
}

# usage: main_window PID -- prints the program's window once it is mapped.
# A search that fails at once (the X server busy or refusing a client for a moment) is made
# again while the program runs, for a minute in all; its complaints are kept in the work
# folder.
main_window() {
  local end=$((SECONDS + 60)) w
  while [ $SECONDS -lt $end ]; do
    w=$(timeout $((end - SECONDS)) xdotool search --sync --onlyvisible --pid "$1" 2>>"$work/xdotool.err" | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.5
  done
  return 1
}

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

# usage: widget_centre AGUI PATH -- prints the screen point of a widget's centre.
widget_centre() {
  local x y w h
  read -r x y w h <<<"$(widget_rect "$1" "$2")" || return 1
  to_screen $((x + w / 2)) $((y + h / 2))
}

# usage: click_widget AGUI PATH -- the pointer onto the widget in two moves (a hover first,
# as a hand would), then, once the game has seen it there (await_cursor), a click held as long
# as a hand's (see press_key).
click_widget() {
  local x y
  read -r x y <<<"$(widget_centre "$1" "$2")" || { fail "no widget $2"; return 1; }
  xdotool mousemove $((x - 6)) $((y - 3))
  sleep 0.2
  xdotool mousemove $x $y
  sleep 0.2
  await_cursor $x $y
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
}

# usage: near_colour R G B [DIST] -- how many pixels of the raw 8-bit RGB on the input lie
# within DIST (40) of the colour (R, G, B).
near_colour() {
  od -An -v -tu1 -w3 |
    awk -v r=$1 -v g=$2 -v b=$3 -v d=${4:-40} '($1 - r) ^ 2 + ($2 - g) ^ 2 + ($3 - b) ^ 2 < d * d { n++ } END { print n + 0 }'
}

# usage: screen_crop RECT -- prints the "WxH+X+Y" crop of the screen that shows the game's
# rectangle RECT ("x y w h", as widget_rect prints it).
screen_crop() {
  local x y w h x0 y0 x1 y1
  read -r x y w h <<<"$1"
  read -r x0 y0 <<<"$(to_screen $x $y)"
  read -r x1 y1 <<<"$(to_screen $((x + w)) $((y + h)))"
  echo "$((x1 - x0))x$((y1 - y0))+$x0+$y0"
}

# usage: colour_count FILE RECT R G B [DIST] -- how many pixels of the game's rectangle RECT
# in the screenshot FILE lie within DIST (40) of the colour (R, G, B).
colour_count() { convert "$1" -crop "$(screen_crop "$2")" -depth 8 rgb:- | near_colour "${@:3}"; }

# usage: screen_colour_count RECT R G B [DIST] -- as colour_count, on the screen itself (a
# quicker look than a whole screenshot).
screen_colour_count() { import -window root -crop "$(screen_crop "$1")" -depth 8 rgb:- | near_colour "${@:2}"; }

# usage: colour_share FILE RECT R G B [DIST] -- as colour_count, in percent of the rectangle.
colour_share() {
  local n w h
  n=$(colour_count "$@")
  IFS=x+ read -r w h _ <<<"$(screen_crop "$2")"
  echo $((n * 100 / (w * h)))
}

# usage: tenths -- the clock in tenths of a second.
tenths() { echo $(($(date +%s%N) / 100000000)); }

# usage: wait_shot FILE TENTHS CHECK... -- screenshots into FILE until the command CHECK,
# given FILE as its last word, succeeds (TENTHS tenths of a second at most); fails else.
wait_shot() {
  local file=$1 end
  end=$(($(tenths) + $2))
  shift 2
  while :; do
    shot "$file"
    "$@" "$file" && return 0
    [ "$(tenths)" -lt $end ] || return 1
    sleep 0.2
  done
}

# usage: log_size -- the log's length in bytes (0 before it exists): a later start's lines
# are those past it.
log_size() { stat -c %s "$log" 2>/dev/null || echo 0; }

# usage: wait_log_from OFFSET TEXT [TENTHS] -- until the log past byte OFFSET holds TEXT.
wait_log_from() {
  local i
  for i in $(seq "${3:-100}"); do tail -c +$(($1 + 1)) "$log" 2>/dev/null | grep -q "$2" && return 0; sleep 0.1; done
  return 1
}

# usage: skip_splashes [OFFSET] -- Space pressed (press_key) until the splash screens
# give way to the loading (the GUI script is read past log byte OFFSET).
skip_splashes() {
  local i
  for i in $(seq 150); do
    tail -c +$((${1:-0} + 1)) "$log" 2>/dev/null | grep -q "parsing started" && return 0
    press_key space
    sleep 0.1
  done
  return 1
}

# usage: mean_loudness FILE FROM TO -- the mean absolute sample of the 16-bit raw sound in
# FILE between byte offsets FROM and TO.
mean_loudness() {
  tail -c +$(($2 / 4 * 4 + 1)) "$1" | head -c $((($3 - $2) / 4 * 4)) | od -An -v -td2 -w2 |
    awk '{ s += ($1 < 0 ? -$1 : $1); n++ } END { printf "%d\n", n ? s / n : 0 }'
}

# usage: drag_slider AGUI PATH FROM TO -- the knob of the horizontal slider PATH dragged
# from the position FROM to TO (0 to 1), and on past that end, in steps.
drag_slider() {
  local x y w h tw kx ky ex i
  read -r x y w h <<<"$(widget_rect "$1" "$2")" || { fail "no widget $2"; return 1; }
  read -r _ _ tw _ <<<"$(widget_rect "$1" "$2/${2##*/}_auto_thumb")" || { fail "no knob in $2"; return 1; }
  # The knob's centre runs from x + tw / 2 to x + w - tw / 2.
  read -r kx ky <<<"$(to_screen "$(awk -v v="$3" -v x=$x -v w=$w -v t=$tw 'BEGIN { printf "%d", x + t / 2 + v * (w - t) }')" $((y + h / 2)))"
  read -r ex _ <<<"$(to_screen "$(awk -v v="$4" -v x=$x -v w=$w -v t=$tw 'BEGIN { printf "%d", x + t / 2 + v * (w - t) + (v < 0.5 ? -40 : 40) }')" 0)"
  xdotool mousemove $kx $ky
  sleep 0.2
  xdotool mousedown 1
  sleep 0.4
  for i in 1 2 3 4 5 6; do
    xdotool mousemove $((kx + (ex - kx) * i / 6)) $ky
    sleep 0.1
  done
  xdotool mouseup 1
}

# The game's own screens: the intro, its dialogs on paper, its pulsing cursor.

# usage: skip_intro -- clicks at the game's point (60, 620), off every dialog, until the
# main resources are loaded (a click skips the splashes), then once more: the title's wait
# for its logo ends with a click too. GX GY GW GH must hold the drawing area.
skip_intro() {
  local i
  xdotool mousemove $(to_screen 60 620)
  for i in $(seq 150); do
    grep -q "main.agui' parsing finished" "$log" 2>/dev/null && break
    xdotool click 1
    sleep 0.3
  done
  grep -q "main.agui' parsing finished" "$log" 2>/dev/null || { fail "the game's GUI did not load"; return 1; }
  xdotool click 1
}

# usage: window_open AGUI PATH FILE / window_closed AGUI PATH FILE -- the window PATH is
# open (closed) in the screenshot FILE, by its share of parchment (as wait_shot checks).
window_open() { [ "$(parchment_share "$3" "$1" "$2")" -gt 40 ]; }
window_closed() { [ "$(parchment_share "$3" "$1" "$2")" -lt 5 ]; }
# usage: window_on WIN open|closed AGUI PATH FILE -- the same with the drawing area read
# anew from the program's window WIN: early on it may still be taking its mode.
window_on() { geometry "$1" && "window_$2" "$3" "$4" "$5"; }

# usage: check_game_picture FILE TAG -- the picture covers the drawing area: its four
# corners show the title's content (its darkest, the ground, is still far from black),
# the bars beside it (if any) are black.
check_game_picture() {
  local lx ly px py r g b
  for lx in 4 1019; do
    for ly in 4 763; do
      read -r px py <<<"$(to_screen $lx $ly)"
      read -r r g b <<<"$(pixel "$1" $px $py)"
      [ $((r + g + b)) -gt 20 ] || fail "$2: the picture's corner ($lx, $ly) at $px,$py is black: cropped or shifted"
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

# usage: check_game_cursor FILE TAG X Y -- the game's cursor is drawn at the pointer (X, Y):
# the outline of its arrow touches the pointer's pixel. The outline pulses from white
# through (255, 230, 166) to gold (255, 204, 77): blue falls 3.5 times as fast as green.
check_game_cursor() {
  convert "$1" -crop 6x6+$(($3 - 2))+$(($4 - 2)) -depth 8 txt:- | cursor_outline ||
    fail "$2: the game's cursor is not drawn at the pointer $3,$4"
}
# usage: cursor_outline -- the pixels (ImageMagick's txt: format) on the input hold one of the
# cursor's outline.
cursor_outline() {
  [ "$(awk -F'[(),]' 'NR > 1 { r = $3; g = $4; b = $5; d = b - (255 - 3.5 * (255 - g))
      if (r >= 235 && g >= 190 && d >= -30 && d <= 30) { print "yes"; exit } }')" = yes ]
}

# usage: await_cursor X Y -- until the game draws its cursor at the screen point (X, Y), 3 s at
# most: the game has had a frame with the pointer there, and found the widget under it. A
# press goes to the widget found in the frame before it, so a press that comes in the same
# slow frame as the pointer (a hand's quick click on a loaded machine) does nothing.
await_cursor() {
  local end=$(($(tenths) + 30))
  until import -window root -crop 6x6+$(($1 - 2))+$(($2 - 2)) -depth 8 txt:- 2>/dev/null | cursor_outline; do
    [ "$(tenths)" -lt $end ] || return 1
    sleep 0.05
  done
}

# usage: point_widget AGUI PATH -- the pointer onto the widget's centre in two moves: a
# button takes its hover in a frame before it takes a press.
point_widget() {
  local x y
  read -r x y <<<"$(widget_centre "$1" "$2")" || { fail "no widget $2"; return 1; }
  xdotool mousemove $((x - 12)) $y
  sleep 0.3
  xdotool mousemove $x $y
  sleep 0.3
}

# usage: parchment_share FILE AGUI PATH -- percent of the window PATH's area in the game's
# parchment: over 40 while the window is open, under 5 once it is closed.
parchment_share() { colour_share "$1" "$(widget_rect "$2" "$3")" 226 210 165; }

# usage: title_menu_shown AGUI FILE -- the screenshot FILE shows the title menu: its brass
# buttons, the player's name above them in gold (1 % of its box at least), no window over
# them.
title_menu_shown() {
  local p
  for p in btn_start btn_quit; do
    [ "$(colour_share "$2" "$(widget_rect "$1" title_screen/$p)" 170 120 45)" -gt 20 ] || return 1
  done
  [ "$(colour_share "$2" "$(widget_rect "$1" title_screen/user_name)" 240 200 96)" -ge 1 ] || return 1
  window_closed "$1" options "$2" && window_closed "$1" create_new_profile "$2"
}

# usage: start_with_profile AGUI NAME SHOTS -- on a first start: the splash screens skipped,
# the new-profile dialog answered with NAME and Return, until the title menu shows;
# screenshots SHOTS-newprofile.png and SHOTS-menu.png. Fails (and returns 1) on the step
# that does not come.
start_with_profile() {
  skip_splashes || { fail "the splash screens did not give way"; return 1; }
  wait_log "parsing finished" 300 || { fail "the GUI did not load"; return 1; }
  wait_shot "$3-newprofile.png" 300 window_open "$1" create_new_profile || { fail "no new-profile dialog"; return 1; }
  # The dialog's first frames are slow ones, whose input the game drops.
  sleep 0.5
  xdotool type --delay 100 "$2"
  wait_shot "$3-typed.png" 50 dark_text_shown "$1" create_new_profile/name || { fail "the typed name does not show"; return 1; }
  # Return again when a slow frame lost it (on the title menu it does nothing).
  local try
  for try in 1 2 3 4; do
    [ $try -lt 4 ] || { fail "no profile \"$2\" created"; return 1; }
    press_key Return
    wait_log "Created new profile \"$2\"" 100 && break
  done
  wait_shot "$3-menu.png" 100 title_menu_shown "$1" || { fail "no title menu after the new profile"; return 1; }
}

# usage: scene_shows AGUI BUTTON FILE -- the story scene's button BUTTON ("skip", "next"...)
# shows in the screenshot FILE (its brass).
scene_shows() { [ "$(colour_share "$3" "$(widget_rect "$1" story_scene/$2)" 170 120 45)" -gt 20 ]; }

# usage: start_game AGUI -- Start on the title menu, and the day's opening story scene, when
# it has one, skipped: its skip button clicked until it has gone. Returns 0 as soon as a
# message box or the map shows with no scene over it (a day without a scene, or a resumed
# one), 1 after 90 s without. The scene's first page fades in over the map, which shows
# through it at first: the scene's button is looked for before the map. A click lost in a
# slow frame is made again: Start while the title menu stays 5 s after it, skip while the
# scene stays 3 s after it.
start_game() {
  local f="$work/start-game.png" end started skipped=0 starts=1
  click_widget "$1" title_screen/btn_start
  started=$(tenths) end=$(($(tenths) + 900))
  while [ "$(tenths)" -lt $end ]; do
    shot "$f"
    if scene_shows "$1" skip "$f"; then
      if [ $(($(tenths) - skipped)) -ge 30 ]; then
        click_widget "$1" story_scene/skip
        skipped=$(tenths)
      fi
    elif box_open "$1" msgbox_text "$f" || map_shown "$f"; then
      return 0
    elif [ $starts -lt 3 ] && [ $(($(tenths) - started)) -ge 50 ] && title_menu_shown "$1" "$f"; then
      click_widget "$1" title_screen/btn_start
      started=$(tenths) starts=$((starts + 1))
    fi
    sleep 0.2
  done
  return 1
}

# usage: audio_window FILE SECONDS -- waits until the sound written to FILE grows by SECONDS
# of 44.1 kHz 16-bit stereo (three times as long at most) and prints the byte offsets
# "FROM TO" of that stretch: sound mixed wholly after the call.
audio_window() {
  local from to want i
  from=$(stat -c %s "$1")
  want=$(awk -v s="$2" 'BEGIN { printf "%d", s * 44100 * 4 }')
  for i in $(seq $(awk -v s="$2" 'BEGIN { printf "%d", s * 30 }')); do
    sleep 0.1
    to=$(stat -c %s "$1")
    [ $((to - from)) -ge $want ] && break
  done
  echo "$from $to"
}

# usage: dark_text_shown AGUI PATH FILE -- the screenshot FILE shows text in the GUI's dark ink
# (over 30 pixels) in the widget PATH.
dark_text_shown() { [ "$(colour_count "$3" "$(widget_rect "$1" "$2")" 42 22 10 40)" -gt 30 ]; }

# usage: press_key KEY -- KEY (an xdotool key name) held for 0.3 s, as a hand does: the game
# drops the step of a frame longer than 0.2 s with the input polled in it, so a press
# released before the next frame (as xdotool key makes them) is lost on a slow machine.
# Text is typed fast all the same (xdotool type): a key held 0.3 s repeats in an edit box.
press_key() {
  xdotool keydown "$1"
  sleep 0.3
  xdotool keyup "$1"
}

# The windows of play: message boxes the game fits to their text, tips, clicks in the scene.

# usage: box_open AGUI BOX FILE -- the screenshot FILE shows the message box BOX: the box is
# centred on the screen's height whatever its text, so its leather rim and its paper lie at the
# middle rows of its left margin (the text starts further in). The rim tells it from the bare
# map, whose parchment is the paper's colour there.
box_open() {
  local x y w h
  read -r x _ w _ <<<"$(widget_rect "$1" "$2")" || return 1
  [ "$(colour_share "$3" "$((x + 6)) 374 8 20" 86 46 26 30)" -gt 60 ] &&
    [ "$(colour_share "$3" "$((x + 26)) 374 18 20" 226 210 165 45)" -gt 60 ]
}

# usage: close_message AGUI BOX -- clicks the close button of the open message box BOX. It
# rides on the box's lower edge, which the game places below the text: the first rows of
# brass, from the middle of the screen down, in a column through the button's right part.
close_message() {
  local x w cx row lx ly
  read -r x _ w _ <<<"$(widget_rect "$1" "$2")" || { fail "no message box $2"; return 1; }
  cx=$((x + w - 70))
  read -r lx ly <<<"$(to_screen $cx 384)"
  row=$(import -window root -crop "$(screen_crop "$cx 384 16 384")" -depth 8 rgb:- | od -An -v -tu1 -w48 |
    awk '{ n = 0; for (i = 1; i <= 46; i += 3) if (($i - 184) ^ 2 + ($(i + 1) - 136) ^ 2 + ($(i + 2) - 58) ^ 2 < 1600) n++
           if (n >= 6) { if (!start) start = NR; last = NR } else if (start) exit }
         END { if (start) print int((start + last) / 2) - 1 }')
  [ -n "$row" ] || { fail "no close button under the box $2"; return 1; }
  click_at "$cx" $((384 + row))
}

# usage: click_at LX LY -- the pointer onto the game's point in two moves, then, once the game
# has seen it there (await_cursor), a press held as a hand holds it (see press_key).
click_at() {
  local x y
  read -r x y <<<"$(to_screen "$1" "$2")"
  xdotool mousemove $((x - 5)) $((y - 3))
  sleep 0.08
  xdotool mousemove $x $y
  sleep 0.08
  await_cursor $x $y
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
}

# usage: tap_widget AGUI PATH -- click_at the widget's centre.
tap_widget() {
  local x y w h
  read -r x y w h <<<"$(widget_rect "$1" "$2")" || { fail "no widget $2"; return 1; }
  click_at $((x + w / 2)) $((y + h / 2))
}

# usage: drag_to LX LY TX TY -- pressed at the game's point (LX, LY), carried to (TX, TY) in
# steps, released there.
drag_to() {
  local x y tx ty i
  read -r x y <<<"$(to_screen "$1" "$2")"
  read -r tx ty <<<"$(to_screen "$3" "$4")"
  xdotool mousemove $x $y
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((x + (tx - x) * i / 8)) $((y + (ty - y) * i / 8))
    sleep 0.08
  done
  sleep 0.2
  xdotool mouseup 1
}

# usage: tip_shown FILE -- the screenshot FILE shows a tip: its balloon's paper (a cream found
# nowhere else, 2000 pixels of it at least; every other pixel of every other row is looked at).
tip_shown() { [ "$(convert "$1" -sample 50% -depth 8 rgb:- | near_colour 252 244 222 4)" -gt 500 ]; }

# usage: tip_close FILE -- prints the game's point of the tip's close button in the screenshot
# FILE: the brass in the right part of the balloon's paper (the check box's rim is brass too,
# at its left).
tip_close() {
  convert "$1" -sample 50% -depth 8 rgb:- | od -An -v -tu1 -w3 | awk -v w="$(($(identify -format %w "$1") / 2))" '
    { i = NR - 1; x = i % w; y = int(i / w) }
    ($1 - 252) ^ 2 + ($2 - 244) ^ 2 + ($3 - 222) ^ 2 < 16 { col[x]++; row[y]++ }
    ($1 - 184) ^ 2 + ($2 - 136) ^ 2 + ($3 - 58) ^ 2 < 2025 { bx[++m] = x; by[m] = y }
    END {
      # The balloon: the columns and rows with a run of its paper (stray pixels elsewhere).
      x0 = y0 = 100000; x1 = y1 = -1
      for (x in col) if (col[x] >= 8) { if (x + 0 < x0) x0 = x + 0; if (x + 0 > x1) x1 = x + 0 }
      for (y in row) if (row[y] >= 8) { if (y + 0 < y0) y0 = y + 0; if (y + 0 > y1) y1 = y + 0 }
      for (k = 1; k <= m; k++)
        if (bx[k] > x0 + (x1 - x0) * 0.6 && bx[k] <= x1 && by[k] >= y0 && by[k] <= y1) { sx += bx[k]; sy += by[k]; c++ }
      if (c) printf "%d %d\n", 2 * sx / c, 2 * sy / c }'
}

# usage: dismiss_tip FILE -- when the screenshot FILE shows a tip: its close button (which
# works from the tip's first frame) is clicked; waits until the tip has faded. A click a slow
# frame lost is made again, twice at most.
dismiss_tip() {
  tip_shown "$1" || return 1
  local x y try f="$work/tip-gone.png"
  cp "$1" "$f"
  for try in 1 2 3; do
    read -r x y <<<"$(tip_close "$f")"
    [ -n "$x" ] || { fail "no close button on the tip"; return 1; }
    click_at "$x" "$y"
    # Gone from the picture while it fades out; until it has, the game still holds for it.
    if wait_shot "$f" 60 tip_gone; then
      sleep 0.4
      return 0
    fi
  done
  fail "a tip stays open after 3 clicks on it"
}
tip_gone() { ! tip_shown "$1"; }

# usage: await_tip TENTHS FILE -- waits for a tip (TENTHS tenths of a second at most), keeps its
# screenshot in FILE and dismisses it; fails when none came. tips_seen counts the tips.
tips_seen=0
await_tip() {
  wait_shot "$2" "$1" tip_shown || return 1
  tips_seen=$((tips_seen + 1))
  dismiss_tip "$2"
}

# Play: the map and the rooms, with screenshots named "$shots/$name-TAG.png".

# usage: map_shown FILE -- the map shows: the bare parchment right of the plan, under the compass.
map_shown() { [ "$(colour_share "$1" "790 200 225 185" 226 210 165 45)" -gt 50 ]; }
# usage: scene_shown FILE -- a room shows: the same place no longer parchment.
scene_shown() { [ "$(colour_share "$1" "790 200 225 185" 226 210 165 45)" -lt 20 ]; }

# usage: retry_click CLICK FILE TENTHS CHECK... -- the shell line CLICK (a click), then
# screenshots into FILE until the command CHECK succeeds, as wait_shot does; a click that a
# slow frame lost (no effect in TENTHS tenths of a second) is made again, twice at most.
retry_click() {
  local click=$1 try
  shift
  for try in 1 2 3; do
    eval "$click"
    wait_shot "$@" && return 0
  done
  return 1
}

# usage: click_room ROOM -- clicks the room's button on the map (the upper part: its label).
click_room() {
  local x y w h
  read -r x y w h <<<"$(widget_rect "$agui" game_map/$1)"
  click_at $((x + w / 2)) $((y + h / 3))
}

# usage: park_pointer -- the pointer onto the panel's leather left of its buttons (from the
# second day the evidence button lies below the list), off the scene, the list and every
# message box, before a look that later ones are compared with. Never right after a click: the
# game takes a button's release where the pointer is when it reads the release, so a move in
# the same slow frame loses the click.
park_pointer() { xdotool mousemove $(to_screen 4 582); }

# usage: look FILE RECT OUT [RECT OUT] -- the game's rectangle RECT of the screenshot FILE cropped
# into OUT (and a second one), with the game's cursor at the pointer (32 x 32 from it) blacked
# out: two looks with the pointer in the same place compare what the game draws beneath.
look() {
  local px py
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=' | sed 's/^X/px/; s/^Y/py/')"
  convert "$1" -fill black -draw "rectangle $((${px:-0} - 4)),$((${py:-0} - 4)) $((${px:-0} + 32)),$((${py:-0} + 32))" \
    ${4:+\( +clone -crop "$(screen_crop "$4")" +repage -write "$5" +delete \)} -crop "$(screen_crop "$2")" +repage "$3"
}

# usage: box_band BOX FILE OUT -- the middle rows of the message box BOX of the screenshot FILE (the
# box is centred on the screen's height whatever its text) cropped into OUT (see look): its text
# or picture while it is open, what lies behind once it has gone.
box_band() {
  local x w
  read -r x _ w _ <<<"$(widget_rect "$agui" "$1")" || return 1
  look "$2" "$x 364 $w 40" "$3"
}

# usage: differ_by A B PIXELS -- the pictures A and B differ in more than PIXELS pixels beyond
# a small fuzz.
differ_by() { [ "$(compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1 | cut -d' ' -f1)" -gt "$3" ] 2>/dev/null; }

# usage: close_box BOX [FILE] -- clicks the close button of the open message box BOX until the
# box has gone or given way to the next (its middle rows change), three times at most; fails
# when it stays. FILE: a screenshot of the box, laid out, with the pointer parked; without it
# the box is looked at until it holds still (a clue card's reveal).
close_box() {
  local f="$work/close-box.png" i try end
  if [ -n "${2:-}" ]; then
    cp "$2" "$work/close-box-0.png"
  else
    park_pointer
    shot "$f"
    box_band "$1" "$f" "$work/band-0.png" || return 1
    for i in 1 2 3 4 5 6 7 8 9 10; do
      sleep 0.1
      shot "$f"
      box_band "$1" "$f" "$work/band-1.png"
      differ_by "$work/band-0.png" "$work/band-1.png" 40 || break
      mv "$work/band-1.png" "$work/band-0.png"
    done
    cp "$f" "$work/close-box-0.png"
  fi
  for try in 1 2 3; do
    close_message "$agui" "$1" || return 1
    # The look before, again with the cursor where it is now.
    box_band "$1" "$work/close-box-0.png" "$work/band-0.png"
    end=$(($(tenths) + 60))
    while [ "$(tenths)" -lt $end ]; do
      sleep 0.2
      shot "$f"
      box_band "$1" "$f" "$work/band-1.png"
      differ_by "$work/band-0.png" "$work/band-1.png" 200 && return 0
    done
  done
  return 1
}

# usage: read_box BOX TAG [nocard] -- the message box BOX comes (15 s at most), its screenshot is
# kept as TAG, it is closed and goes (close_box).
read_box() {
  local at
  wait_shot "$shots/$name-$2.png" 150 box_open "$agui" "$1" || { fail "$2: no box $1"; return 1; }
  # Laid out in the frame it came; the text settles in the next.
  park_pointer
  sleep 0.2
  shot "$shots/$name-$2.png"
  at=$(log_size)
  if ! close_box "$1" "$shots/$name-$2.png"; then
    cp "$work/close-box.png" "$shots/$name-$2-stays.png"
    fail "$2: the box $1 stays after 3 clicks on its close button"
    return 1
  fi
  # A cleared room's clue card follows its box: the reveal runs its second, then it is closed.
  # A caller that knows no card comes (and must not lose the seconds after the box) says
  # "nocard".
  [ "${3:-}" = nocard ] && return
  case $1 in
    msgbox_roomclear | msgbox_wexcombe)
      if wait_log_from "$at" "clue card '.*' revealed" 30; then
        sleep 1.5
        shot "$shots/$name-$2-card.png"
        close_box msgbox_clue_card || { fail "$2-card: the clue card stays after 3 clicks on its close button"; return 1; }
      fi
      ;;
  esac
}

# usage: find_item TAG LX LY [TX TY] -- one object of a sought item clicked at the game's point
# (LX, LY), or dragged from there onto its target at (TX, TY) and put down there with a click
# (TAG-drag: a screenshot while it is carried); done once the panel's list changes (the item
# struck through, its count down). The room takes no click while a tip shows, nor one on an
# object found just before that is still in its show, and a slow frame may lose one: a tip is
# closed, and a click that changed nothing in 10 s is made again, twice at most. One that took
# (the picture at the point changed, in two looks in a row) is waited for 30 s more, then made
# again too. Fails when
# the list stays (TAG-stays: the last look).
find_item() {
  local tag=$1 f="$work/find.png" try end taken
  park_pointer
  shot "$work/find-0.png"
  for try in 1 2 3; do
    if [ $# -ge 5 ]; then
      drag_to "$2" "$3" "$4" "$5"
      sleep 0.3
      shot "$shots/$name-$tag-drag.png"
      click_at "$4" "$5"
    else
      click_at "$2" "$3"
    fi
    # The look before, again with the cursor where it is now.
    find_looks "$work/find-0.png" "$2" "$3" 0
    taken=0 end=$(($(tenths) + 100))
    while [ "$(tenths)" -lt $end ]; do
      sleep 0.2
      shot "$f"
      find_looks "$f" "$2" "$3" 1
      differ_by "$work/find-list-0.png" "$work/find-list-1.png" 4 && return 0
      if differ_by "$work/find-at-0.png" "$work/find-at-1.png" 30; then
        taken=$((taken + 1))
        [ $taken = 2 ] && end=$(($(tenths) + 300))
      else
        [ $taken = 1 ] && taken=0
        # A tip closed, the click is made again once the 10 s are out.
        dismiss_tip "$f"
      fi
    done
    # The point's look changing without the list (a room still fading in, something moving
    # there) is no pick-up: the click was lost; the look now is the one before the next.
    cp "$f" "$work/find-0.png"
  done
  cp "$f" "$shots/$name-$tag-stays.png"
  fail "$tag: the list did not change after $try clicks at $2,$3"
  return 1
}
# usage: find_looks FILE LX LY N -- the screenshot's list and its 40 x 40 square around the point
# (LX, LY) as $work/find-list-N.png and $work/find-at-N.png.
find_looks() {
  look "$1" "$(widget_rect "$agui" panel/info_spy_room)" "$work/find-list-$4.png" "$(($2 - 20)) $(($3 - 20)) 40 40" "$work/find-at-$4.png"
}

# usage: enter_room ROOM TAG [list] [item] -- the room's button on the map, until the room
# shows; then the tips that this visit brings are read and closed: the list's (the day's
# first room), an item's 3 s in (a first visit with an item that has a tip).
enter_room() {
  local start
  retry_click "click_room $1" "$shots/$name-$2.png" 150 scene_shown || { fail "$2: the $1 did not open"; return 1; }
  start=$(tenths)
  # Both tips are known to come; late on a loaded machine, where the game's clock runs slow.
  if [[ " $* " == *" list "* ]]; then await_tip 60 "$shots/$name-$2-tip-list.png"; fi
  if [[ " $* " == *" item "* ]]; then
    while [ $(($(tenths) - start)) -lt 32 ]; do sleep 0.1; done
    await_tip 80 "$shots/$name-$2-tip-item.png"
  fi
  return 0
}
