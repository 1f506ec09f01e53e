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

# usage: game_window -- sets win to the program's window once it is mapped; without one the
# program is killed and the steps end.
game_window() {
  win=$(main_window $pid)
  [ -n "$win" ] || { fail "no window"; kill -KILL $pid; exit 1; }
}

# usage: main_window PID -- prints the program's window once it is mapped.
main_window() { timeout 60 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -1; }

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
# as a hand would), then a click held as long as a hand's (see press_key).
click_widget() {
  local x y
  read -r x y <<<"$(widget_centre "$1" "$2")" || { fail "no widget $2"; return 1; }
  xdotool mousemove $((x - 6)) $((y - 3))
  sleep 0.2
  xdotool mousemove $x $y
  sleep 0.2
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

# usage: wait_shot FILE TENTHS CHECK... -- screenshots into FILE until the command CHECK,
# given FILE as its last word, succeeds (TENTHS tenths of a second at most); fails else.
wait_shot() {
  local file=$1 tenths=$2 end
  shift 2
  end=$(($(date +%s%N) / 100000000 + tenths))
  while :; do
    shot "$file"
    "$@" "$file" && return 0
    [ $(($(date +%s%N) / 100000000)) -lt $end ] || return 1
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
  local found
  found=$(convert "$1" -crop 6x6+$(($3 - 2))+$(($4 - 2)) -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 { r = $3; g = $4; b = $5; d = b - (255 - 3.5 * (255 - g))
      if (r >= 235 && g >= 190 && d >= -30 && d <= 30) { print "yes"; exit } }')
  [ "$found" = yes ] || fail "$2: the game's cursor is not drawn at the pointer $3,$4"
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
  press_key Return
  wait_log "Created new profile \"$2\"" 100 || { fail "no profile \"$2\" created"; return 1; }
  wait_shot "$3-menu.png" 100 title_menu_shown "$1" || { fail "no title menu after the new profile"; return 1; }
}

# usage: scene_shows AGUI BUTTON FILE -- the story scene's button BUTTON ("skip", "next"...)
# shows in the screenshot FILE (its brass).
scene_shows() { [ "$(colour_share "$3" "$(widget_rect "$1" story_scene/$2)" 170 120 45)" -gt 20 ]; }

# usage: start_game AGUI -- Start on the title menu, and the day's opening story scene, when
# it has one, skipped: its skip button clicked until it has gone. Returns as soon as a
# message box or the map shows instead (a day without a scene, or a resumed one), or after
# 30 s without any.
start_game() {
  local i f="$work/start-game.png"
  click_widget "$1" title_screen/btn_start
  for i in $(seq 100); do
    shot "$f"
    { box_open "$1" msgbox_text "$f" || map_shown "$f"; } && return 0
    if scene_shows "$1" skip "$f"; then
      click_widget "$1" story_scene/skip
      sleep 0.8
    fi
    sleep 0.2
  done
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
# centred on the screen's height whatever its text, so its paper lies at the middle rows of
# its left margin (the text starts further in).
box_open() {
  local x y w h
  read -r x _ w _ <<<"$(widget_rect "$1" "$2")" || return 1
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

# usage: click_at LX LY -- the pointer onto the game's point in two moves, then a press held
# as a hand holds it (past a slow frame, whose input the game drops: see press_key).
click_at() {
  local x y
  read -r x y <<<"$(to_screen "$1" "$2")"
  xdotool mousemove $((x - 5)) $((y - 3))
  sleep 0.08
  xdotool mousemove $x $y
  sleep 0.08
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
# works from the tip's first frame) is clicked; waits until the tip has faded.
dismiss_tip() {
  tip_shown "$1" || return 1
  local x y
  read -r x y <<<"$(tip_close "$1")"
  [ -n "$x" ] || { fail "no close button on the tip"; return 1; }
  click_at "$x" "$y"
  local i
  for i in $(seq 20); do
    sleep 0.1
    shot "$work/tip-gone.png"
    # Gone from the picture while it fades out; until it has, the game still holds for it.
    tip_shown "$work/tip-gone.png" || { sleep 0.4; return 0; }
  done
  fail "a tip stays open after a click on it"
}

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

# usage: click_room ROOM -- clicks the room's button on the map (the upper part: its label).
click_room() {
  local x y w h
  read -r x y w h <<<"$(widget_rect "$agui" game_map/$1)"
  click_at $((x + w / 2)) $((y + h / 3))
}

# usage: read_box BOX TAG [nocard] -- the message box BOX comes (4 s at most), its screenshot is kept
# as TAG, it is closed and goes.
read_box() {
  local at
  wait_shot "$shots/$name-$2.png" 40 box_open "$agui" "$1" || { fail "$2: no box $1"; return 1; }
  # Laid out in the frame it came; the text settles in the next.
  sleep 0.2
  shot "$shots/$name-$2.png"
  at=$(log_size)
  close_message "$agui" "$1"
  sleep 0.3
  # A cleared room's clue card follows its box: the reveal runs its second, then it is closed.
  # A caller that knows no card comes (and must not lose the seconds after the box) says
  # "nocard".
  [ "${3:-}" = nocard ] && return
  case $1 in
    msgbox_roomclear | msgbox_wexcombe)
      if wait_log_from "$at" "clue card '.*' revealed" 30; then
        sleep 1.5
        shot "$shots/$name-$2-card.png"
        close_message "$agui" msgbox_clue_card
        sleep 0.3
      fi
      ;;
  esac
}

# usage: enter_room ROOM TAG [list] [item] -- the room's button on the map, until the room
# shows; then the tips that this visit brings are read and closed: the list's (the day's
# first room), an item's 3 s in (a first visit with an item that has a tip).
enter_room() {
  local start
  click_room "$1"
  start=$(date +%s%N)
  wait_shot "$shots/$name-$2.png" 100 scene_shown || { fail "$2: the $1 did not open"; return 1; }
  if [[ " $* " == *" list "* ]]; then await_tip 15 "$shots/$name-$2-tip-list.png"; fi
  if [[ " $* " == *" item "* ]]; then
    while [ $((($(date +%s%N) - start) / 100000000)) -lt 32 ]; do sleep 0.1; done
    await_tip 12 "$shots/$name-$2-tip-item.png"
  fi
  return 0
}
