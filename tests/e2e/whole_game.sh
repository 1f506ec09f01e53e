#!/usr/bin/env bash
# End-to-end: the whole game played as a player plays it, from a new profile, through real X
# input on the real demo content. The intro scene leafed forward and back and skipped; each
# day: its greeting and tips, its lists read from the progress save, every room cleared where
# the rooms' objects.ini and pictures put the items (dragged onto their targets, drawers and
# panels opened first, the dancers caught dancing), every message box read and closed; after
# the first room the card room (a card shown large) and, from day two, the evidence room (a
# piece's comment); the day's end, the bonus round solved by its solver (e2e_rounds.sh), its
# continue button. In the middle of day three the program gets SIGTERM; the next start
# resumes there with the same lists and counts. After day eight the final scene is leafed to
# its end, the credits show and their back button leads to the title menu. LEVELS=N plays the
# first N days and stops. Every screen leaves a screenshot, and a contact sheet of them all
# ($name-contact.png) is written; each day's time is printed. The log of the whole run holds
# no error, warning or missing-file line; the program no sanitizer report.
# usage: whole_game.sh PROGRAM
set -u
prog=$1
name=whole_game
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert compare identify montage perl od
screen=1024x768
game_gui "$prog"
content=$(dirname "$prog")/home/gameres
. "$e2e_dir/e2e_play.sh"
LEVELS=${LEVELS:-8}
# The day in whose middle the program is stopped and started again.
quit_day=3
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen content LEVELS quit_day

helpers=$(cat <<'HELPERS'
. "$e2e_dir/e2e_screen.sh"
. "$e2e_dir/e2e_bonus.sh"
. "$e2e_dir/e2e_play.sh"
. "$e2e_dir/e2e_rounds.sh"
game_window
settle $win "0 0 ${screen/x/ }"
crop() { convert "$1" -crop "$(screen_crop "$2")" +repage "$3"; }
alike() { [ "$(compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1 | cut -d' ' -f1)" -lt "$3" ] 2>/dev/null; }
level_file() { printf '%s/levels/%02d.ini' "$content" "$1"; }
# usage: day_rooms N -- the rooms of day N in the order they are played: those on the map
# first, the hidden ones (opened once the others are clear) last.
day_rooms() {
  awk '/^\[Room\./ { r = substr($0, 7, length($0) - 7); order[++n] = r; next } $0 == "Hidden=1" && n { hid[order[n]] = 1 }
    END { for (i = 1; i <= n; i++) if (!hid[order[i]]) print order[i] " 0"; for (i = 1; i <= n; i++) if (hid[order[i]]) print order[i] " 1" }' \
    "$(level_file "$1")"
}

# usage: calm_map TAG -- until the map shows with nothing over it for three looks in a row (90 s
# at most): a story scene skipped, the message boxes read and closed (the day's greeting),
# the tips closed. Screenshots TAG, TAG-box-N, TAG-tip-N.
calm_map() {
  local f="$shots/$name-$1.png" end quiet=0 n=0 skipped=0
  end=$(($(tenths) + 900))
  while [ "$(tenths)" -lt $end ]; do
    shot "$f"
    n=$((n + 1))
    if scene_shows "$agui" skip "$f"; then
      quiet=0
      if [ $(($(tenths) - skipped)) -ge 30 ]; then click_widget "$agui" story_scene/skip; skipped=$(tenths); fi
    elif tip_shown "$f"; then
      cp "$f" "$shots/$name-$1-tip-$n.png"
      dismiss_tip "$f"
      quiet=0
    elif box_open "$agui" msgbox_text "$f"; then
      sleep 0.5
      read_box msgbox_text "$1-box-$n" nocard || return 1
      quiet=0
    elif map_shown "$f"; then
      quiet=$((quiet + 1))
      [ $quiet -ge 3 ] && return 0
    else
      quiet=0
    fi
    sleep 0.3
  done
  fail "$1: the map does not show"
  return 1
}

# usage: map_look TAG OUT -- the map with the pointer parked off it (a room under the pointer
# lights up) as TAG, its plan and note cropped into OUT.
map_look() {
  park_pointer
  sleep 1
  shot_as "$1"
  crop "$shots/$name-$1.png" "179 0 845 768" "$2"
}

# usage: save_lists TAG N -- the lists of day N's rooms from the progress save into
# $work/lists.txt (a copy as TAG-lists.txt). When the save holds none yet, the first room is
# entered and left by the panel's map button, which saves them.
save_lists() {
  local progress rooms
  rooms=$(day_rooms "$2" | cut -d' ' -f1 | tr '\n' ' ')
  progress=$(progress_file)
  [ -n "$progress" ] && perl -e "$decode_progress" "$progress" $rooms >"$work/lists.txt"
  if [ ! -s "$work/lists.txt" ]; then
    enter_room "${rooms%% *}" "$1-first-look" || return 1
    retry_click 'tap_widget "$agui" panel/btn_map' "$shots/$name-$1-first-look-back.png" 150 map_shown ||
      { fail "$1: the panel's map button did not lead to the map"; return 1; }
    progress=$(progress_file)
    [ -n "$progress" ] || { fail "$1: no progress saved"; return 1; }
    perl -e "$decode_progress" "$progress" $rooms >"$work/lists.txt"
  fi
  [ -s "$work/lists.txt" ] || { fail "$1: the progress save holds no list of the day's rooms"; return 1; }
  cp "$work/lists.txt" "$shots/$name-$1-lists.txt"
}

# usage: card_room TAG -- the panel's card button, the newest card's slot clicked: it flies
# large to the table's middle, a click puts it back; the panel's back button to the map.
card_room() {
  local slot="" i band
  band=$(card_band 601 384)
  retry_click 'tap_widget "$agui" panel/btn_cardroom' "$shots/$name-$1.png" 100 card_room_shown || { fail "$1: no card room"; return 1; }
  sleep 0.5
  shot_as "$1"
  for i in $(seq 0 15); do
    widget_rect "$agui" card_room/slot_$i >/dev/null 2>&1 || break
    [ "$(front_share "$shots/$name-$1.png" "$(widget_rect "$agui" card_room/slot_$i)")" -gt 30 ] && slot=card_room/slot_$i
  done
  if [ -n "$slot" ]; then
    tap_widget "$agui" $slot
    wait_shot "$shots/$name-$1-open.png" 40 card_open "$band" || fail "$1-open: the card did not fly large to the table's middle"
    click_at 601 384
    sleep 1
    shot_as "$1-closed"
    card_open "$band" "$shots/$name-$1-closed.png" && fail "$1-closed: the large card stays"
  else
    fail "$1: no card in the card room"
  fi
  retry_click 'tap_widget "$agui" panel/btn_cardroom_b' "$shots/$name-$1-back.png" 100 map_shown ||
    { fail "$1-back: the back button did not lead to the map"; return 1; }
}

# usage: evidence_room TAG -- the panel's evidence button; the help and tips of a first visit
# closed; a piece shown on the page clicked: its comment read and closed; the panel's back
# button to the map.
evidence_room() {
  local f="$shots/$name-$1.png" i quiet=0 room piece x y
  retry_click 'tap_widget "$agui" panel/btn_evidroom' "$f" 100 evidence_board_shown || { fail "$1: no evidence room"; return 1; }
  for i in $(seq 60); do
    shot "$f"
    if tip_shown "$f"; then
      dismiss_tip "$f"; quiet=0
    elif paper_on_board "$f"; then
      cp "$f" "$shots/$name-$1-help-$i.png"
      if help_on_board "$f"; then tap_widget "$agui" gamehelp/ok; else close_message "$agui" msgbox_text; fi
      sleep 0.5; quiet=0
    else
      quiet=$((quiet + 1))
      [ $quiet -ge 3 ] && break
    fi
    sleep 0.2
  done
  # The first piece shown of the page: the rooms' pieces in the GUI script's order.
  while read -r room piece; do
    widget_rect "$agui" "evidence_room/$room/$piece" >/dev/null 2>&1 || continue
    piece_shown "$f" "$room" "$piece" || continue
    read -r x y <<<"$(piece_point "$room" "$piece")" || continue
    retry_click "click_at $x $y" "$shots/$name-$1-comment.png" 40 paper_on_board ||
      { fail "$1-comment: no comment on the $piece"; break; }
    sleep 0.4
    shot_as "$1-comment"
    close_message "$agui" msgbox_comment
    wait_shot "$shots/$name-$1-closed.png" 40 board_clear || fail "$1-closed: the comment stays open"
    break
  done < <(awk '$1 == "staticimage" && $2 == "evidence_room" { on = 1; next } on && /^[a-z]/ { on = 0 }
    on && $1 == "widget" { room = $2 } on && $1 == "evidence" { print room, $2 }' "$agui")
  [ -n "${room:-}" ] || fail "$1: no evidence piece shown"
  retry_click 'tap_widget "$agui" panel/btn_evidroom_b' "$shots/$name-$1-back.png" 100 map_shown ||
    { fail "$1-back: the back button did not lead to the map"; return 1; }
}

# usage: bonus TAG N -- the bonus room after the day's end box: its intro over, the round solved
# by its solver, the completion message read, the continue button clicked until it has gone
# or the screen has changed all over.
bonus() {
  local try
  rm -f "$work/intro-before.png" "$work/words.txt" "$work/parts.txt" "$work/points.txt"
  wait_shot "$shots/$name-$1.png" 150 bonus_intro_over || { fail "$1: no bonus room after the day's end"; return 1; }
  solve_round "$(level_file "$2")" "$1" || { shot_as "$1-unsolved"; return 1; }
  read_box msgbox_completed "$1-completed" nocard || return 1
  wait_shot "$shots/$name-$1-continue.png" 300 continue_shown || { fail "$1-continue: no continue button"; return 1; }
  for try in 1 2 3; do
    shot "$work/before-continue.png"
    tap_widget "$agui" finalize_bonus_round
    sleep 3
    shot_as "$1-after"
    # After the last day the final scene follows, its next button where the continue button
    # was: a screen changed all over is the click taken.
    alike "$work/before-continue.png" "$shots/$name-$1-after.png" 20000 || return 0
    continue_shown "$shots/$name-$1-after.png" || return 0
  done
  fail "$1-continue: the continue button stays after 3 clicks"
  return 1
}

# usage: day N [resume] -- day N played from its map to the end of its bonus round; with
# "resume" the day was begun before the last start. Day $quit_day stops after its first room
# (its lists and the map kept as quit-lists.txt and quit-map.png) when it is not resumed.
day() {
  local n=$1 D total clues slack found cluesFound ended=0 hidden room hid plan cards=0 started
  D=$(printf 'd%d' "$n")
  # The resumed day's screenshots beside those of its first part.
  [ "${2:-}" = resume ] && D=${D}r
  started=$(date +%s)
  calm_map "$D-map" || return 1
  save_lists "$D" "$n" || return 1
  if [ "${2:-}" = resume ]; then
    cmp -s "$work/quit-lists.txt" "$work/lists.txt" ||
      { fail "$D-resumed: the lists differ from those before the quit"; diff "$work/quit-lists.txt" "$work/lists.txt" >&2; }
    map_look "$D-map-resumed" "$work/map-resumed.png"
    alike "$work/quit-map.png" "$work/map-resumed.png" 3000 || fail "$D-map-resumed: the map's counts differ from those before the quit"
  fi
  for room in $(day_rooms "$n" | cut -d' ' -f1); do
    perl -e "$plan_clicks" "$content" "$room" "$work/lists.txt" "$n" >"$work/plan-$room.txt" ||
      { fail "$D: no click plan for the $room"; return 1; }
    cp "$work/plan-$room.txt" "$shots/$name-$D-plan-$room.txt"
  done
  total=$(cat "$work"/plan-*.txt | awk '$1 == "ITEM"' | wc -l)
  found=$(cat "$work"/plan-*.txt | awk '$1 == "ITEM" && $6 == 0' | wc -l)
  clues=$(cat "$work"/plan-*.txt | awk '$1 == "ITEM" && $3 == 1' | wc -l)
  cluesFound=$(cat "$work"/plan-*.txt | awk '$1 == "ITEM" && $3 == 1 && $6 == 0' | wc -l)
  slack=$(awk -F= '$1 == "RandomLeft" { print $2 + 0 }' "$(level_file "$n")")
  hidden=$(day_rooms "$n" | awk '$2 == 1' | wc -l)
  step "day $n: $total items ($found found), $clues clues, slack $slack"
  while read -r room hid; do
    plan=$work/plan-$room.txt
    [ "$(awk '$1 == "ITEM" && $6 > 0' "$plan" | wc -l)" -gt 0 ] || continue
    [ "$hid" = 1 ] && hidden=$((hidden - 1))
    TAG=$D-$room
    retry_click "click_room $room" "$shots/$name-$TAG.png" 150 scene_shown || { fail "$TAG: the $room did not open"; return 1; }
    sleep 1
    shot_as "$TAG"
    dismiss_tip "$shots/$name-$TAG.png"
    play_room "$room" "$plan" || return 1
    rm -f "$plan"
    [ $ended = 1 ] && break
    calm_map "$TAG-map" || return 1
    step "day $n: the $room"
    # After the day's first room: the card it may have earned, the evidence so far.
    if [ $cards = 0 ]; then
      cards=1
      card_room "$D-cards" || return 1
      [ "$n" -ge 2 ] && { evidence_room "$D-evidence" || return 1; }
      calm_map "$D-map-again" || return 1
    fi
    if [ "$n" = "$quit_day" ] && [ "${2:-}" != resume ]; then
      cp "$work/lists.txt" "$work/quit-lists.txt"
      save_lists "$D-quit" "$n" && cp "$work/lists.txt" "$work/quit-lists.txt"
      map_look "$D-map-quit" "$work/quit-map.png"
      touch "$work/quit-point"
      echo "day $n, until the quit: $(($(date +%s) - started)) s" >>"$shots/$name-times.txt"
      step "day $n: stopped in its middle"
      return 0
    fi
  done < <(day_rooms "$n")
  rm -f "$work"/plan-*.txt
  [ $ended = 1 ] || { fail "$D: the day's search did not end"; return 1; }
  step "day $n: the search done"
  bonus "$D-bonus" "$n" || return 1
  echo "day $n${2:+, $2d}: $(($(date +%s) - started)) s" >>"$shots/$name-times.txt"
  step "day $n: done in $(($(date +%s) - started)) s"
}

# usage: final -- the final scene leafed to its end (its pages are the scene's pictures; next
# and finish share their place, as the credits' back button nearly does): each page waited
# for until it differs from the one before; then the credits as they spell their first screen,
# and their back button to the title menu.
final() {
  local pages page
  pages=$(ls "$content"/scenes/final_p*.jpg 2>/dev/null | wc -l)
  [ "$pages" -ge 1 ] || { fail "final: the final scene has no pages"; return 1; }
  next_shown() { scene_shows "$agui" next "$1"; }
  wait_shot "$shots/$name-final-1.png" 300 next_shown || { fail "final: no final scene"; return 1; }
  sleep 1
  shot_as final-1
  turned() { ! alike "$shots/$name-final-$((page - 1)).png" "$1" 20000; }
  for page in $(seq 2 $((pages + 1))); do
    retry_click 'click_widget "$agui" story_scene/next' "$shots/$name-final-$page.png" 50 turned ||
      { fail "final-$page: the final scene's page did not turn"; return 1; }
    sleep 1
    shot_as "final-$page"
  done
  cp "$shots/$name-final-$((pages + 1)).png" "$shots/$name-credits.png"
  scene_shows "$agui" prev "$shots/$name-credits.png" && { fail "credits: the final scene stays after its last page"; return 1; }
  sleep 4
  shot_as credits-later
  retry_click 'click_widget "$agui" credits_back' "$shots/$name-title-end.png" 100 title_menu_shown "$agui" ||
    { fail "credits: the back button did not lead to the title menu"; return 1; }
}
HELPERS
)

first=$helpers$(cat <<'STEPS'

play() {
  local n last=$LEVELS page
  start_with_profile "$agui" "Ada Finch" "$shots/$name-00" || return
  step "title menu"
  # The intro scene: its next button, back, and skip.
  click_widget "$agui" title_screen/btn_start
  skip_shown() { scene_shows "$agui" skip "$1"; }
  wait_shot "$shots/$name-00-intro-1.png" 300 skip_shown || { fail "00-intro: no intro scene after Start"; return; }
  sleep 1
  shot_as 00-intro-1
  retry_click 'click_widget "$agui" story_scene/next' "$shots/$name-00-intro-2.png" 40 scene_shows "$agui" prev ||
    { fail "00-intro-2: the next button did not turn the page"; return; }
  sleep 1
  shot_as 00-intro-2
  retry_click 'click_widget "$agui" story_scene/prev' "$shots/$name-00-intro-back.png" 40 skip_no_prev ||
    fail "00-intro-back: the back button did not show the first page"
  sleep 1
  shot_as 00-intro-back
  alike "$shots/$name-00-intro-1.png" "$shots/$name-00-intro-back.png" 20000 || fail "00-intro-back: not the first page again"
  click_widget "$agui" story_scene/skip
  step "intro scene"
  [ "$last" -ge "$quit_day" ] && last=$quit_day
  for n in $(seq 1 "$last"); do
    day $n || return
    [ -f "$work/quit-point" ] && break
  done
  touch "$work/first-done"
}
skip_no_prev() { scene_shows "$agui" skip "$1" && ! scene_shows "$agui" prev "$1"; }
play
STEPS
)

second=$helpers$(cat <<'STEPS'

resume() {
  local n
  skip_splashes $from || { fail "resume: the splash screens did not give way"; return; }
  wait_shot "$shots/$name-r-menu.png" 300 title_menu_shown "$agui" || { fail "r-menu: no title menu"; return; }
  click_widget "$agui" title_screen/btn_start
  day $quit_day resume || return
  for n in $(seq $((quit_day + 1)) "$LEVELS"); do day $n || return; done
  [ "$LEVELS" -ge 8 ] && { final || return; }
  touch "$work/second-done"
}
resume
STEPS
)

begun=$(date +%s)
run_under_xvfb "$prog" "$first"
[ $rc -eq 0 ] || echo "first run: exit code $rc" >>"$failures"
[ -f "$work/first-done" ] || echo "the first run's steps did not run to their end" >>"$failures"
if [ "$LEVELS" -ge "$quit_day" ] && [ -f "$work/quit-point" ]; then
  from=$(stat -c %s "$log")
  export from
  run_under_xvfb "$prog" "$second"
  [ $rc -eq 0 ] || echo "second run: exit code $rc" >>"$failures"
  [ -f "$work/second-done" ] || echo "the second run's steps did not run to their end" >>"$failures"
  tail -c +$((from + 1)) "$log" | grep -q 'SaveLoadSystem: file ".*" load failed' &&
    echo "the second start did not load the saved progress" >>"$failures"
fi
echo "total: $(($(date +%s) - begun)) s for $LEVELS days" >>"$shots/$name-times.txt"
sed "s/^/$name: /" "$shots/$name-times.txt"

# The contact sheet: every screenshot of the run in the order taken, as thumbnails.
mkdir -p "$work/thumbs"
i=0
ls -tr "$shots"/"$name"-*.png 2>/dev/null | grep -v -- "-contact.png$" | while read -r f; do
  i=$((i + 1))
  convert "$f" -thumbnail 192x144 "$work/thumbs/$(printf '%05d' $i)-$(basename "$f")"
done
if ls "$work/thumbs"/*.png >/dev/null 2>&1; then
  montage -label '%t' -pointsize 9 -geometry 192x144+3+3 -tile 10x -depth 8 "$work/thumbs"/*.png "$shots/$name-contact.png" ||
    echo "no contact sheet" >>"$failures"
fi

no_error_lines
# No warning, no error in any letter case (a condition error of a level's cards says
# "error") and no missing file in the whole run's log; the lines in capitals and the
# failures are no_error_lines' own. The virtual screen has no 16-bit mode, which the engine
# looks for first at each start.
grep -iE 'warning|error|not found|missing|cannot find' "$log" | grep -vE 'ERROR|[Ff]ailed|aGraphServer\. 16 bit fullscreen mode not found$' |
  sed 's/^/a warning, error or missing file in the log: /' | sort -u >>"$failures"
check_log 'Created new profile "Ada Finch"' "orvex Engine stopped"
