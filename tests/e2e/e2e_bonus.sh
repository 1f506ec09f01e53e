# Sourced by the bonus rounds' robots after e2e_common.sh: a copy of the demo content whose
# day one is a search for a single item and ends in the bonus round of the day asked for, the
# start and the end of a round's robot, and (for the steps, after e2e_screen.sh) the way into
# that round and out.

# The one item of the copy's day: a plain picture in the study.
bonus_item=watch

# usage: bonus_robot PROGRAM LEVEL [ROOM ITEM] -- a round's robot set up: the tools its steps
# use, the game's own screen size, the GUI script (game_gui), the content copy of
# bonus_content, the screenshots' folder and the rounds' helpers (e2e_rounds.sh), which read
# the round's pictures before the program starts. Exports shots, screen and content.
bonus_robot() {
  need_tools xdotool xwininfo import convert compare identify perl od
  screen=1024x768
  game_gui "$1"
  bonus_content "$@"
  shots=${E2E_SHOTS:-$work}
  mkdir -p "$shots"
  export shots screen content
  . "$e2e_dir/e2e_rounds.sh"
}

# What every round's steps begin with: the helpers of the screen, the bonus room and the
# rounds, and the game's window settled at the screen's size.
bonus_steps_head='. "$e2e_dir/e2e_screen.sh"
. "$e2e_dir/e2e_bonus.sh"
. "$e2e_dir/e2e_rounds.sh"
game_window
settle $win "0 0 ${screen/x/ }"'

# usage: bonus_play PROGRAM STEPS -- runs the round's STEPS beside the program after
# bonus_steps_head, then their play function, which touches $work/steps-done as its last
# step; then the log is checked (no error line, no sanitizer report, the profile made, the
# engine stopped) and the robot ends with the result.
bonus_play() {
  run_under_xvfb "$1" "$bonus_steps_head
$2
play"
  no_error_lines
  [ -f "$work/steps-done" ] || { echo "$name: the steps did not run to their end"; rc=1; }
  check_log 'Created new profile "Ada Finch"' "orvex Engine stopped"
}

# usage: bonus_content PROGRAM LEVEL [ROOM ITEM] -- copies the program's content (e2e_home) to
# $work/content; its day one asks for the study's $bonus_item alone (or ROOM's ITEM) and ends
# in day LEVEL's bonus round, with that day's notebook and completion texts. Exports
# WYCKHOLT_HOME and content (the copy's gameres folder).
bonus_content() {
  local from round room=${3:-study} item=${4:-$bonus_item}
  # Links of another language's install to the English one are copied as files.
  cp -rL "$(e2e_home "$1")" "$work/content"
  content=$work/content/gameres
  from=$(printf '%s/levels/%02d.ini' "$content" "$2")
  round=$(awk '/^\[/ { on = $0 == "[BonusRound]" } on' "$from")
  [ -n "$round" ] || { echo "$name: level $2 has no bonus round"; exit 1; }
  printf '[General]\nTime=900\nHintsCount=5\nRandomLeft=0\n[Room.%s]\nMustBeItems=%s\nItemsCount=0 0 0\nCompositeLimit=3\n%s\n' \
    "$room" "$item" "$round" >"$content/levels/01.ini"
  if [ "$2" != 1 ]; then
    sed -i -e '/^lev1\.bonus_/d' -e "s/^lev$2\.bonus_/lev1.bonus_/" "$content/loc/levels.txt"
  fi
  export WYCKHOLT_HOME=$work/content content
}

# usage: item_point ROOM OBJECT -- prints the game's point to click the object at: the
# opaque pixel of its picture nearest its middle whose 7 x 7 neighbourhood is opaque too and
# that no picture listed after it in the room's objects.ini covers.
item_point() {
  perl -e '
    my ($dir, $want) = @ARGV; my (%s, @order, $cur);
    open(my $f, "<", "$dir/objects.ini") or die; while (<$f>) { s/\r?\n$//;
      if (/^\[(.*)\]$/) { $cur = $1; push @order, $cur; next } $s{$cur}{$1} = $2 if defined $cur && /^([^=]+?)\s*=\s*(.*)$/ }
    sub pic { my $o = shift; my $png = "$dir/images/$s{$o}{Image}.png"; return unless -f $png;
      my ($w, $h) = split / /, `identify -format "%w %h" "$png"`;
      my @a = unpack("C*", `convert "$png" -alpha extract -depth 8 gray:-`);
      return { w => $w / ($s{$o}{FramesCount} || 1), pw => $w, h => $h, x => 179 + $s{$o}{X}, y => $s{$o}{Y}, a => \@a } }
    sub alpha { my ($p, $x, $y) = @_; $x -= $p->{x}; $y -= $p->{y};
      return 0 if $x < 0 || $y < 0 || $x >= $p->{w} || $y >= $p->{h}; $p->{a}[$y * $p->{pw} + $x] }
    my ($i) = grep { $order[$_] eq $want } 0 .. $#order; defined $i or die "no object $want";
    my $p = pic($want) or die "no picture of $want";
    my @cover = grep { $_ } map { pic($_) } grep { !/^#/ } @order[$i + 1 .. $#order];
    my ($best, $bx, $by); my ($cx, $cy) = ($p->{x} + $p->{w} / 2, $p->{y} + $p->{h} / 2);
    for my $y ($p->{y} .. $p->{y} + $p->{h} - 1) { X: for my $x ($p->{x} .. $p->{x} + $p->{w} - 1) {
      for my $dy (-3 .. 3) { for my $dx (-3 .. 3) { next X if alpha($p, $x + $dx, $y + $dy) < 200 } }
      for my $c (@cover) { next X if alpha($c, $x, $y) > 0 }
      my $d = ($x - $cx) ** 2 + ($y - $cy) ** 2; ($best, $bx, $by) = ($d, $x, $y) if !defined $best || $d < $best } }
    defined $best or die "no clear point on $want"; print "$bx $by\n"' "$content/rooms/$1" "$2"
}

# usage: bonus_intro_over FILE -- the bonus room shows with its intro over: the skip button's
# brass is drawn and the middle of the picture is the same as in the previous call's FILE.
bonus_intro_over() {
  local same=1
  [ "$(colour_share "$1" "$(widget_rect "$agui" skip_bonus_round)" 184 136 58 45)" -gt 15 ] || return 1
  # The middle of the intro picture, clear of the trick watch's chips, which flash on.
  convert "$1" -crop "$(screen_crop "420 240 360 280")" +repage "$work/intro-now.png"
  [ -f "$work/intro-before.png" ] &&
    [ "$(compare -metric AE -fuzz 4% "$work/intro-before.png" "$work/intro-now.png" null: 2>&1)" -lt 50 ] || same=0
  mv "$work/intro-now.png" "$work/intro-before.png"
  [ $same -eq 1 ]
}

# usage: notebook_fits FILE -- the round's notebook text in the panel ends above the foot of
# its box (a text too long for it runs down to the foot and is cut off there).
notebook_fits() {
  local x y w h
  read -r x y w h <<<"$(widget_rect "$agui" panel/bonus_desc)" || return 1
  [ "$(colour_count "$1" "$x $((y + h - 16)) $w 16" 244 226 176 60)" -lt 10 ]
}

# usage: reach_bonus_round -- on a first start with the copy: a profile, Start, the greeting
# and the map's tip, the study and its list's tip, the item found, the day's end box read;
# returns once the bonus room's intro is over. Screenshots $shots/$name-01... to -06-bonus.
reach_bonus_round() {
  start_with_profile "$agui" "Ada Finch" "$shots/$name-01" || return 1
  start_game "$agui"
  read_box msgbox_text 02-greeting || return 1
  wait_shot "$shots/$name-03-map.png" 50 map_shown || { fail "03-map: no map"; return 1; }
  await_tip 25 "$shots/$name-03-tip-clock.png"
  enter_room study 04-study list || return 1
  find_item 05-item $(item_point study "$bonus_item") || return 1
  read_box msgbox_wexcombe 05-day-done || return 1
  rm -f "$work/intro-before.png"
  # The intro picture grows and fades in for 3 s; then the round's picture holds still.
  wait_shot "$shots/$name-06-bonus.png" 150 bonus_intro_over || { fail "06-bonus: no bonus room after the day's end"; return 1; }
  notebook_fits "$shots/$name-06-bonus.png" || fail "06-bonus: the notebook's text is cut off at the foot of the panel"
}

# usage: continue_to_day_two TAG -- once the round is completed: the completion message read
# and closed (screenshot TAG-completed), then continue_button_to_day_two TAG.
continue_to_day_two() {
  read_box msgbox_completed "$1-completed" || return 1
  continue_button_to_day_two "$1"
}

# usage: continue_button_to_day_two TAG -- the continue button waited for and clicked, then
# day two's map (its evidence button shows from the second day on). Screenshots
# TAG-continue, TAG-day2.
continue_button_to_day_two() {
  wait_shot "$shots/$name-$1-continue.png" 150 continue_shown || { fail "$1-continue: no continue button"; return 1; }
  # The level's end and day two's loading take a while: the button is clicked again only
  # while it still shows.
  local try
  for try in 1 2 3; do
    tap_widget "$agui" finalize_bonus_round
    wait_shot "$shots/$name-$1-day2.png" 300 day_two_map && return 0
    continue_shown "$shots/$name-$1-day2.png" || break
  done
  fail "$1-day2: the continue button did not lead to day two"
  return 1
}

# usage: continue_shown FILE -- the continue button is drawn in the screenshot FILE: its
# brass plate, plain or at the height of its blink (pale gold).
continue_shown() {
  local rect
  rect=$(widget_rect "$agui" finalize_bonus_round)
  [ "$(colour_share "$1" "$rect" 184 136 58 60)" -gt 15 ] || [ "$(colour_share "$1" "$rect" 246 224 152 40)" -gt 30 ]
}

# usage: day_two_map FILE -- the map of day two or a later one: the map, and its evidence
# button.
day_two_map() {
  [ "$(colour_share "$1" "$(widget_rect "$agui" panel/btn_evidroom)" 184 136 58 45)" -gt 15 ] && map_shown "$1"
}
