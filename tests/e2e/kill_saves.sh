#!/usr/bin/env bash
# The whole game killed with SIGKILL at random moments while a robot plays through real X
# input: a profile made, Start, day one's study and kitchen searched (a content copy asks for
# one item in each), the map between them, the bonus round skipped, the level's end and day
# two's rooms entered and left (every return to the map and the level's end save the
# progress). After each kill the files must hold the profile and a progress no older than the
# one on disk before the case (a whole version: its checksum holds), and the next start must
# show the player's name on the title and resume the saved day on Start, never a new game.
# Once a run has reached day two twice, the next case starts on a fresh home.
# Prints the cases' table: the kill's moment, what the robot and the game were doing, the
# state before and after, the result.
# usage: kill_saves.sh PROGRAM [CASES [SEED]]
set -u
prog=$1
cases=${2:-5}
seed=${3:-$(date +%s)}
name=kill_saves
. "$(dirname "$0")/e2e_common.sh"
. "$e2e_dir/e2e_screen.sh"
. "$e2e_dir/e2e_bonus.sh"
need_tools xdotool xwininfo import convert identify perl od
screen=1024x768
game_gui "$prog"
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
# Day one: the study's watch, then the kitchen's teapot.
bonus_content "$prog" 1 study watch
printf '[Room.kitchen]\nMustBeItems=teapot\nItemsCount=0 0 0\nCompositeLimit=3\n' >>"$content/levels/01.ini"
export shots screen content
echo "$name: $cases cases, seed $seed"
RANDOM=$seed

# The state of a save file: "whole" and its entities' summary, "damaged" when its checksum or
# layout fails, "none" without a file. The bytes are scrambled with their position (byte i ^=
# (i mod 255) ^ 0xA7); then the version, the entity count, per entity its name, a 0 byte, its
# payload's length and the payload, and last the checksum of all before it (from the last byte
# to the first: x ^= byte, sum += x). Summaries: "<profiles>": the names (a string ends in a 0
# byte; a profile record is its name and 11 bytes; "_" for a blank); "app": "level=N"; a hidden-object room
# "r:ROOM": "ROOM:ITEM=LEFT" per item of its list (its payload starts with 4 x 4 bytes of
# counters, 2 x 4 of indexes, 3 flags, the item count, then per item its name, its object
# count, per object its name and container, the count still to find).
save_state='
  my $file = shift; open(my $f, "<", $file) or do { print "none\n"; exit };
  local $/; binmode $f; my @b = unpack("C*", <$f>);
  $b[$_] ^= ($_ % 255) ^ 0xA7 for 0 .. $#b; my $d = pack("C*", @b);
  my $bad = sub { print "damaged\n"; exit };
  $bad->() if length($d) < 12;
  my $end = length($d) - 4; my ($x, $sum) = (0, 0);
  for (my $i = $end - 1; $i >= 0; $i--) { $x ^= $b[$i]; $sum = ($sum + $x) % 4294967296 }
  $bad->() if $sum != unpack("V", substr($d, $end, 4));
  my $str = sub { my $e = index($d, "\0", $_[0]); $bad->() if $e < 0; my $s = substr($d, $_[0], $e - $_[0]); $_[0] = $e + 1; $s };
  my $n = unpack("V", substr($d, 4, 4)); my $p = 8; my @out;
  for (1 .. $n) {
    my $name = $str->($p); my $len = unpack("V", substr($d, $p, 4)); $p += 4; my $q = $p; $p += $len;
    $bad->() if $p > $end;
    if ($name eq "<profiles>") {
      $str->($q); $q += 11; my $c = unpack("V", substr($d, $q, 4)); $q += 4;
      for (1 .. $c) { (my $p = $str->($q)) =~ s/ /_/g; push @out, "profile=$p"; $q += 11 }
    } elsif ($name eq "app") {
      push @out, "level=" . unpack("l<", substr($d, $q, 4));
    } elsif ($name =~ /^r:(\w+)$/ && $len > 31) {
      my $room = $1; $q += 16 + 8 + 3; my $items = unpack("V", substr($d, $q, 4)); $q += 4;
      for (1 .. $items) {
        my $item = $str->($q); my $m = unpack("V", substr($d, $q, 4)); $q += 4;
        for (1 .. $m) { $str->($q); $str->($q) }
        push @out, "$room:$item=" . unpack("l<", substr($d, $q, 4)); $q += 4;
      }
    }
  }
  print join(" ", "whole", @out), "\n";'
export save_state

# usage: save_files [PATTERN] -- the files under the current home (the profiles file and the
# progress file lie in two folders of it) whose name matches PATTERN (*.dat).
save_files() { find "$XDG_DATA_HOME" -type f -name "${1:-*.dat}" 2>/dev/null; }
# usage: profiles_state / progress_state -- the state of the profiles file, of the progress file.
profiles_state() { perl -e "$save_state" "$(save_files '*_profiles.dat' | head -1)"; }
progress_state() { perl -e "$save_state" "$(save_files | grep -v '_profiles\.dat$' | head -1)"; }
# usage: field STATE KEY -- the value of KEY=... in a state, empty without.
field() { tr ' ' '\n' <<<"$1" | sed -n "s/^$2=//p" | head -1; }

# usage: progress_kept BEFORE AFTER -- the progress AFTER is as new as BEFORE or newer: whole
# where BEFORE was, at a later level or at the same level with no item left more often.
progress_kept() {
  [ "$1" = none ] && { [ "$2" = none ] || [ "${2%% *}" = whole ]; return; }
  [ "${2%% *}" = whole ] || return 1
  local lb la kv
  lb=$(field "$1" level) la=$(field "$2" level)
  [ "$la" -gt "$lb" ] && return 0
  [ "$la" -eq "$lb" ] || return 1
  for kv in $(tr ' ' '\n' <<<"$1" | grep ':'); do
    [ "$(field "$2" "${kv%%=*}")" -le "${kv#*=}" ] 2>/dev/null || return 1
  done
}

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
. "$e2e_dir/e2e_bonus.sh"
doing() { echo "$*" >"$work/doing"; }
# The checks of a start on saved files (one line each in $work/start-checks).
checked() { echo "$*" >>"$work/start-checks"; }
# usage: day_one -- the rooms whose item is still listed, the day's end and the bonus round
# skipped, the continue button and day two's map.
day_one() {
  local room obj left f="$work/k1.png"
  for room in study kitchen; do
    obj=$([ $room = study ] && echo watch || echo teapot)
    [ "$(field "$BEFORE_PROGRESS" "$room:$obj")" = 0 ] && continue
    doing "day one: entering the $room"
    enter_room $room "k-$room" $([ $room = study ] && echo list) || return
    doing "day one: finding the $obj"
    find_item "k-$obj" $(item_point $room $obj) || return
    doing "day one: the $room's boxes"
    if [ $room = study ] && [ "$(field "$BEFORE_PROGRESS" kitchen:teapot)" != 0 ]; then
      read_box msgbox_roomclear k-study-clear
      doing "day one: back to the map (a save)"
      wait_shot "$f" 150 map_shown || return
    else
      read_box msgbox_wexcombe k-day-done
    fi
  done
  bonus_round
}
# usage: bonus_round -- the bonus round skipped, the continue button and day two's map.
bonus_round() {
  local f="$work/k1.png"
  doing "day one: the bonus room"
  rm -f "$work/intro-before.png"
  wait_shot "$f" 150 bonus_intro_over || return
  retry_click 'click_widget "$agui" skip_bonus_round' "$f" 100 window_open "$agui" confirm_skip_dialog || return
  doing "day one: the skip dialog's yes"
  retry_click 'click_widget "$agui" confirm_skip_dialog/yes' "$f" 100 box_open "$agui" msgbox_completed || return
  doing "day one: the level's end (a save) and day two"
  continue_to_day_two k || return
  day_two
}
# usage: day_two -- a room of day two entered, the panel's map button back to the map.
day_two() {
  local f="$work/k2.png" room
  while :; do
    for room in study kitchen; do
      doing "day two: entering the $room"
      enter_room $room "k2-$room" || return
      doing "day two: the map button (a save)"
      retry_click 'tap_widget "$agui" panel/btn_map' "$f" 100 map_shown || return
    done
  done
}
play() {
  local f="$work/k0.png" at=0
  if [ -z "$(field "$BEFORE_PROFILES" profile)" ]; then
    doing "first start: the new profile (a save)"
    start_with_profile "$agui" "Ada Finch" "$work/k" || return
  else
    doing "start: the splash screens"
    skip_splashes || return
    doing "start: the title"
    if wait_shot "$f" 300 title_menu_shown "$agui"; then checked "title: the name shown"; else
      checked "LOST: no title menu with the player's name"; cp "$f" "$shots/$name-$CASE-title.png"; return; fi
  fi
  at=$(log_size)
  doing "Start: the progress loading"
  # A day whose search was over resumes in its bonus room.
  if [ "$(field "$BEFORE_PROGRESS" level)" = 1 ] && [ "$(field "$BEFORE_PROGRESS" study:watch)" = 0 ] &&
    [ "$(field "$BEFORE_PROGRESS" kitchen:teapot)" = 0 ]; then
    click_widget "$agui" title_screen/btn_start
    tail -c +$((at + 1)) "$log" | grep -q "a new game begins" && checked "LOST: Start began a new game"
    bonus_round
    return
  fi
  start_game "$agui" || return
  if [ "$BEFORE_PROGRESS" != none ]; then
    if tail -c +$((at + 1)) "$log" | grep -q "a new game begins"; then checked "LOST: Start began a new game"; else checked "Start: resumed"; fi
  fi
  if [ "$(field "$BEFORE_PROGRESS" level)" -ge 2 ] 2>/dev/null; then
    # The evidence room's tip may cover the evidence button until it is closed.
    if wait_shot "$f" 150 day_two_map || { dismiss_tip "$f" && wait_shot "$f" 50 day_two_map; }; then checked "map: day two shown"; else checked "LOST: no day two map"; cp "$f" "$shots/$name-$CASE-map.png"; fi
    day_two
    return
  fi
  shot "$f"
  # The greeting opens a new game only (the map's own paper would pass for it later).
  if [ "$BEFORE_PROGRESS" = none ] && box_open "$agui" msgbox_text "$f"; then
    doing "day one: the greeting"
    read_box msgbox_text k-greeting
    await_tip 25 "$f"
  fi
  day_one
}
# The killer, then the player, until the game is gone.
(
  t0=$(date +%s%N)
  for i in $(seq "$KILL_AT"); do sleep 0.1; kill -0 $pid 2>/dev/null || exit; done
  cp "$work/doing" "$work/killed-during" 2>/dev/null
  echo $((($(date +%s%N) - t0) / 100000000)) >"$work/killed-at"
  kill -KILL $pid
) &
killer=$!
game_window
settle $win "0 0 ${screen/x/ }"
play &
player=$!
while kill -0 $pid 2>/dev/null; do sleep 0.1; done
kill $player 2>/dev/null
wait $killer $player 2>/dev/null
STEPS
)

# usage: summary PROFILES PROGRESS -- the files' state for the table: the profiles' names, the
# progress's level and its items still to find ("Ada Finch / L1 2 left").
summary() {
  local names left
  case $1 in whole*) names=$(tr ' ' '\n' <<<"$1" | sed -n 's/^profile=//p' | paste -sd, -) ;; *) names=$1 ;; esac
  case $2 in
    whole*)
      left=$(tr ' ' '\n' <<<"$2" | grep ':' | awk -F= '$2 > 0' | wc -l)
      echo "${names:-no profile} / L$(field "$2" level) $left left" ;;
    *) echo "${names:-no profile} / $2" ;;
  esac
}
table="$work/table.txt"
row() { printf '%-4s %-6s %-44s %-40s %-26s %-26s %-26s %s\n' "$@" >>"$table"; }
row case "at s" "the robot was" "the game's last log line" "before" "after" "start on the saves before" result
losses=0 day_two_cases=0
for c in $(seq "$cases"); do
  # A run that has reached day two twice starts over: a first start on a fresh home.
  if [ $day_two_cases -ge 2 ]; then fresh_home; day_two_cases=0; fi
  bp=$(profiles_state) bg=$(progress_state)
  [ "$(field "$bg" level)" -ge 2 ] 2>/dev/null && day_two_cases=$((day_two_cases + 1))
  # The moment: anywhere from the splash screens to KILL_SPAN seconds (120) into the run.
  kill_at=$((10 + RANDOM % (${KILL_SPAN:-120} * 10)))
  rm -f "$work/doing" "$work/killed-during" "$work/killed-at" "$work/start-checks" "$failures"
  echo "start" >"$work/doing"
  at=$(log_size) temps=$(save_files '.orvexsave.*' | wc -l)
  CASE=$c KILL_AT=$kill_at BEFORE_PROFILES=$bp BEFORE_PROGRESS=$bg
  export CASE KILL_AT BEFORE_PROFILES BEFORE_PROGRESS
  export -f field
  run_under_xvfb "$prog" "$steps" 2>>"$work/robot.err"
  ap=$(profiles_state) ag=$(progress_state)
  result=ok
  [ -s "$work/killed-during" ] || result="not killed (exit $rc)"
  names=$(field "$bp" profile)
  if [ -n "$names" ] && ! grep -qwF "profile=$names" <<<"$ap"; then result="LOST: the profile ($ap)"; fi
  progress_kept "$bg" "$ag" || result="LOST: the progress"
  [ -n "$(save_files '*.bad')" ] && result="LOST: a file moved aside as damaged"
  if [ -f "$work/start-checks" ] && grep -q LOST "$work/start-checks"; then result="$(grep -m1 LOST "$work/start-checks")"; fi
  grep -E 'AddressSanitizer|LeakSanitizer|runtime error' "$work/program.err" 2>/dev/null | head -1 | grep -q . && result="sanitizer report"
  rm -f "$work/program.err"
  # A save cut by the kill leaves its temporary file behind (and earlier cases' ones stay):
  # a new one means the kill came while it wrote.
  temp=$(save_files '.orvexsave.*' | wc -l)
  # The slow frames' lines say nothing of what the game was doing.
  last=$(tail -c +$((at + 1)) "$log" 2>/dev/null | grep -v 'a frame took' | tail -1 | cut -f2- | cut -c1-40)
  [ "$temp" -gt "$temps" ] && last="(a save being written) $last"
  # A game gone before its kill crashed.
  [ "$result" = ok ] || losses=$((losses + 1))
  checks=$(sed -e 's/title: the name shown/name/; s/Start: resumed/resumed/; s/map: day two shown/day two/' \
    "$work/start-checks" 2>/dev/null | grep -v LOST | paste -sd, -)
  row "$c" "$(awk -v t="$(cat "$work/killed-at" 2>/dev/null || echo $kill_at)" 'BEGIN { printf "%.1f", t / 10 }')" "$(cut -c1-44 "$work/killed-during" 2>/dev/null || echo -)" \
    "$last" "$(summary "$bp" "$bg")" "$(summary "$ap" "$ag")" "${checks:--}" "$result"
  tail -1 "$table"
done
cat "$table"
[ -n "${KILL_TABLE:-}" ] && cp "$table" "$KILL_TABLE"
echo "$name: seed $seed, $cases cases, $losses failed"
[ $losses -eq 0 ]
