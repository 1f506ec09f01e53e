#!/usr/bin/env bash
# End-to-end play of the first day to its end, as a player plays it: Start, the greeting and
# the clock's tip on the map; the study with its list's tip; the in-game menu, the help and
# its next page, the menu's map button back to the map (which saves the progress: the lists
# of both rooms are read from it). Then each room again, with the tip of an item that has one:
# the hint spent once in the study (its star ring, one hint fewer), every listed item clicked
# at an opaque pixel of its picture that nothing drawn later covers (read from the room's
# objects.ini and the pictures' alpha), the key dragged onto the padlock, every message box
# read and closed; the study's room-clear box leads to the map; in the kitchen the day's
# search ends with the inspector's box and the bonus room follows: its round skipped through
# the skip dialog, the completion box, the continue button and the map of day two. Every step
# leaves a screenshot; the log holds no error line and the program no sanitizer report.
# usage: level_play.sh PROGRAM
set -u
prog=$1
name=level_play
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert identify perl od
screen=1024x768
game_gui "$prog"
content=$(dirname "$prog")/home/gameres
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen content

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
. "$e2e_dir/e2e_bonus.sh"
game_window
settle $win "0 0 ${screen/x/ }"
t0=$(date +%s)
step() { echo "$name: $(($(date +%s) - t0)) s: $*" >&2; }
# The help's left strip, where the in-game menu does not reach, and the menu's.
help_open() { [ "$(colour_share "$1" "184 300 140 300" 226 210 165)" -gt 40 ]; }
help_closed() { [ "$(colour_share "$1" "184 300 140 300" 226 210 165)" -lt 5 ]; }
menu_open() { [ "$(colour_share "$1" "358 180 14 360" 226 210 165)" -gt 40 ]; }
crop() { convert "$1" -crop "$(screen_crop "$2")" +repage "$3"; }
differ() { [ "$(compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1)" -gt "$3" ]; }
shot_as() { shot "$shots/$name-$1.png"; }

# usage: play ROOM -- every item of the room's plan ($TAG names the screenshots), until the
# room is clear or the day's search is done.
play() {
  local room=$1 kind item obj x y tx ty left clue msg0 msg1 n got
  left=$(grep -c '^ITEM' "$work/plan-$room.txt")
  while read -r kind item obj x y tx ty; do
    read -r _ _ clue msg0 msg1 n _ <<<"$(grep "^ITEM $item " "$work/plan-$room.txt")"
    if [ "$kind" = DRAG ]; then
      drag_to "$x" "$y" "$tx" "$ty"
      sleep 0.3
      shot_as "$TAG-drag-$item"
      click_at "$tx" "$ty"
    else
      click_at "$x" "$y"
    fi
    sleep 0.15
    got=$((${picked[$item]:-0} + 1))
    picked[$item]=$got
    # The first object of several, or the last: the item's messages.
    if [ $got -eq 1 ] && [ "$n" -gt 1 ] && [ "$msg1" != none ]; then read_box msgbox_text "$TAG-$item-first"; fi
    [ $got -lt "$n" ] && continue
    found=$((found + 1)) left=$((left - 1))
    [ "$clue" = 1 ] && cluesFound=$((cluesFound + 1))
    case $msg0 in
      none) ;;
      -) read_box msgbox_text "$TAG-$item" ;;
      \#*) read_box msgbox_clue_large "$TAG-$item" ;;
      *) read_box msgbox_clue "$TAG-$item" ;;
    esac
    if [ $cluesFound -eq $clues ] && [ $((found + slack)) -ge $total ]; then
      ended=1
      read_box msgbox_wexcombe "$TAG-day-done"
      return 0
    fi
    if [ $left -eq 0 ]; then
      read_box msgbox_roomclear "$TAG-clear"
      return 0
    fi
  done < <(grep -v '^ITEM' "$work/plan-$room.txt")
  fail "$TAG: the $room's plan ran out with $left items left"
}

day() {
local progress room total clues slack found=0 cluesFound=0 ended=0 hx hy hw hh
declare -A picked
start_with_profile "$agui" "Ada Finch" "$shots/$name-01" || return
step "title menu"
start_game "$agui"
read_box msgbox_text 02-greeting || return
wait_shot "$shots/$name-03-map.png" 50 map_shown || fail "03-map: the map stays dimmed after the greeting"
await_tip 25 "$shots/$name-03-tip-clock.png"
step "map"

# A first look at the study, and the in-game menu with the help.
enter_room study 04-study list || return
tap_widget "$agui" panel/btn_menu
wait_shot "$shots/$name-05-menu.png" 30 menu_open || fail "05-menu: no in-game menu"
tap_widget "$agui" ingame_menu/help
wait_shot "$shots/$name-06-help.png" 30 help_open || fail "06-help: no help"
crop "$shots/$name-06-help.png" "$(widget_rect "$agui" gamehelp/pages)" "$work/page-a.png"
# On the first day the help offers the search and the clue cards: page 0 leads to page 2.
tap_widget "$agui" gamehelp/buttons/to_cards
sleep 0.5
shot_as 07-help-next
crop "$shots/$name-07-help-next.png" "$(widget_rect "$agui" gamehelp/pages)" "$work/page-b.png"
differ "$work/page-a.png" "$work/page-b.png" 2000 || fail "07-help-next: the next page shows the same text"
tap_widget "$agui" gamehelp/ok
wait_shot "$shots/$name-08-help-closed.png" 30 help_closed || fail "08-help-closed: the help stays open"
menu_open "$shots/$name-08-help-closed.png" || fail "08-help-closed: the menu went with the help"
# The menu's map button: back to the map, which saves the progress with both rooms' lists.
tap_widget "$agui" ingame_menu/map
wait_shot "$shots/$name-11-map.png" 50 map_shown || { fail "11-map: the menu's map button did not lead to the map"; return; }
step "menu and help"
progress=$(find "$XDG_DATA_HOME" -type f -name '*.dat' ! -iname '*profiles*' | head -1)
[ -n "$progress" ] || { fail "11-map: no progress saved"; return; }
perl -e "$decode_progress" "$progress" study kitchen >"$work/lists.txt"
cp "$work/lists.txt" "$shots/$name-lists.txt"
for room in study kitchen; do
  perl -e "$plan_clicks" "$content" "$room" "$work/lists.txt" >"$work/plan-$room.txt" || { fail "no click plan for the $room"; return; }
  cp "$work/plan-$room.txt" "$shots/$name-plan-$room.txt"
done
# The day's totals: every listed item but the bonus counts, and the clues must all be found.
total=$(cat "$work/plan-study.txt" "$work/plan-kitchen.txt" | grep -c '^ITEM')
clues=$(cat "$work/plan-study.txt" "$work/plan-kitchen.txt" | awk '$1 == "ITEM" && $3 == 1' | wc -l)
slack=$(awk -F= '$1 == "RandomLeft" { print $2 + 0 }' "$content/levels/01.ini")

# An item's tip comes on the room's first visit long enough (the first look was not).
tip_item() { awk '$1 == "ITEM" && $7 == 1 { print "item"; exit }' "$work/plan-$1.txt"; }
TAG=12-study
enter_room study $TAG $(tip_item study) || return
# One hint: the star ring and one hint fewer in the button's window.
read -r hx hy hw hh <<<"$(widget_rect "$agui" panel/btn_hint)"
crop "$shots/$name-$TAG.png" "$((hx + hw - 44)) $hy 36 $hh" "$work/hints-before.png"
crop "$shots/$name-$TAG.png" "179 0 845 768" "$work/scene-before.png"
tap_widget "$agui" panel/btn_hint
sleep 0.5
shot_as "$TAG-hint"
crop "$shots/$name-$TAG-hint.png" "179 0 845 768" "$work/scene-hint.png"
# The ring of stars and the object's glow: the scene changes nowhere else.
differ "$work/scene-before.png" "$work/scene-hint.png" 400 || fail "$TAG-hint: no star ring in the room"
crop "$shots/$name-$TAG-hint.png" "$((hx + hw - 44)) $hy 36 $hh" "$work/hints-after.png"
differ "$work/hints-before.png" "$work/hints-after.png" 20 || fail "$TAG-hint: the hints left did not change"
play study
wait_shot "$shots/$name-13-map.png" 50 map_shown || fail "13-map: the cleared study did not lead to the map"
step "study"

TAG=14-kitchen
enter_room kitchen $TAG $(tip_item kitchen) || return
[ $ended -eq 1 ] || play kitchen
[ $ended -eq 1 ] || fail "$TAG: the day's search did not end"
step "kitchen"
# The bonus room: its intro, then the round, ended through the skip button and its dialog's
# "yes"; the completion box, the continue button, the level end and day two's map.
rm -f "$work/intro-before.png"
wait_shot "$shots/$name-15-bonus.png" 150 bonus_intro_over || { fail "15-bonus: no bonus room after the day's search"; return; }
click_widget "$agui" skip_bonus_round
wait_shot "$shots/$name-16-skip.png" 40 window_open "$agui" confirm_skip_dialog || { fail "16-skip: no skip dialog"; return; }
# "yes" completes the round: the completion box comes at once where the dialog was.
click_widget "$agui" confirm_skip_dialog/yes
continue_to_day_two 17 || return
[ $tips_seen -ge 1 ] || fail "no tip showed in the whole day"
step "day two"
  # The last step reached: a run cut short (or a failure that could not be written) fails.
  touch "$work/steps-done"
}
day
STEPS
)

# The progress file's room lists: for each ROOM, "ROOM ITEM VALID OBJECT:CONTAINER..." per
# item of its list. The bytes are scrambled with their position (byte i ^= (i mod 255) ^ 0xA7);
# an entity is its name, a 0 byte, its length in 4 bytes and its payload; a hidden-object
# room's payload starts with its counters (4 x 4 bytes), tip and pick index (2 x 4), three
# flags (3 x 1) and the item count (4), then per item its name, its object count, per object
# its name and container (strings end in a 0 byte) and the count still to find (4).
decode_progress='
  local $/; open(my $f, "<", shift @ARGV) or die; binmode $f; my @b = unpack("C*", <$f>);
  $b[$_] ^= ($_ % 255) ^ 0xA7 for 0 .. $#b; my $d = pack("C*", @b);
  my $str = sub { my $e = index($d, "\0", $_[0]); my $s = substr($d, $_[0], $e - $_[0]); $_[0] = $e + 1; $s };
  for my $room (@ARGV) {
    my $p = index($d, "r:$room\0"); next if $p < 0;
    $p += length("r:$room") + 1 + 4 + 16 + 8 + 3;
    my $n = unpack("V", substr($d, $p, 4)); $p += 4;
    for (1 .. $n) {
      my $item = $str->($p); my $m = unpack("V", substr($d, $p, 4)); $p += 4; my @o;
      for (1 .. $m) { my $o = $str->($p); my $c = $str->($p); push @o, "$o:$c" }
      my $valid = unpack("l<", substr($d, $p, 4)); $p += 4;
      print "$room $item $valid @o\n";
    }
  }'

# The clicks of a room, from its list (lists.txt), its items.ini, objects.ini and the
# pictures: "ITEM name clue msg0 msg1 objects hastip" per counted item (msg: the picture name, "-"
# for text, "none"), then per object to find, topmost first, "CLICK item object x y" or
# "DRAG item object x y tx ty" (screen points: the scene lies at x 179). A point is the
# pixel of the picture that is opaque around it, lies deepest inside and is covered by
# nothing drawn later that is still there (objects not yet clicked, the level's hidden
# objects excepted, shadows never hit).
plan_clicks='
  my ($content, $room, $lists) = @ARGV; my $dir = "$content/rooms/$room";
  sub ini { my %s; my $cur; open(my $f, "<", $_[0]) or die "$_[0]"; my @order;
    while (<$f>) { s/\r?\n$//; next if /^\s*(;|$)/;
      if (/^\[(.*)\]$/) { $cur = $1; push @order, $cur; $s{$cur} = {}; next }
      $s{$cur}{$1} = $2 if defined $cur && /^([^=]+?)\s*=\s*(.*)$/ }
    return (\%s, \@order) }
  my ($objs, $order) = ini("$dir/objects.ini"); my ($items) = ini("$dir/items.ini");
  my ($level) = ini("$content/levels/01.ini");
  my %hidden = map { $_ => 1 } split /\s*,\s*/, ($level->{"Room.$room"}{HiddenObjects} // "");
  my (@want, %target, %itemOf, %picked);
  open(my $l, "<", $lists) or die;
  while (<$l>) { my ($r, $item, $valid, @o) = split; next unless $r eq $room;
    my $it = $items->{$item} or die "no item $item"; next if $it->{Bonus};
    my @mine = @o[0 .. $valid - 1];
    printf "ITEM %s %d %s %s %d %d\n", $item, $it->{Clue} // 0, $it->{Message0} // "none", $it->{Message1} // "none",
      scalar @mine, $it->{HasTip} // 0;
    for (@mine) { my ($o, $c) = split /:/; push @want, $o; $itemOf{$o} = $item; $target{$o} = $c if $c ne "" && $c ne $o } }
  my %idx; $idx{$order->[$_]} = $_ for 0 .. $#$order;
  my %alpha;
  # The size from the PNG header (a container shows its first of "FramesCount" cells), the
  # alpha only for pictures that matter. Only still pictures cover others: what moves is
  # drawn beneath the items.
  my %box; my %still = map { $_ => 1 } qw(Image MarisseBody Container HeapContainer);
  sub box { my $o = shift; return $box{$o} if $box{$o};
    my $png = "$dir/images/" . $objs->{$o}{Image} . ".png";
    open(my $f, "<", $png) or die "$png"; binmode $f; read($f, my $head, 24);
    my ($w, $h) = unpack("NN", substr($head, 16, 8));
    return $box{$o} = { png => $png, w => int($w / ($objs->{$o}{FramesCount} || 1)), h => $h, pw => $w,
      x => $objs->{$o}{X}, y => $objs->{$o}{Y} } }
  sub overlap { my ($p, $q) = @_;
    $p->{x} < $q->{x} + $q->{w} && $q->{x} < $p->{x} + $p->{w} && $p->{y} < $q->{y} + $q->{h} && $q->{y} < $p->{y} + $p->{h} }
  sub alpha { my $o = shift; return $alpha{$o} if $alpha{$o}; my $p = box($o);
    my $raw = `convert "$p->{png}" -alpha extract -depth 8 gray:-`;
    return $alpha{$o} = { %$p, a => [unpack("C*", $raw)] } }
  sub at { my ($p, $x, $y) = @_; $x -= $p->{x}; $y -= $p->{y};
    return 0 if $x < 0 || $y < 0 || $x >= $p->{w} || $y >= $p->{h}; $p->{a}[$y * $p->{pw} + $x] }
  sub point { my $o = shift; my $p = alpha($o);
    my @cover = map { alpha($_) } grep { $idx{$_} > $idx{$o} && !$picked{$_} && !$hidden{$_} && !/^#/ && $still{$objs->{$_}{Class}} && overlap(box($o), box($_)) } @$order;
    my ($best, $bx, $by) = (-1);
    my ($cx, $cy) = ($p->{x} + $p->{w} / 2, $p->{y} + $p->{h} / 2);
    for my $y ($p->{y} .. $p->{y} + $p->{h} - 1) { for my $x ($p->{x} .. $p->{x} + $p->{w} - 1) {
      next if at($p, $x, $y) < 250; my $r = 0;
      RING: for my $k (1 .. 8) { for my $d ([$k, 0], [-$k, 0], [0, $k], [0, -$k], [$k, $k], [-$k, -$k], [$k, -$k], [-$k, $k]) {
          my ($qx, $qy) = ($x + $d->[0], $y + $d->[1]);
          last RING if at($p, $qx, $qy) < 250 || grep { at($_, $qx, $qy) >= 16 } @cover }
        $r = $k }
      next if grep { at($_, $x, $y) >= 16 } @cover;
      my $score = $r * 1000 - (($x - $cx) ** 2 + ($y - $cy) ** 2) ** 0.5;
      ($best, $bx, $by) = ($score, $x, $y) if $score > $best } }
    die "no free pixel of $o\n" if $best < 0;
    return ($bx + 179, $by) }
  for my $o (sort { $idx{$b} <=> $idx{$a} } @want) {
    my ($x, $y) = point($o);
    if (my $t = $target{$o}) { my ($tx, $ty) = point($t); print "DRAG $itemOf{$o} $o $x $y $tx $ty\n" }
    else { print "CLICK $itemOf{$o} $o $x $y\n" }
    $picked{$o} = 1 }'
export decode_progress plan_clicks

run_under_xvfb "$prog" "$steps"
no_error_lines
[ -f "$work/steps-done" ] || { echo "$name: the steps did not run to their end"; rc=1; }
check_log 'Created new profile "Ada Finch"' "orvex Engine stopped"
