# Sourced by the robots that play a bonus round (after e2e_common.sh; the solve_ functions run
# inside the virtual screen, after e2e_screen.sh and e2e_bonus.sh): one solver per round, each
# reading what it needs from the round's content ($content, the gameres folder, and the level
# file LEVEL that holds the round's [BonusRound] section) and from the screen. A solver plays
# the round through to its last move and returns once that move is made: the completion
# message that follows is the caller's to read. Its screenshots are "$shots/$name-TAG-...".

# usage: round_key LEVEL KEY -- the value of KEY in the level file's [BonusRound] section.
round_key() {
  awk -F= -v k="$2" '/^\[/ { on = $0 == "[BonusRound]"; next } on && $1 == k { sub(/^[^=]*=/, ""); sub(/\r$/, ""); print; exit }' "$1"
}

# usage: round_rest LX LY -- the pointer onto the game's point, where it rests between moves.
round_rest() { xdotool mousemove $(to_screen "$1" "$2"); }

# The torn letter (AssembleLetter).

# usage: letter_plan DIR -- the pieces of the torn letter in DIR, top-most first: "name pickx
# picky dropx dropy turns" per piece, in game points. A piece lies at its start "x,y,turns"
# of params.ini (quarter turns counter-clockwise about the picture's centre, integer halves);
# it is picked at the opaque pixel nearest its centre whose 9 x 9 neighbourhood is opaque
# too, and dropped where it has moved by its place (the letter's x, y plus its layout.txt
# offset) less its start; it is turned upright in the hand (4 - turns) quarter turns.
letter_plan() {
  perl -e '
  my ($dir) = @ARGV; my (%start, $lx, $ly, $sec);
  open(my $p, "<", "$dir/params.ini") or die; while (<$p>) { s/\r?\n$//;
    if (/^\[/) { $sec++; next } if ($sec == 1) { $lx = $1 if /^x=(\d+)/; $ly = $1 if /^y=(\d+)/ }
    elsif ($sec == 2 && /^([^=]+)=(-?[\d.]+),(-?[\d.]+),(\d+)/) { $start{$1} = [$2, $3, $4] } }
  open(my $l, "<", "$dir/layout.txt") or die; my @lines = grep { /\S/ } map { s/\r?\n$//r } <$l>;
  while (my ($name, $ox, $oy) = splice(@lines, 0, 3)) {
    my $s = $start{$name} or die "no start of $name\n"; my ($x, $y, $turns) = @$s;
    my $png = "$dir/$name.png"; my ($w, $h) = split / /, `identify -format "%w %h" "$png"`;
    my @a = unpack("C*", `convert "$png" -alpha extract -depth 8 gray:-`);
    my $opaque = sub { my ($u, $v) = @_; for my $j (-4 .. 4) { for my $i (-4 .. 4) {
          my ($q, $r) = ($u + $i, $v + $j); return 0 if $q < 0 || $r < 0 || $q >= $w || $r >= $h || $a[$r * $w + $q] <= 32 } }
        1 };
    my ($best, $bu, $bv) = (1e9);
    for my $v (0 .. $h - 1) { for my $u (0 .. $w - 1) { my $d = ($u - $w / 2) ** 2 + ($v - $h / 2) ** 2;
        ($best, $bu, $bv) = ($d, $u, $v) if $d < $best && $opaque->($u, $v) } }
    die "no opaque pixel of $name\n" if $best == 1e9;
    # The picture point turned as the piece lies: each counter-clockwise quarter turn takes
    # the offset (dx, dy) from the centre to (dy, -dx) on the screen (y grows downwards).
    my ($dx, $dy) = ($bu - int($w / 2), $bv - int($h / 2)); ($dx, $dy) = ($dy, -$dx) for 1 .. $turns;
    my ($px, $py) = (int($x) + int($w / 2) + $dx, int($y) + int($h / 2) + $dy);
    printf "%s %d %d %d %d %d\n", $name, $px, $py, $px + $lx + $ox - $x, $py + $ly + $oy - $y, (4 - $turns) % 4 }' "$1"
}

# usage: letter_carry PICK_X PICK_Y DROP_X DROP_Y TURNS HOW [TAG] -- a piece picked up at the
# game's point, carried to the drop point, turned TURNS quarter turns by right clicks ("right")
# or Space ("space"), put down with a click; TAG: a screenshot while it is in hand.
letter_carry() {
  local x y tx ty i
  read -r x y <<<"$(to_screen "$1" "$2")"
  read -r tx ty <<<"$(to_screen "$3" "$4")"
  click_at "$1" "$2"
  sleep 0.2
  for i in 1 2 3 4; do
    xdotool mousemove $((x + (tx - x) * i / 4)) $((y + (ty - y) * i / 4))
    sleep 0.06
  done
  sleep 0.15
  [ -n "${7:-}" ] && shot "$shots/$name-$7.png"
  for ((i = 0; i < $5; i++)); do
    if [ "$6" = right ]; then
      xdotool mousedown 3; sleep 0.15; xdotool mouseup 3
    else
      press_key space
    fi
    sleep 0.2
  done
  click_at "$3" "$4"
  sleep 0.2
}

# usage: solve_letter LEVEL TAG -- every piece carried, turned by right clicks and by Space in
# turn, and locked in its place. Screenshots TAG-in-hand (the first piece carried), TAG-half
# (five pieces down); the plan kept as TAG-plan.txt.
solve_letter() {
  local letter pieces=0 piece px py dx dy turns
  letter=$content/images/bonus/letter_assemble/$(round_key "$1" Letter)
  letter_plan "$letter" >"$work/letter-plan.txt" || { fail "$2: no plan for the letter"; return 1; }
  cp "$work/letter-plan.txt" "$shots/$name-$2-plan.txt"
  while read -r piece px py dx dy turns; do
    pieces=$((pieces + 1))
    letter_carry "$px" "$py" "$dx" "$dy" "$turns" "$([ $((pieces % 2)) -eq 0 ] && echo space || echo right)" \
      "$([ $pieces -eq 1 ] && echo "$2-in-hand")"
    [ $pieces -eq 5 ] && shot "$shots/$name-$2-half.png"
  done <"$work/letter-plan.txt"
  [ $pieces -gt 0 ] || { fail "$2: the letter has no pieces"; return 1; }
}

# The letter decoding (DecodeLetter).

# usage: decode_words DIR -- the words of the letter in DIR, in the order the game's scan finds
# them: "WORD index required x y w h sx sy", the rectangle in the letter's pixels, the start
# on the screen. A row of the "layout" picture is walked from the left; a pixel of alpha 128
# or more that lies in no word found starts one, measured along its row and its column; its
# green says blank (128 or more) or decoy. First "LETTER x y" from params.ini's first section.
decode_words() {
  perl -e '
  my ($dir) = @ARGV;
  my ($w, $h) = split / /, `identify -format "%w %h" "$dir/layout.png"`;
  my @p = unpack("C*", `convert "$dir/layout.png" -depth 8 rgba:-`);
  my $a = sub { $p[($_[1] * $w + $_[0]) * 4 + 3] >= 128 };
  my @words;
  for my $y (0 .. $h - 1) { for (my $x = 0; $x < $w; $x++) {
    next unless $a->($x, $y);
    my ($in) = grep { $x >= $_->[0] && $x < $_->[0] + $_->[2] && $y >= $_->[1] && $y < $_->[1] + $_->[3] } @words;
    if ($in) { $x += $in->[2]; next }
    my ($ww, $hh) = (1, 1); $ww++ while $x + $ww < $w && $a->($x + $ww, $y); $hh++ while $y + $hh < $h && $a->($x, $y + $hh);
    push @words, [$x, $y, $ww, $hh, $p[($y * $w + $x) * 4 + 1] >= 128 ? 1 : 0]; $x += $ww } }
  open(my $f, "<", "$dir/params.ini") or die "no params.ini"; my ($sec, @starts, $lx, $ly) = (0);
  while (<$f>) { s/\r?\n$//; next if /^\s*(;|$)/; if (/^\[/) { $sec++; next }
    my ($k, $v) = /^([^=]+?)\s*=\s*(.*)$/ or next;
    if ($sec == 1) { $lx = $v if $k eq "x"; $ly = $v if $k eq "y" } elsif ($sec == 2) { push @starts, [split /,/, $v] } }
  print "LETTER $lx $ly\n";
  for my $i (0 .. $#words) { my $s = $starts[$i] or die "word $i has no start";
    printf "WORD %d %d %d %d %d %d %d %d\n", $i, $words[$i][4], @{$words[$i]}[0 .. 3], @$s }' "$1"
}

# usage: decode_setup LEVEL -- the words of the level's letter into $work/words.txt (once), and
# LX LY (the letter's corner), blanks (the required words' indexes), nblanks, decoy (a decoy's).
decode_setup() {
  if [ ! -s "$work/words.txt" ]; then
    decode_words "$content/images/bonus/letter_decode/$(round_key "$1" Letter)" >"$work/words.txt" || return 1
  fi
  read -r _ LX LY < <(grep '^LETTER' "$work/words.txt")
  blanks=$(awk '$1 == "WORD" && $3 == 1 { printf "%s ", $2 }' "$work/words.txt")
  decoy=$(awk '$1 == "WORD" && $3 == 0 { print $2; exit }' "$work/words.txt")
  nblanks=$(wc -w <<<"$blanks")
}
# usage: decode_word I -- sets req wx wy ww wh sx sy: word I's kind, rectangle (letter) and
# start (screen).
decode_word() { read -r _ _ req wx wy ww wh sx sy < <(awk -v i="$1" '$1 == "WORD" && $2 == i' "$work/words.txt"); }
# usage: decode_ink FILE X Y W H -- pixels of the letter's ink (dark blue) in the game's rectangle.
decode_ink() { colour_count "$1" "$2 $3 $4 $5" 30 42 90 45; }
# The bench's foot, where no piece lies: the pointer rests there.
decode_rest="600 752"
# usage: decode_carry I TX TY [TAG] -- word I's piece picked up at its middle where it lies now
# (PX PY, its top-left corner) and put down with its top-left corner at the game's point (TX,
# TY): the carried piece moves as far as the mouse. Then the pointer rests: a piece still in
# the hand (its drop lost on a slow frame) would follow it. TAG: a screenshot of the piece in
# the hand.
decode_carry() {
  decode_word "$1"
  click_at $((PX + ww / 2)) $((PY + wh / 2))
  sleep 0.3
  [ -z "${4:-}" ] || shot "$shots/$name-$4.png"
  click_at $(($2 + ww / 2)) $(($3 + wh / 2))
  sleep 0.3
  round_rest $decode_rest
  sleep 0.3
}

# usage: solve_decode LEVEL TAG -- each word carried from its start into its blank, where its
# writing shows (TAG-word-I). A click lost on a slow frame is tried again: a piece left in the
# hand is put back by a click where the pointer rests.
solve_decode() {
  decode_setup "$1" || { fail "$2: the letter's words could not be read"; return 1; }
  local i n=0 try ok
  for i in $blanks; do
    n=$((n + 1)) ok=0
    for try in 1 2 3; do
      decode_word $i; PX=$sx PY=$sy
      decode_carry $i $((LX + wx)) $((LY + wy))
      shot "$shots/$name-$2-word-$i.png"
      # The last word's lock brings the completion message, which may hide the blank.
      if [ "$(decode_ink "$shots/$name-$2-word-$i.png" $((LX + wx)) $((LY + wy)) $ww $wh)" -gt 10 ] ||
        { [ $n -eq "$nblanks" ] && box_open "$agui" msgbox_completed "$shots/$name-$2-word-$i.png"; }; then
        ok=1
        break
      fi
      click_at $decode_rest
      sleep 0.5
    done
    [ $ok -eq 1 ] || { fail "$2-word-$i: word $i does not lock in its blank"; return 1; }
  done
}

# The radio (AssembleRadio).

# usage: radio_parts DIR -- the radio's parts in "layout.txt" order: "PART required ox oy ow oh
# hx hy hw hh px py", on the screen (the layout's x from the scene's left edge, 179): the
# outside picture's box ("#...o", a decoy "#..._o"), the in-hand picture's box ("#...h", its
# place) and the point to take it at: the opaque pixel of its mask ("#...m") nearest the
# mask's middle whose 7 x 7 neighbourhood is opaque and lies in no other mask.
radio_parts() {
  perl -e '
  my ($dir) = @ARGV; open(my $f, "<", "$dir/layout.txt") or die "no layout.txt";
  my @l = grep { length } map { s/\r?\n$//r } <$f>; my (%at, @names);
  for (my $i = 0; $i + 2 < @l; $i += 3) { push @names, $l[$i]; $at{$l[$i]} //= [179 + $l[$i + 1], $l[$i + 2]] }
  sub pic { my $n = shift; my $png = "$dir/$n.png"; -f $png or die "no picture $n";
    my ($w, $h) = split / /, `identify -format "%w %h" "$png"`;
    { x => $at{$n}[0], y => $at{$n}[1], w => $w, h => $h, a => [unpack("C*", `convert "$png" -alpha extract -depth 8 gray:-`)] } }
  sub alpha { my ($p, $x, $y) = @_; $x -= $p->{x}; $y -= $p->{y};
    return 0 if $x < 0 || $y < 0 || $x >= $p->{w} || $y >= $p->{h}; $p->{a}[$y * $p->{w} + $x] }
  my @parts = grep { /^#.*o$/ } @names; my %mask = map { $_ => pic(substr($_, 0, -1) . "m") } @parts;
  for my $o (@parts) { my $base = substr($o, 0, -1); my ($out, $hand, $m) = (pic($o), pic($base . "h"), $mask{$o});
    my ($best, $bx, $by); my ($cx, $cy) = ($m->{x} + $m->{w} / 2, $m->{y} + $m->{h} / 2);
    for my $y ($m->{y} .. $m->{y} + $m->{h} - 1) { X: for my $x ($m->{x} .. $m->{x} + $m->{w} - 1) {
      for my $dy (-3 .. 3) { for my $dx (-3 .. 3) { next X if alpha($m, $x + $dx, $y + $dy) < 200 } }
      for my $other (grep { $_ ne $o } @parts) { next X if alpha($mask{$other}, $x, $y) > 32 }
      my $d = ($x - $cx) ** 2 + ($y - $cy) ** 2; ($best, $bx, $by) = ($d, $x, $y) if !defined $best || $d < $best } }
    defined $best or die "no point to take $o at";
    print join(" ", "PART", $o =~ /_o$/ ? 0 : 1, @$out{qw(x y w h)}, @$hand{qw(x y w h)}, $bx, $by), "\n" }' "$1"
}

# usage: radio_setup -- the parts into $work/parts.txt (once).
radio_setup() { [ -s "$work/parts.txt" ] || radio_parts "$content/images/bonus/radio" >"$work/parts.txt"; }
# usage: radio_part N -- sets req ox oy ow oh hx hy hw hh px py: the Nth part (from 1).
radio_part() { read -r _ req ox oy ow oh hx hy hw hh px py < <(sed -n "${1}p" "$work/parts.txt"); }
# usage: radio_same A B RECT -- the game's rectangle RECT looks the same in screenshots A and B.
radio_same() {
  local crop
  crop=$(screen_crop "$3")
  [ "$(compare -metric AE -fuzz 6% "$1[$crop]" "$2[$crop]" null: 2>&1)" -lt 40 ]
}
# Above the set, where no part lies and no place is: the pointer rests there between moves.
radio_rest="600 40"
radio_at_rest() { round_rest $radio_rest; sleep 0.4; }
# usage: radio_move N DX DY -- part N taken and put down DX, DY off its place; the pointer rests.
radio_move() {
  radio_part "$1"
  click_at $px $py
  sleep 0.3
  click_at $((hx + hw / 2 + $2)) $((hy + hh / 2 + $3))
  sleep 0.3
  radio_at_rest
}

# usage: solve_radio LEVEL TAG [OFF] -- every required part into its place (the first OFF px
# off on both axes: it locks all the same), each seen gone from the bench and its place
# changed against a look at the start (TAG-start, TAG-part-N). A click lost on a slow frame is
# tried again: a part left in the hand is put back by the next click, where the pointer rests.
solve_radio() {
  radio_setup || { fail "$2: the radio's parts could not be read"; return 1; }
  local n try ok dx first=1 start=$shots/$name-$2-start.png
  radio_at_rest
  shot "$start"
  for n in $(awk '$2 == 1 { printf "%s ", NR }' "$work/parts.txt"); do
    ok=0 dx=0
    [ $first = 1 ] && dx=${3:-0}
    first=0
    for try in 1 2 3; do
      radio_move $n $dx $dx
      shot "$shots/$name-$2-part-$n.png"
      if ! radio_same "$start" "$shots/$name-$2-part-$n.png" "$hx $hy $hw $hh" &&
        ! radio_same "$start" "$shots/$name-$2-part-$n.png" "$ox $oy $ow $oh"; then
        ok=1
        break
      fi
      click_at $radio_rest
      sleep 0.5
    done
    [ $ok -eq 1 ] || { fail "$2-part-$n: part $n does not lock in its place"; return 1; }
  done
}

# The chocolate box (ChocolatesPuzzle): 6 x 4 cells of the candy sheet's size / (6, 5) from
# (274, 159); the knife's rest at (729, 655).

# usage: chocolates_setup -- the sheet's and the knife's sizes (SW SH CW CH KW KH), the sheet as
# raw RGBA, the knife's and the cells' points ($work/points.txt: "KNIFE X Y", where to take
# the knife: the opaque pixel of its first row nearest the row's middle whose 7 x 7
# neighbourhood is opaque; "CELL C X Y", the same nearest a sheet cell's middle, where to test
# it) and the classifier ($work/classify.pl, see chocolates_classify).
chocolates_setup() {
  local dir=$content/images/bonus/chocolates
  [ -f "$dir/candies.png" ] && [ -f "$dir/knife.png" ] || return 1
  read -r SW SH <<<"$(identify -format "%w %h" "$dir/candies.png")"
  read -r KW KH <<<"$(identify -format "%w %h" "$dir/knife.png")"
  CW=$((SW / 6)) CH=$((SH / 5)) KH=$((KH / 4))
  export SW SH CW CH KW KH
  [ -s "$work/points.txt" ] && return
  convert "$dir/candies.png" -depth 8 rgba:"$work/sheet.rgba"
  perl -e '
  my ($knife, $kw, $kh, $sheet, $sw, $cw, $ch) = @ARGV;
  sub alphas { my $f = shift; [unpack("C*", `convert "$f" -alpha extract -depth 8 gray:-`)] }
  sub pick { my ($a, $w, $x0, $y0, $x1, $y1) = @_; my ($best, $bx, $by); my ($cx, $cy) = (($x0 + $x1) / 2, ($y0 + $y1) / 2);
    for my $y ($y0 + 3 .. $y1 - 4) { X: for my $x ($x0 + 3 .. $x1 - 4) {
      for my $dy (-3 .. 3) { for my $dx (-3 .. 3) { next X if $a->[($y + $dy) * $w + $x + $dx] < 255 } }
      my $d = ($x - $cx) ** 2 + ($y - $cy) ** 2; ($best, $bx, $by) = ($d, $x, $y) if !defined $best || $d < $best } }
    defined $best or die "no opaque point"; ($bx, $by) }
  my $k = alphas($knife); printf "KNIFE %d %d\n", pick($k, $kw, 0, 0, $kw, $kh);
  my $s = alphas($sheet);
  for my $c (0 .. 23) { my ($x, $y) = ($c % 6 * $cw, int($c / 6) * $ch); printf "CELL %d %d %d\n", $c, pick($s, $sw, $x, $y, $x + $cw, $y + $ch) }' \
    "$dir/knife.png" "$KW" "$KH" "$dir/candies.png" "$SW" "$CW" "$CH" >"$work/points.txt" || return 1
  # usage: perl classify.pl BOX SHEET CW CH SW [CELL...] -- for each cell C of the box (the
  # screen's box as raw RGB), or the cells named: "C K DIST LIT CUP". K is the sheet's picture
  # it is most like, plain or brightened as a chosen one shines; DIST the likeness to it plain
  # (mean of the channels' differences, summed, over the picture's opaque pixels), LIT
  # brightened; CUP the same against the paper cup of the picture's column, where the cup
  # shows round the chocolate.
  cat >"$work/classify.pl" <<'PERL'
my ($boxf, $sheetf, $cw, $ch, $sw, @only) = @ARGV;
local $/;
open(my $g, "<", $boxf) or die; binmode $g; my @g = unpack("C*", <$g>);
open(my $s, "<", $sheetf) or die; binmode $s; my @s = unpack("C*", <$s>);
my $gw = 6 * $cw;
my (@solid, @rim);
for my $k (0 .. 23) {
  my ($sx, $sy) = ($k % 6 * $cw, int($k / 6) * $ch);
  for (my $y = 0; $y < $ch; $y += 2) { for (my $x = 0; $x < $cw; $x += 2) {
    my $a = $s[(($sy + $y) * $sw + $sx + $x) * 4 + 3], $cup = $s[((4 * $ch + $y) * $sw + $k % 6 * $cw + $x) * 4 + 3];
    push @{$solid[$k]}, [$x, $y] if $a == 255;
    push @{$rim[$k]}, [$x, $y] if $a == 0 && $cup == 255 } } }
sub dist { my ($ox, $oy, $k, $pts, $row, $gain) = @_; my ($sx, $sy) = ($k % 6 * $cw, ($row // int($k / 6)) * $ch); my $sum = 0;
  for my $p (@$pts) { my $i = (($oy + $p->[1]) * $gw + $ox + $p->[0]) * 3, my $j = (($sy + $p->[1]) * $sw + $sx + $p->[0]) * 4;
    for my $c (0 .. 2) { my $v = $s[$j + $c] * $gain; $v = 255 if $v > 255; $sum += abs($g[$i + $c] - $v) } }
  @$pts ? $sum / @$pts : 999 }
for my $c (@only ? @only : 0 .. 23) {
  my ($ox, $oy) = ($c % 6 * $cw, int($c / 6) * $ch);
  my ($best, $bk);
  for my $k (0 .. 23) { for my $gain (1, 1 + 0x60 / 255) { my $d = dist($ox, $oy, $k, $solid[$k], undef, $gain);
    ($best, $bk) = ($d, $k) if !defined $best || $d < $best } }
  printf "%d %d %.1f %.1f %.1f\n", $c, $bk, dist($ox, $oy, $bk, $solid[$bk], undef, 1),
    dist($ox, $oy, $bk, $solid[$bk], undef, 1 + 0x60 / 255),
    dist($ox, $oy, $bk, $rim[$bk], 4, 1) }
PERL
}
# Right of the box, on the table: the pointer rests there.
chocolates_rest() { echo $((274 + 6 * CW + 60)) 300; }
# usage: chocolates_classify FILE [CELL...] -- the box of the screenshot FILE, or the cells
# named, into $work/cells.txt (classify.pl).
chocolates_classify() {
  convert "$1" -crop "$(screen_crop "274 159 $((6 * CW)) $((4 * CH))")" +repage -resize "$((6 * CW))x$((4 * CH))!" -depth 8 rgb:"$work/box.rgb" &&
    perl "$work/classify.pl" "$work/box.rgb" "$work/sheet.rgba" $CW $CH $SW "${@:2}" >"$work/cells.txt"
}
chocolates_pic() { awk -v c="$1" '$1 == c { print $2 }' "$work/cells.txt"; }
# A cell shows its chocolate plainly (not shining) / shining as the chosen one / with its cup.
chocolates_plain() { awk -v c="$1" '$1 == c { exit !($3 < 12 && $3 < $4) }' "$work/cells.txt"; }
chocolates_shines() { awk -v c="$1" '$1 == c { exit !($4 < $3) }' "$work/cells.txt"; }
chocolates_cup() { awk -v c="$1" '$1 == c { exit !($5 < 30) }' "$work/cells.txt"; }
# usage: chocolates_swapped I J K FILE -- chocolate I at home, K (the one it left) in cell J.
chocolates_swapped() {
  chocolates_classify "$4" $1 $2 && [ "$(chocolates_pic $1)" = $1 ] && chocolates_plain $1 &&
    [ "$(chocolates_pic $2)" = $3 ] && chocolates_plain $2
}
# usage: knife_at RECT FILE -- polished steel shows in the game's rectangle RECT.
knife_at() { [ "$(colour_count "$2" "$1" 228 232 236 24)" -gt 20 ]; }
no_knife_at() { ! knife_at "$@"; }
chocolates_centre() { echo $((274 + $1 % 6 * CW + CW / 2)) $((159 + $1 / 6 * CH + CH / 2)); }
# usage: chocolates_tap C -- a click on cell C's middle; the pointer rests.
chocolates_tap() {
  click_at $(chocolates_centre $1)
  round_rest $(chocolates_rest)
}

# usage: chocolates_order TAG -- each chocolate home in turn (TAG-swap-I): its cell clicked,
# then the cell that holds it; it shows there, and the other cell the chocolate it gave. Which
# lies where is read from the screen once and checked in the two cells of each swap. A click
# lost on a slow frame shows: the cell still shining waits for the other's click again; with
# neither, both are made (unless the pair has swapped after all, on a slow machine). Returns
# once the box's message has come; sets swaps.
chocolates_order() {
  chocolates_setup || { fail "$1: no candy sheet or knife"; return 1; }
  local i j k c misplaced check pics=()
  round_rest $(chocolates_rest)
  sleep 0.5
  shot "$shots/$name-$1-box.png"
  chocolates_classify "$shots/$name-$1-box.png"
  for c in $(seq 0 23); do pics[$c]=$(chocolates_pic $c); done
  swaps=0
  for i in $(seq 0 23); do
    [ "${pics[$i]}" = $i ] && continue
    for c in $(seq 0 23); do [ "${pics[$c]}" = $i ] && j=$c; done
    k=${pics[$i]} misplaced=0
    for c in $(seq 0 23); do [ "${pics[$c]}" = $c ] || misplaced=$((misplaced + 1)); done
    # The last pair out of place goes home together, and the box's message follows.
    check="chocolates_swapped $i $j $k"
    [ $misplaced = 2 ] && check="box_open $agui msgbox_completed"
    click_at $(chocolates_centre $i)
    chocolates_tap $j
    # The swap takes 0.3 s.
    sleep 0.3
    if ! wait_shot "$shots/$name-$1-swap-$i.png" 50 $check; then
      chocolates_classify "$shots/$name-$1-swap-$i.png" $i $j
      if [ "$(chocolates_pic $i)" = $i ] && [ "$(chocolates_pic $j)" = $k ]; then
        :
      elif chocolates_shines $i; then
        chocolates_tap $j
      elif chocolates_shines $j; then
        chocolates_tap $i
      else
        chocolates_tap $i
        chocolates_tap $j
      fi
      wait_shot "$shots/$name-$1-swap-$i.png" 30 $check || { fail "$1-swap-$i: chocolate $i did not come home from cell $j"; return 1; }
    fi
    pics[$j]=$k pics[$i]=$i swaps=$((swaps + 1))
    [ $misplaced = 2 ] && return 0
  done
  fail "$1: the box came in order without its message"
  return 1
}

# usage: chocolates_take_knife TAG -- the knife taken from the table: off its rest, its steel by
# the pointer (TAG-knife-in-hand); twice at most.
chocolates_take_knife() {
  local kx ky try
  read -r _ kx ky < <(grep '^KNIFE' "$work/points.txt")
  for try in 1 2; do
    click_at $((729 + kx)) $((655 + ky))
    # Right of the box and above the knife's place, on the bare table.
    round_rest 900 560
    sleep 0.6
    shot "$shots/$name-$1-knife-in-hand.png"
    no_knife_at "729 655 $KW $KH" "$shots/$name-$1-knife-in-hand.png" &&
      knife_at "$((900 - 95)) $((560 - 31)) $KW $KH" "$shots/$name-$1-knife-in-hand.png" && return 0
  done
  fail "$1-knife-in-hand: the knife did not follow the pointer"
  return 1
}
# usage: chocolates_test CELL -- the knife in hand tests the chocolate of sheet cell CELL.
chocolates_test() {
  local tx ty
  read -r _ _ tx ty < <(awk -v c="$1" '$1 == "CELL" && $2 == c' "$work/points.txt")
  click_at $((tx + 362)) $((ty + 184))
}
# usage: chocolates_cut TAG -- the sealed chocolate (sheet cell (2, 2)) tested with the knife in
# hand until the completion message comes (TAG-good-test); twice at most.
chocolates_cut() {
  chocolates_test 14
  wait_shot "$shots/$name-$1-good-test.png" 50 box_open "$agui" msgbox_completed && return 0
  chocolates_test 14
  wait_shot "$shots/$name-$1-good-test.png" 50 box_open "$agui" msgbox_completed ||
    { fail "$1-good-test: the test of the sealed chocolate did not complete the round"; return 1; }
}

# usage: solve_chocolates LEVEL TAG -- the box put in order, its message read, the knife taken
# from the table and the sealed chocolate tested.
solve_chocolates() {
  chocolates_order "$2" || return 1
  read_box msgbox_completed "$2-ordered" nocard || return 1
  round_rest $(chocolates_rest)
  wait_shot "$shots/$name-$2-knife.png" 30 knife_at "729 655 $KW $KH" || { fail "$2-knife: no knife on the table"; return 1; }
  chocolates_take_knife "$2" && chocolates_cut "$2"
}

# The rings (CircularPuzzle): centred on (585, 428), "CirclesCount" rings from the disc of
# "Radius0" out by "RadiusDelta", pictures "01", "02"...

# usage: rings_setup LEVEL -- count r0 dr from the level's round, and $work/rings.pl: for each
# ring of the raw 1024 x 768 RGB screen picture RAW, "RING i angle ratio": its counter-clockwise
# turn from upright in degrees (the offset that best matches its picture's brightness round
# three circles inside it) and its brightness against the picture's (1 loose, 0.5 locked).
rings_setup() {
  count=$(round_key "$1" CirclesCount) r0=$(round_key "$1" Radius0) dr=$(round_key "$1" RadiusDelta)
  rings=$content/images/bonus/circular
  export count r0 dr rings
  [ -n "$count" ] && [ -n "$r0" ] && [ -n "$dr" ] || return 1
  cat >"$work/rings.pl" <<'PERL'
my ($raw) = @ARGV; my ($dir, $n, $r0, $dr) = @ENV{qw(rings count r0 dr)};
open(my $f, "<:raw", $raw) or die "no $raw"; local $/; my @s = unpack("C*", <$f>);
sub grey { my ($p, $w, $x, $y, $c) = @_; my $i = ($y * $w + $x) * $c; ($p->[$i] + $p->[$i + 1] + $p->[$i + 2]) / 3 }
for my $i (0 .. $n - 1) {
  my $out = $r0 + $i * $dr; my $in = $i ? $out - $dr : 0;
  my $png = sprintf("%s/%02d.png", $dir, $i + 1);
  my ($w) = split / /, `identify -format "%w %h" "$png"`;
  my @p = unpack("C*", `convert "$png" -depth 8 rgba:-`);
  my (@a, @b);
  for my $r ($in + ($out - $in) * 0.25, ($in + $out) / 2, $out - ($out - $in) * 0.25) {
    for my $j (0 .. 359) { my $t = $j * 3.14159265 / 180;
      push @a, grey(\@s, 1024, int(585 + $r * sin($t)), int(428 - $r * cos($t)), 3);
      push @b, grey(\@p, $w, int($w / 2 + $r * sin($t)), int($w / 2 - $r * cos($t)), 4) } }
  my ($ma, $mb) = (0, 0); $ma += $_ / @a for @a; $mb += $_ / @b for @b;
  $_ -= $ma for @a; $_ -= $mb for @b;
  my ($best, $bk) = (-1e30, 0);
  for my $k (0 .. 359) { my $sum = 0;
    for my $c (0 .. 2) { my $o = $c * 360; for my $j (0 .. 359) { $sum += $a[$o + $j] * $b[$o + ($j + $k) % 360] } }
    ($best, $bk) = ($sum, $k) if $sum > $best }
  printf "RING %d %d %.2f\n", $i, $bk, $ma / ($mb || 1) }
PERL
}
# usage: rings_measure TAG -- a screenshot TAG and the rings read from it into TAG.txt; sets
# angle[i] and ratio[i].
rings_measure() {
  shot "$shots/$name-$1.png"
  convert "$shots/$name-$1.png" -crop "$(screen_crop "0 0 1024 768")" +repage -resize '1024x768!' -depth 8 rgb:- >"$work/screen.rgb"
  perl "$work/rings.pl" "$work/screen.rgb" >"$shots/$name-$1.txt"
  local i a r
  while read -r _ i a r; do angle[i]=$a ratio[i]=$r; done <"$shots/$name-$1.txt"
}
# usage: off_upright DEG -- how far the angle lies from upright, 0 to 180.
off_upright() { awk -v a="$1" 'BEGIN { d = a % 360; if (d > 180) d = 360 - d; printf "%d\n", d + 0.5 }'; }
# usage: upright_by ANGLE -- the shorter turn back to upright.
upright_by() { awk -v a="$1" 'BEGIN { print (a > 180 ? 360 - a : -a) }'; }
# usage: rings_turn I BY -- ring I grabbed half way across its width below the centre and
# dragged round the centre by BY degrees (counter-clockwise positive) in steps, then let go.
rings_turn() {
  local rm=$((r0 + $1 * dr - dr / 2)) n k x y
  n=$(awk -v b="$2" 'BEGIN { s = int((b < 0 ? -b : b) / 12) + 2; print s }')
  read -r x y <<<"$(to_screen 585 $((428 + rm)))"
  xdotool mousemove $x $y
  sleep 0.2
  xdotool mousedown 1
  sleep 0.35
  for k in $(seq "$n"); do
    read -r x y <<<"$(to_screen $(awk -v r=$rm -v b="$2" -v k=$k -v n="$n" 'BEGIN {
      t = (270 + b * k / n) * 3.14159265 / 180; printf "%d %d", 585 + r * cos(t), 428 - r * sin(t) }'))"
    xdotool mousemove $x $y
    sleep 0.06
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.4
  round_rest 300 700
  sleep 0.4
}
# usage: rings_open FILE -- the opened compartment shows where the set was.
rings_open() {
  [ "$(compare -metric AE -fuzz 12% "$1[$(screen_crop "890 200 110 120")]" \
    "$rings/background_open.jpg[110x120+711+200]" null: 2>&1)" -lt 4000 ]
}

# usage: solve_circular LEVEL TAG -- the rings read from the screen (TAG-start), then each ring
# dragged to upright, from the outside in, until it reads upright and darkened (TAG-ring-I);
# the last ring's lock opens the set. A drag lost on a slow frame is tried again.
solve_circular() {
  rings_setup "$1" || { fail "$2: the level has no rings"; return 1; }
  local i try ok
  round_rest 300 700
  sleep 0.5
  rings_measure "$2-start"
  for i in $(seq $((count - 1)) -1 1); do
    ok=0
    for try in 1 2 3; do
      rings_turn $i "$(upright_by "${angle[i]}")"
      rings_measure "$2-ring-$i"
      if [ "$(off_upright "${angle[i]}")" -le 2 ] && awk -v r="${ratio[i]}" 'BEGIN { exit !(r < 0.7) }'; then
        ok=1
        break
      fi
      # The last ring's lock opens the set: no ring is there to read any more.
      if [ $i -eq 1 ] && rings_open "$shots/$name-$2-ring-$i.png"; then
        ok=1
        break
      fi
    done
    [ $ok -eq 1 ] || { fail "$2-ring-$i: ring $i does not lock upright (angle ${angle[i]}, brightness ${ratio[i]})"; return 1; }
  done
}

# The memory match (MemoryMatch): the level's "Image", 5 x 6 cells, the grid of 5 x 5 of them
# centred on (600, 384) with its middle empty.

# usage: memory_setup LEVEL -- SW TW TH MX MY (the sheet's width, a cell, the grid's corner),
# the sheet as raw RGBA and $work/memory.pl: for each cell C of the 5 x 5 grid (the screen's
# grid as raw RGB; all of them without a list), "C LABEL DIST EDGE". LABEL is the pair of the
# sheet face it is most like, "B" for the back; DIST that likeness (mean of the channels'
# differences, summed, over the middle of the tile); EDGE the same over a band just inside the
# card's rim, against that cell: large where the gold glow of a chosen tile lies. The middle
# cell gives "12 M R G B", its mean colour.
memory_setup() {
  local sheet SH
  sheet=$content/images/bonus/memory/$(round_key "$1" Image)
  [ -f "$sheet" ] || return 1
  read -r SW SH <<<"$(identify -format "%w %h" "$sheet")"
  TW=$((SW / 5)) TH=$((SH / 6))
  MX=$((600 - 5 * TW / 2)) MY=$((384 - 5 * TH / 2))
  export SW TW TH MX MY
  convert "$sheet" -depth 8 rgba:"$work/memory-sheet.rgba"
  cat >"$work/memory.pl" <<'PERL'
my ($gridf, $sheetf, $tw, $th, $sw, @cells) = @ARGV;
@cells = 0 .. 24 unless @cells;
local $/;
open(my $g, "<", $gridf) or die; binmode $g; my @g = unpack("C*", <$g>);
open(my $s, "<", $sheetf) or die; binmode $s; my @s = unpack("C*", <$s>);
my $gw = 5 * $tw;
sub diff { my ($gx, $gy, $sx, $sy) = @_; my $i = ($gy * $gw + $gx) * 3, my $j = ($sy * $sw + $sx) * 4;
  abs($g[$i] - $s[$j]) + abs($g[$i + 1] - $s[$j + 1]) + abs($g[$i + 2] - $s[$j + 2]) }
my @mid; for (my $y = int($th * 0.2); $y < $th * 0.8; $y += 3) { for (my $x = int($tw * 0.2); $x < $tw * 0.8; $x += 3) { push @mid, [$x, $y] } }
my @edge; for my $y (int($th * 0.3) .. int($th * 0.7)) { push @edge, map { [$_, $y] } 5 .. 8, $tw - 9 .. $tw - 6 }
for my $x (int($tw * 0.3) .. int($tw * 0.7)) { push @edge, map { [$x, $_] } 5 .. 8, $th - 9 .. $th - 6 }
for my $c (@cells) {
  my ($ox, $oy) = ($c % 5 * $tw, int($c / 5) * $th);
  if ($c == 12) { my @m = (0, 0, 0);
    for my $p (@mid) { my $i = (($oy + $p->[1]) * $gw + $ox + $p->[0]) * 3; $m[$_] += $g[$i + $_] for 0 .. 2 }
    printf "12 M %d %d %d\n", map { $_ / @mid } @m; next }
  my ($best, $bk);
  for my $k (0 .. 24) { my ($sx, $sy) = ($k % 5 * $tw, int($k / 5) * $th); my $sum = 0;
    $sum += diff($ox + $_->[0], $oy + $_->[1], $sx + $_->[0], $sy + $_->[1]) for @mid;
    ($best, $bk) = ($sum / @mid, $k) if !defined $best || $sum / @mid < $best }
  my ($sx, $sy) = ($bk % 5 * $tw, int($bk / 5) * $th); my $sum = 0;
  $sum += diff($ox + $_->[0], $oy + $_->[1], $sx + $_->[0], $sy + $_->[1]) for @edge;
  printf "%d %s %.1f %.1f\n", $c, $bk == 24 ? "B" : int($bk / 2), $best, $sum / @edge }
PERL
}
# On the baize left of the grid, where no tile lies: the pointer rests there.
memory_rest() { echo $(((179 + MX) / 2)) 384; }
# usage: memory_classify FILE [C...] -- the grid's cells C (all without a list) in the
# screenshot FILE into $work/tiles.txt (memory.pl).
memory_classify() {
  convert "$1" -crop "$(screen_crop "$MX $MY $((5 * TW)) $((5 * TH))")" +repage -resize "$((5 * TW))x$((5 * TH))!" -depth 8 rgb:"$work/grid.rgb" &&
    perl "$work/memory.pl" "$work/grid.rgb" "$work/memory-sheet.rgba" $TW $TH $SW "${@:2}" >"$work/tiles.txt"
}
memory_label() { awk -v c="$1" '$1 == c { print $2 }' "$work/tiles.txt"; }
# A tile shows the gold glow of a chosen one: its rim differs from the face's.
memory_glows() { awk -v c="$1" '$1 == c { exit !($4 > 50) }' "$work/tiles.txt"; }
# usage: memory_chosen C PAIR FILE -- tile C shows its face of PAIR, with the glow.
memory_chosen() { memory_classify "$3" $1 && [ "$(memory_label $1)" = "$2" ] && memory_glows $1; }
# usage: memory_turned A B FILE -- tiles A and B show the back, or the completion message
# already lies over the grid.
memory_turned() {
  { memory_classify "$3" $1 $2 && [ "$(memory_label $1)" = B ] && [ "$(memory_label $2)" = B ]; } ||
    box_open "$agui" msgbox_completed "$3"
}
# usage: memory_tap C -- a click on grid cell C's middle; the pointer rests.
memory_tap() {
  click_at $((MX + $1 % 5 * TW + TW / 2)) $((MY + $1 / 5 * TH + TH / 2))
  round_rest $(memory_rest)
}
# usage: memory_tap_until C TAG CHECK... -- tap C and wait for CHECK (screenshot TAG); a click
# lost on a slow frame is made once more.
memory_tap_until() {
  local c=$1 tag=$2
  shift 2
  memory_tap $c
  wait_shot "$shots/$name-$tag.png" 40 "$@" && return 0
  memory_tap $c
  wait_shot "$shots/$name-$tag.png" 40 "$@"
}

# usage: solve_memory LEVEL TAG -- the faces read from the screen (TAG-deal, its pairs in
# TAG-pairs.txt), then each pair's first tile clicked till it glows and its second till both
# show the back (TAG-pair-P).
solve_memory() {
  memory_setup "$1" || { fail "$2: no tile sheet"; return 1; }
  local p t1 t2
  round_rest $(memory_rest)
  sleep 0.3
  shot "$shots/$name-$2-deal.png"
  memory_classify "$shots/$name-$2-deal.png"
  # The pairs' cells: "PAIR C1 C2".
  awk '$1 != 12 && $2 != "B" { cells[$2] = cells[$2] " " $1 } END { for (k = 0; k < 12; k++) print k cells[k] }' \
    "$work/tiles.txt" >"$shots/$name-$2-pairs.txt"
  while read -r p t1 t2; do
    [ -n "${t2:-}" ] || { fail "$2: pair $p is not on two tiles"; return 1; }
    memory_tap_until $t1 "$2-pair-$p-first" memory_chosen $t1 $p || { fail "$2-pair-$p: tile $t1 does not glow when clicked"; return 1; }
    memory_tap_until $t2 "$2-pair-$p" memory_turned $t1 $t2 || { fail "$2-pair-$p: tiles $t1 and $t2 did not turn over"; return 1; }
  done <"$shots/$name-$2-pairs.txt"
}

# The safe (OpenSafe): the dial centred on (493, 296), the wheel windows centred on (385 + 18 i,
# 484), one cell of the "digits" strip (26 letters, plain and lit) in size; the case at (298,
# 549). The screen is the game's 1024 x 768 picture at the origin.

# usage: safe_setup -- safe (the round's folder), cw ch (a cell of the strip), tw th (the thumb).
safe_setup() {
  safe=$content/images/bonus/safe
  [ -f "$safe/digits.png" ] && [ -f "$safe/thumb.png" ] || return 1
  read -r cw ch <<<"$(identify -format "%w %h" "$safe/digits.png")"
  cw=$((cw / 26)) ch=$((ch / 2))
  read -r tw th <<<"$(identify -format "%w %h" "$safe/thumb.png")"
}
# usage: safe_code LEVEL -- the combination, its letters (0 for A) apart by spaces.
safe_code() { round_key "$1" Code | tr -s ', \t' ' '; }
# usage: differs FILE X Y W H PICTURE PX PY -- the pixels of the screenshot's rectangle that
# differ from the picture's rectangle of the same size at (PX, PY).
differs() { compare -metric AE -fuzz 12% "$1[${4}x${5}+${2}+${3}]" "$6[${4}x${5}+${7}+${8}]" null: 2>&1 | awk '{ printf "%d", $1 }'; }
# usage: like FILE X Y W H PICTURE PX PY [PERCENT] -- under PERCENT (10) of them differ.
like() { [ "$(differs "$@")" -lt $(($4 * $5 * ${9:-10} / 100)) ]; }
# usage: wheel_is FILE I K ROW -- wheel I's window shows cell K of the strip's row ROW.
wheel_is() { like "$1" $((385 - cw / 2 + 18 * $2)) $((484 - ch / 2)) $cw $ch "$safe/digits.png" $(($3 * cw)) $(($4 * ch)); }
wheel_is_in() { wheel_is "$4" "$1" "$2" "$3"; }
# usage: safe_is FILE PICTURE -- the scene shows the open safe's PICTURE in the case's area.
safe_is() { like "$1" 298 549 406 150 "$safe/$2" 119 549; }
safe_is_in() { safe_is "$2" "$1"; }
# The dial's angle in degrees, counter-clockwise: where the last letter set left it.
dial=0
# usage: drag_dial K -- the dial grabbed on its rim and turned, the button held, the shorter
# way round to letter K (in steps of 12 degrees at most), then let go.
drag_dial() {
  local points x y
  points=$(awk -v from="$dial" -v k="$1" 'BEGIN {
    to = ((26 - k) % 26) * 360 / 26; turn = to - from
    while (turn > 180) turn -= 360; while (turn <= -180) turn += 360
    grab = 20; n = int((turn < 0 ? -turn : turn) / 12) + 1
    for (i = 0; i <= n; i++) { t = (grab + turn * i / n) * 3.14159265 / 180
      printf "%d %d\n", 493 + 95 * cos(t) + 0.5, 296 - 95 * sin(t) + 0.5 } }')
  read -r x y <<<"$(head -1 <<<"$points")"
  xdotool mousemove $x $y
  sleep 0.2
  xdotool mousedown 1
  sleep 0.3
  while read -r x y; do
    xdotool mousemove $x $y
    sleep 0.06
  done < <(tail -n +2 <<<"$points")
  sleep 0.3
  xdotool mouseup 1
  sleep 0.2
  # The pointer off the dial and the wheels, where nothing takes a click.
  xdotool mousemove 880 150
}
# usage: set_wheel I K ROW TAG -- wheel I set to letter K by a drag of the dial; it must land
# showing row ROW (6 s at most). A drag whose press fell in a dropped frame leaves the wheel as
# it was: tried once more.
set_wheel() {
  local try
  for try in 1 2; do
    drag_dial "$2"
    if wait_shot "$shots/$name-$4.png" 60 wheel_is_in "$1" "$2" "$3"; then
      dial=$(awk -v k="$2" 'BEGIN { printf "%.4f", ((26 - k) % 26) * 360 / 26 }')
      return 0
    fi
  done
  fail "$4: wheel $1 does not show letter $2 (row $3) after the drag"
  return 1
}

# usage: solve_safe LEVEL TAG -- every wheel but the last set to its letter of the level's
# "Code" (each lights up: TAG-wheel-I), the last one set till the door opens on the closed case
# (TAG-open), and the case clicked.
solve_safe() {
  safe_setup || { fail "$2: no safe pictures"; return 1; }
  local letters n i try
  read -r -a letters <<<"$(safe_code "$1")"
  n=${#letters[@]}
  [ "$n" -ge 1 ] || { fail "$2: the round has no Code"; return 1; }
  for i in $(seq 0 $((n - 2))); do
    set_wheel $i ${letters[$i]} 1 "$2-wheel-$i" || return 1
    sleep 0.3
    shot "$shots/$name-$2-wheel-$i.png"
  done
  # The last wheel lands right and the door opens at once (a drag lost in a dropped frame is
  # tried once more).
  for try in 1 2; do
    drag_dial ${letters[$((n - 1))]}
    if wait_shot "$shots/$name-$2-open.png" 60 safe_is_in pistol_case_closed.jpg; then
      click_at 501 626
      return 0
    fi
  done
  fail "$2-open: the safe does not open when the last wheel is set"
  return 1
}

# The trick watch (OpenTrickWatch): centre (601, 428), the chips 265 px out at the hour marks,
# the winder above the clock. The screen is the game's 1024 x 768 picture at the origin.

# usage: hour_hand FILE -- the hour mark the hour hand points at: the blued steel on the
# circle 75 px round the centre, less the minute hand's at twelve (where it rests between
# drags), unless nothing else is blue there.
hour_hand() {
  convert "$1" -depth 8 ppm:- | perl -e '
    local $/; my $d = <STDIN>; $d =~ s/^P6\s+(\d+)\s+(\d+)\s+\d+\s//s or die; my $w = $1; my (@all, @off);
    for my $deg (0 .. 359) { my $a = $deg * 3.14159265 / 180;
      my ($x, $y) = (int(601 + 75 * cos($a) + 0.5), int(428 - 75 * sin($a) + 0.5));
      my ($r, $g, $b) = unpack("C3", substr($d, ($y * $w + $x) * 3, 3));
      next unless $b - $r > 40 && $b > 60; push @all, $deg; push @off, $deg if abs($deg - 90) > 6 }
    my @use = @off ? @off : @all; @use or exit 1;
    # The hand is a short arc; the mean of its sines and cosines finds its middle across 0.
    my ($sx, $sy) = (0, 0); for (@use) { $sx += cos($_ * 3.14159265 / 180); $sy += sin($_ * 3.14159265 / 180) }
    my $deg = atan2($sy, $sx) * 180 / 3.14159265; my $h = (int((90 - $deg) / 30 + 12.5) % 12) || 12; print "$h\n"'
}
# usage: winder_top FILE -- the first row of gold in the column through the winder's middle.
winder_top() {
  convert "$1" -crop 1x200+601+0 -depth 8 txt:- |
    awk -F'[(),:]' 'NR > 1 { y = $2; r = $4; g = $5; b = $6; if (r > 150 && g > 100 && r - b > 60) { print y; exit } }'
}
# usage: minute_at_twelve FILE -- the minute hand's blued steel shows straight up, 150 px out.
minute_at_twelve() { [ "$(colour_count "$1" "597 274 9 9" 40 70 170 70)" -gt 4 ]; }
# usage: dial_shown FILE -- the closed watch: its enamel between the centre and XII.
dial_shown() { [ "$(colour_share "$1" "560 370 30 30" 248 242 226 30)" -gt 40 ]; }

# usage: learn_series TAG -- watches the chips for two whole shows (21 s): a screenshot as often
# as the machine allows, the colour at the middle of each chip's place in each. A chip is lit
# where that colour is far from the one its place shows most of the time (its setting, or the
# winder's crown at twelve). One show: from a pause (no chip lit for 1.5 s) to the next, the
# chips in the order they light up. Sets series (the hours in order); screenshots
# TAG-flash-HOUR of each chip's first sight, the flashes in TAG-flashes.txt.
learn_series() {
  local i=0 end=$(($(date +%s) + 21)) f
  rm -f "$work"/s-*.ppm "$work/samples.txt" "$work/flashes.txt"
  while [ "$(date +%s)" -lt $end ]; do
    i=$((i + 1))
    import -window root -depth 8 "$work/s-$(printf %04d $i).ppm"
    echo "$(printf %04d $i) $(date +%s%N)" >>"$work/samples.txt"
  done
  series=$(perl -e '
    my ($dir) = @ARGV; my (@t, @px);
    open(my $f, "<", "$dir/samples.txt") or die; while (<$f>) { my ($n, $ns) = split;
      open(my $p, "<", "$dir/s-$n.ppm") or next; binmode $p; local $/; my $d = <$p>;
      $d =~ s/^P6\s+(\d+)\s+(\d+)\s+\d+\s//s or next; my $w = $1; my @c;
      for my $h (1 .. 12) { my $a = 3.14159265 / 3 - ($h - 1) * 3.14159265 / 6;
        my ($x, $y) = (int(601 + 265 * cos($a) + 0.5), int(428 - 265 * sin($a) + 0.5));
        push @c, [unpack("C3", substr($d, ($y * $w + $x) * 3, 3))] }
      push @t, [$n, $ns / 1e9]; push @px, \@c }
    @t or exit 1;
    # The own colour of each place: the median of each channel over the samples.
    my @base; for my $h (0 .. 11) { for my $k (0 .. 2) {
      my @v = sort { $a <=> $b } map { $_->[$h][$k] } @px; $base[$h][$k] = $v[int(@v / 2)] } }
    my (@lit, @shows, $cur, $quiet);
    for my $i (0 .. $#t) { my @on;
      for my $h (0 .. 11) { my $d = 0; $d += ($px[$i][$h][$_] - $base[$h][$_]) ** 2 for 0 .. 2; push @on, $h + 1 if $d > 90 ** 2 }
      if (!@on) { $quiet //= $t[$i][1]; if (defined $cur && @$cur && $t[$i][1] - $quiet >= 1.5) { push @shows, $cur; $cur = [] } next }
      $cur = [] if !defined $cur && defined $quiet && $t[$i][1] - $quiet >= 1.5; undef $quiet;
      next unless defined $cur;
      for my $h (@on) { next if grep { $_->[0] == $h } @$cur; push @$cur, [$h, $t[$i][0]] } }
    @shows or exit 1;
    open(my $o, ">", "$dir/flashes.txt"); print $o join(" ", map { "$_->[0]:$_->[1]" } @{$shows[0]}), "\n";
    print join(" ", map { $_->[0] } @{$shows[0]}), "\n"' "$work") || return 1
  for f in $(cat "$work/flashes.txt"); do convert "$work/s-${f#*:}.ppm" "$shots/$name-$1-flash-${f%%:*}.png"; done
  cp "$work/flashes.txt" "$shots/$name-$1-flashes.txt"
  rm -f "$work"/s-*.ppm
  [ -n "$series" ]
}

# usage: turn_minute TURNS -- the minute hand taken at twelve and dragged TURNS whole turns
# round the centre (clockwise when positive), 150 px out in 15-degree steps, and let go at
# twelve; the pointer then rests off the hand.
turn_minute() {
  local k n=$((${1#-} * 24)) sign=1 x y
  [ "$1" -lt 0 ] && sign=-1
  xdotool mousemove 601 283
  sleep 0.2
  xdotool mousemove 601 278
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  for k in $(seq 1 $n); do
    read -r x y < <(awk -v k=$k -v s=$sign 'BEGIN { a = (90 - s * 15 * k) * 3.14159265 / 180; printf "%d %d\n", 601 + 150 * cos(a) + 0.5, 428 - 150 * sin(a) + 0.5 }')
    xdotool mousemove $x $y
    sleep 0.04
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.3
  xdotool mousemove 900 700
  sleep 0.3
}

# usage: solve_trick_watch LEVEL TAG -- the series learnt from the chips' flashes, then for each
# time of it the minute hand turned whole turns from the hour the hand shows, the short way
# round (away and back when it shows it already), until the hour hand points at it, the minute
# hand stands at twelve and the winder has risen 10 px (TAG-set-N); the last time opens the
# watch. A drag lost on a slow frame is tried again from what the hands read.
solve_trick_watch() {
  local n=0 hour target turns try ok now why top prev_top total
  xdotool mousemove 900 700
  sleep 0.5
  shot "$work/watch-start.png"
  top=$(winder_top "$work/watch-start.png")
  [ -n "$top" ] || { fail "$2: no winder above the watch"; return 1; }
  learn_series "$2" || { fail "$2-flash: no whole show of the chips seen between two pauses"; return 1; }
  total=$(wc -w <<<"$series")
  [ "$total" -ge 1 ] || { fail "$2-flash: no chip in the show"; return 1; }
  for target in $series; do
    n=$((n + 1)) ok=0
    prev_top=$top
    for try in 1 2 3; do
      shot "$work/before.png"
      hour=$(hour_hand "$work/before.png") || { fail "$2-set-$n: the hour hand is not found"; return 1; }
      turns=$(((target - hour + 12) % 12))
      [ $turns -gt 6 ] && turns=$((turns - 12))
      if [ $turns -eq 0 ]; then turn_minute 1; turn_minute -1; else turn_minute $turns; fi
      shot "$shots/$name-$2-set-$n.png"
      # The last time opens the watch: its completion box may come at once.
      if [ $n -eq "$total" ] && ! dial_shown "$shots/$name-$2-set-$n.png"; then
        ok=1
        break
      fi
      now=$(winder_top "$shots/$name-$2-set-$n.png")
      if [ "$(hour_hand "$shots/$name-$2-set-$n.png")" != "$target" ]; then
        why="the hour hand does not point at $target"
      elif ! minute_at_twelve "$shots/$name-$2-set-$n.png"; then
        why="the minute hand was not let go at twelve"
      elif [ -n "$now" ] && [ $((prev_top - now)) -ge 8 ] && [ $((prev_top - now)) -le 12 ]; then
        top=$now ok=1
        break
      else
        why="the winder did not rise 10 px ($prev_top to ${now:-none})"
      fi
    done
    [ $ok -eq 1 ] || { fail "$2-set-$n: $why"; return 1; }
  done
}

# usage: solve_round LEVEL TAG -- the solver of the level's round, by its "Class".
solve_round() {
  case $(round_key "$1" Class) in
    AssembleLetter) solve_letter "$@" ;;
    DecodeLetter) solve_decode "$@" ;;
    AssembleRadio) solve_radio "$@" ;;
    ChocolatesPuzzle) solve_chocolates "$@" ;;
    CircularPuzzle) solve_circular "$@" ;;
    MemoryMatch) solve_memory "$@" ;;
    OpenSafe) solve_safe "$@" ;;
    OpenTrickWatch) solve_trick_watch "$@" ;;
    *) fail "$2: no solver for the round \"$(round_key "$1" Class)\""; return 1 ;;
  esac
}
