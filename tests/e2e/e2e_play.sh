# Sourced by the robots that play a day's hidden-object rooms on the real content (after
# e2e_common.sh): where the day's lists stand in the progress file, and where to click each
# listed object (decode_progress, plan_clicks: perl programs, exported). The play itself runs
# inside the virtual screen: play_room, after e2e_screen.sh and e2e_bonus.sh.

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
# pictures, on day LEVEL (1 unless given): "ITEM name clue msg0 msg1 objects hastip" per
# counted item (msg: the picture name, "-" for text, "none"; objects: those still to find),
# then per object to find, topmost first, "CLICK item object x y", "DRAG item object x y tx
# ty" (screen points: the scene lies at x 179), "OPEN item object x y ox oy" (the object lies
# behind a moving one, clicked first at (ox, oy): a drawer that holds it, a panel over it) or
# "DANCE item object" (a dancing couple, found only while it dances). A point is the pixel of
# the picture that is opaque around it, lies deepest inside and is covered by nothing drawn
# later that is still there (objects not yet clicked, the level's hidden objects excepted,
# shadows never hit).
plan_clicks='
  my ($content, $room, $lists, $lev) = @ARGV; my $dir = "$content/rooms/$room";
  sub ini { my %s; my $cur; open(my $f, "<", $_[0]) or die "$_[0]"; my @order;
    while (<$f>) { s/\r?\n$//; next if /^\s*(;|$)/;
      if (/^\[(.*)\]$/) { $cur = $1; push @order, $cur; $s{$cur} = {}; next }
      $s{$cur}{$1} = $2 if defined $cur && /^([^=]+?)\s*=\s*(.*)$/ }
    return (\%s, \@order) }
  my ($objs, $order) = ini("$dir/objects.ini"); my ($items) = ini("$dir/items.ini");
  my ($level) = ini(sprintf("%s/levels/%02d.ini", $content, $lev || 1));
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
  # The size from the PNG header (a container shows its first of "FramesCount" cells, an
  # animation its first "FrameSize" frame), the alpha only for pictures that matter. Only
  # still pictures cover others: what moves is drawn beneath the items.
  my %box; my %still = map { $_ => 1 } qw(Image MarisseBody Container HeapContainer);
  sub box { my $o = shift; return $box{$o} if $box{$o};
    my $png = "$dir/images/" . $objs->{$o}{Image} . ".png";
    open(my $f, "<", $png) or die "$png"; binmode $f; read($f, my $head, 24);
    my ($w, $h) = unpack("NN", substr($head, 16, 8)); my $fw = int($w / ($objs->{$o}{FramesCount} || 1)); my $fh = $h;
    ($fw, $fh) = split / /, $objs->{$o}{FrameSize} if $objs->{$o}{FrameSize};
    return $box{$o} = { png => $png, w => $fw, h => $fh, pw => $w,
      x => $objs->{$o}{X}, y => $objs->{$o}{Y} } }
  sub overlap { my ($p, $q) = @_;
    $p->{x} < $q->{x} + $q->{w} && $q->{x} < $p->{x} + $p->{w} && $p->{y} < $q->{y} + $q->{h} && $q->{y} < $p->{y} + $p->{h} }
  sub alpha { my $o = shift; return $alpha{$o} if $alpha{$o}; my $p = box($o);
    my $raw = `convert "$p->{png}" -alpha extract -depth 8 gray:-`;
    return $alpha{$o} = { %$p, a => [unpack("C*", $raw)] } }
  sub at { my ($p, $x, $y) = @_; $x -= $p->{x}; $y -= $p->{y};
    return 0 if $x < 0 || $y < 0 || $x >= $p->{w} || $y >= $p->{h}; $p->{a}[$y * $p->{pw} + $x] }
  sub point { my $o = shift; my $p = alpha($o);
    my @cover = map { alpha($_) } grep { $idx{$_} > $idx{$o} && !$picked{$_} && !$hidden{$_} && !/^#/ && $still{$objs->{$_}{Class} // "Image"} && $objs->{$_}{Image} && overlap(box($o), box($_)) } @$order;
    # A thin picture (a frame of wire) may have no pixel opaque all round: its best is the
    # nearest the middle, so the first score of all counts.
    my ($best, $bx, $by);
    my ($cx, $cy) = ($p->{x} + $p->{w} / 2, $p->{y} + $p->{h} / 2);
    for my $y ($p->{y} .. $p->{y} + $p->{h} - 1) { for my $x ($p->{x} .. $p->{x} + $p->{w} - 1) {
      next if at($p, $x, $y) < 250; my $r = 0;
      RING: for my $k (1 .. 8) { for my $d ([$k, 0], [-$k, 0], [0, $k], [0, -$k], [$k, $k], [-$k, -$k], [$k, -$k], [-$k, $k]) {
          my ($qx, $qy) = ($x + $d->[0], $y + $d->[1]);
          last RING if at($p, $qx, $qy) < 250 || grep { at($_, $qx, $qy) >= 16 } @cover }
        $r = $k }
      next if grep { at($_, $x, $y) >= 16 } @cover;
      my $score = $r * 1000 - (($x - $cx) ** 2 + ($y - $cy) ** 2) ** 0.5;
      ($best, $bx, $by) = ($score, $x, $y) if !defined $best || $score > $best } }
    die "no free pixel of $o\n" unless defined $best;
    return ($bx + 179, $by) }
  # What must move first: the drawer that holds the object ("HiddenObj"), clicked a third down
  # its front; a panel drawn over it, clicked in its upper part.
  sub opener { my $o = shift;
    for my $m (@$order) { my $s = $objs->{$m}; next unless $s->{Image};
      my $holds = ($s->{HiddenObj} // "") eq $o;
      my $over = ($s->{Class} // "") eq "Panel" && $idx{$m} > $idx{$o} && overlap(box($o), box($m));
      next unless $holds || $over; my $b = box($m);
      return (179 + $b->{x} + int($b->{w} / 2), $b->{y} + int($b->{h} * ($holds ? 0.3 : 0.16))) }
    return }
  for my $o (sort { $idx{$b} <=> $idx{$a} } @want) {
    if (($objs->{$o}{Class} // "") eq "CoupleDancing") { print "DANCE $itemOf{$o} $o\n"; $picked{$o} = 1; next }
    my ($x, $y) = point($o);
    if (my $t = $target{$o}) { my ($tx, $ty) = point($t); print "DRAG $itemOf{$o} $o $x $y $tx $ty\n" }
    elsif (my @m = opener($o)) { print "OPEN $itemOf{$o} $o $x $y @m\n" }
    else { print "CLICK $itemOf{$o} $o $x $y\n" }
    $picked{$o} = 1 }'
export decode_progress plan_clicks

# usage: progress_file -- the progress save of the profile (the one .dat that is not the
# profiles list).
progress_file() { find "$XDG_DATA_HOME" -type f -name '*.dat' ! -iname '*profiles*' | head -1; }

# usage: room_obj ROOM OBJECT KEY -- a key's value in the object's section of the room's objects.ini.
room_obj() {
  awk -v s="[$2]" -v k="$3" '$0 == s { on = 1; next } /^\[/ { on = 0 } on && index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }' \
    "$content/rooms/$1/objects.ini"
}
# usage: steady_point ROOM PICTURE W H -- the point of a strip of W x H frames that is opaque in
# the most frames (the nearest the frame's middle of those), relative to a frame's corner.
steady_point() {
  local png=$content/rooms/$1/images/$2.png
  convert "$png" -alpha extract -depth 8 gray:- | od -An -v -tu1 -w1 |
    awk -v w="$3" -v h="$4" -v pw="$(identify -format %w "$png")" '
      $1 >= 200 { i = NR - 1; n[(i % pw) % w, int(i / pw)]++ }
      END { best = -1e9
        for (k in n) { split(k, p, SUBSEP); s = n[k] * 10000 - (p[1] - w / 2) ^ 2 - (p[2] - h / 2) ^ 2
          if (s > best) { best = s; bx = p[1]; by = p[2] } }
        print bx, by }'
}
# usage: catch_dancer ROOM OBJECT TAG -- the dancing couple clicked every 1.2 s where its frames
# cover most, until the list changes (3 minutes at most: it dances now and then).
catch_dancer() {
  local fw fh px py n x y
  read -r fw fh _ <<<"$(room_obj "$1" "$2" AnimParams)"
  read -r px py <<<"$(steady_point "$1" "$2" "$fw" "$fh")"
  x=$((179 + $(room_obj "$1" "$2" X) + px)) y=$(($(room_obj "$1" "$2" Y) + py))
  park_pointer
  # The strike of the item found before may still be drawing: it is not the couple's catch.
  list_still "$work/find-0.png"
  for n in $(seq 150); do
    click_at $x $y
    sleep 1.2
    shot "$work/find.png"
    find_looks "$work/find-0.png" $x $y 0
    find_looks "$work/find.png" $x $y 1
    differ_by "$work/find-list-0.png" "$work/find-list-1.png" 4 && return 0
    box_open "$agui" msgbox_text "$work/find.png" && return 0
    dismiss_tip "$work/find.png"
  done
  cp "$work/find.png" "$shots/$name-$3-stays.png"
  fail "$3: the $2 was not caught dancing"
  return 1
}

# usage: list_still FILE -- screenshots into FILE until the panel's list holds still between two
# of them half a second apart (5 s at most): the strike of the item found just before may still
# be drawing, and only the click that follows must change the list.
list_still() {
  local i
  shot "$1"
  look "$1" "$(widget_rect "$agui" panel/info_spy_room)" "$work/still-0.png"
  for i in $(seq 10); do
    sleep 0.5
    shot "$1"
    look "$1" "$(widget_rect "$agui" panel/info_spy_room)" "$work/still-1.png"
    differ_by "$work/still-0.png" "$work/still-1.png" 4 || return 0
    mv "$work/still-1.png" "$work/still-0.png"
  done
}

# usage: play_room ROOM PLAN -- every object of the room's click plan (plan_clicks) found, the
# messages its items bring read and closed ($TAG names the screenshots), until the room is
# clear or the day's search is done. The day's counts are the caller's: total, clues, slack,
# found, cluesFound, hidden (rooms still hidden: no end of the day before they are played);
# ended is set to 1 by the day's end box. A room resumed counts only what is still to find.
play_room() {
  local room=$1 plan=$2 kind item obj x y tx ty left clue msg0 msg1 n got
  declare -A picked
  left=$(awk '$1 == "ITEM" && $6 > 0' "$plan" | wc -l)
  while read -r kind item obj x y tx ty; do
    read -r _ _ clue msg0 msg1 n _ <<<"$(grep "^ITEM $item " "$plan")"
    case $kind in
      DRAG) find_item "$TAG-$item" "$x" "$y" "$tx" "$ty" || return ;;
      OPEN)
        # The drawer slides open, the panel aside: two seconds, then the object is clicked. A
        # drawer left open on an earlier day shows the object where the click falls: found.
        park_pointer
        list_still "$work/open-0.png"
        click_at "$tx" "$ty"
        sleep 2
        park_pointer
        sleep 0.5
        shot "$shots/$name-$TAG-$item-open.png"
        find_looks "$work/open-0.png" "$x" "$y" 0
        find_looks "$shots/$name-$TAG-$item-open.png" "$x" "$y" 1
        differ_by "$work/find-list-0.png" "$work/find-list-1.png" 4 || find_item "$TAG-$item" "$x" "$y" || return
        ;;
      DANCE) catch_dancer "$room" "$obj" "$TAG-$item" || return ;;
      *) find_item "$TAG-$item" "$x" "$y" || return ;;
    esac
    got=$((${picked[$item]:-0} + 1))
    picked[$item]=$got
    # The first object of several, or the last: the item's messages.
    if [ $got -eq 1 ] && [ "$n" -gt 1 ] && [ "$msg1" != none ]; then read_box msgbox_text "$TAG-$item-first" || return; fi
    [ $got -lt "$n" ] && continue
    found=$((found + 1)) left=$((left - 1))
    [ "$clue" = 1 ] && cluesFound=$((cluesFound + 1))
    case $msg0 in
      none) ;;
      -) read_box msgbox_text "$TAG-$item" || return ;;
      \#*) read_box msgbox_clue_large "$TAG-$item" || return ;;
      *) read_box msgbox_clue "$TAG-$item" || return ;;
    esac
    if [ "$hidden" = 0 ] && [ $cluesFound -eq $clues ] && [ $((found + slack)) -ge $total ]; then
      ended=1
      read_box msgbox_wexcombe "$TAG-day-done"
      return
    fi
    if [ $left -eq 0 ]; then
      read_box msgbox_roomclear "$TAG-clear"
      return
    fi
  done < <(grep -v '^ITEM' "$plan")
  fail "$TAG: the $room's plan ran out with $left items left"
  return 1
}

# The card room and the evidence room, as a player looks at them on the map.

# The card's paper (its front and its preview) in a rectangle, in percent.
front_share() { colour_share "$1" "$2" 230 212 172 45; }
# usage: card_band X Y -- a band across the upper part of a card of the back's size standing
# upright at (X, Y).
card_band() {
  local w h
  read -r w h <<<"$(identify -format "%w %h" "$content/images/cluecards/back.png" 2>/dev/null || echo "300 450")"
  echo $(($1 - w / 2 + 20)) $(($2 - h / 2 + 20)) $((w - 40)) 60
}
card_open() { [ "$(front_share "$2" "$1")" -gt 60 ]; }
# The card room: its baize along the top of the table.
card_room_shown() { [ "$(colour_share "$1" "179 0 845 30" 40 90 50 60)" -gt 50 ]; }
# usage: piece_image ROOM PIECE -- the picture of an evidence piece, from the GUI script.
piece_image() {
  awk -v room="$1" -v piece="$2" '$1 == "widget" && $2 == room { on = 1 } on && $1 == "evidence" { cur = $2 }
    on && cur == piece && $1 == "Image" { print $2; exit }' "$agui"
}
# usage: piece_rect ROOM PIECE -- the rectangle of an evidence piece on its page: its place from
# the GUI script, its size the half of its picture (normal and hover side by side).
piece_rect() {
  local x y w h
  read -r x y _ _ <<<"$(widget_rect "$agui" "evidence_room/$1/$2")"
  read -r w h <<<"$(identify -format "%w %h" "$content/images/evidences/$(piece_image "$1" "$2").png")"
  echo $x $y $((w / 2)) $h
}
# usage: piece_point ROOM PIECE -- the game's point to click the piece at: the pixel of its
# click mask (white inside) nearest its middle whose 7 x 7 neighbourhood is inside too.
piece_point() {
  local x y w h
  read -r x y w h <<<"$(piece_rect "$1" "$2")"
  convert "$content/images/evidences/regions/$(piece_image "$1" "$2").bmp" -depth 8 gray:- | perl -e '
    my ($x0, $y0, $w, $h) = @ARGV; local $/; my @m = unpack("C*", <STDIN>);
    my $in = sub { my ($x, $y) = @_; $x >= 0 && $y >= 0 && $x < $w && $y < $h && $m[$y * $w + $x] > 127 };
    my ($best, $bx, $by);
    for my $y (0 .. $h - 1) { X: for my $x (0 .. $w - 1) {
      for my $dy (-3 .. 3) { for my $dx (-3 .. 3) { next X unless $in->($x + $dx, $y + $dy) } }
      my $d = ($x - $w / 2) ** 2 + ($y - $h / 2) ** 2; ($best, $bx, $by) = ($d, $x, $y) if !defined $best || $d < $best } }
    defined $best or die "no inside point\n"; print $x0 + $bx, " ", $y0 + $by, "\n"' $x $y $w $h
}
# An evidence piece drawn on its page: the board hidden under a part of its rectangle (a bare
# board shows through the whole of it).
piece_shown() { [ "$(colour_share "$1" "$(piece_rect "$2" "$3")" 161 114 70 40)" -lt 95 ]; }
# The evidence room: the cork board beside the list. A box or the help over the board: paper in
# its middle (the help reaches up to the board's top too).
evidence_board_shown() { [ "$(colour_share "$1" "890 300 110 300" 161 114 70 40)" -gt 50 ]; }
paper_on_board() { [ "$(colour_share "$1" "560 360 60 30" 226 210 165 45)" -gt 60 ]; }
help_on_board() { [ "$(colour_share "$1" "560 100 60 20" 226 210 165 45)" -gt 60 ]; }
board_clear() { evidence_board_shown "$1" && ! paper_on_board "$1"; }
