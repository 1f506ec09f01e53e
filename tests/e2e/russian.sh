#!/usr/bin/env bash
# End-to-end start of the Russian install (home-ru beside the program's English home): every
# character of its texts is a glyph of each of the game's faces; the same first start is
# played on the English and on the Russian install (a new profile, Start, the greeting
# closed, the study opened), and the Russian title menu, its logo's lettering, the intro
# scene's first caption, the map's title, the study's ribbon on the map and the study's list
# differ from the English ones where their words are written. The Russian players are kept in
# "ru_profiles.dat", and its log has no "not found" line.
# usage: russian.sh PROGRAM
set -u
prog=$1
name=russian
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert compare perl
screen=1024x768
game_gui "$prog"
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen
russian=$(cd "$(dirname "$prog")" && pwd)/home-ru
[ -f "$russian/wyckholt.ini" ] || { echo "$name: no Russian install at $russian"; exit 1; }
grep -qx "lang=ru" "$russian/wyckholt.ini" || echo "the Russian install's wyckholt.ini does not say lang=ru" >>"$failures"

# The glyphs: each code point of the Russian locale files in every face the game draws with.
for font in menu30 heading28 text21 script36 credits19; do
  perl -CSD -ne 'BEGIN { open my $f, "<", shift or die; while (<$f>) { $have{hex $1} = 1 if /^([0-9A-F]+)=/ } }
    s/^\x{FEFF}//; next if /^\s*;/; next unless /"(.*)"/;
    for (split //, $1) { $miss{sprintf "U+%04X", ord} = 1 unless $have{ord $_} || $_ eq "\\" }
    END { print join(" ", sort keys %miss), "\n" if %miss }' \
    "$russian/gameres/fonts/$font.txt" "$russian"/gameres/loc/{main,levels,items_comments,credits}.txt \
    "$russian"/gameres/loc/room_*.txt >"$work/missing-$font"
  [ -s "$work/missing-$font" ] && echo "the face $font lacks $(cat "$work/missing-$font")" >>"$failures"
done

# One run: a new profile, the title menu's buttons, Start, the greeting, the study and its
# list; LANG names the crops.
steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
game_window
settle $win "0 0 ${screen/x/ }"
crop() { convert "$1" -crop "$(screen_crop "$2")" +repage "$3"; }
play() {
start_with_profile "$agui" "Ada Finch" "$shots/$name-$lang" || return
sleep 1
shot "$shots/$name-$lang-menu.png"
crop "$shots/$name-$lang-menu.png" "$(widget_rect "$agui" title_screen/btn_start)" "$work/$lang-start.png"
crop "$shots/$name-$lang-menu.png" "$(widget_rect "$agui" title_screen/btn_options)" "$work/$lang-options.png"
# The logo's lettering, under its signature.
crop "$shots/$name-$lang-menu.png" "35 110 556 84" "$work/$lang-logo.png"
# The intro's first page, faded in: its caption box in the top left corner.
click_widget "$agui" title_screen/btn_start
wait_shot "$shots/$name-$lang-intro.png" 300 scene_shows "$agui" skip || { fail "$lang: no intro scene after Start"; return; }
sleep 2
shot "$shots/$name-$lang-intro.png"
crop "$shots/$name-$lang-intro.png" "40 40 560 44" "$work/$lang-caption.png"
start_game "$agui" || { fail "$lang: Start did not lead to the map"; return; }
shot "$shots/$name-$lang-greeting.png"
if ! map_shown "$shots/$name-$lang-greeting.png"; then
  close_box msgbox_text || { fail "$lang: the greeting stays"; return; }
fi
wait_shot "$shots/$name-$lang-map.png" 150 map_shown || { fail "$lang: no map"; return; }
# The map's painted title and the study's ribbon (the map lies right of the 179 wide panel).
crop "$shots/$name-$lang-map.png" "219 30 560 96" "$work/$lang-maptitle.png"
crop "$shots/$name-$lang-map.png" "434 238 150 44" "$work/$lang-ribbon.png"
await_tip 80 "$shots/$name-$lang-tip-clock.png"
retry_click "click_room study" "$shots/$name-$lang-room.png" 150 scene_shown || { fail "$lang: the study did not open"; return; }
await_tip 80 "$shots/$name-$lang-tip-list.png"
sleep 1
shot "$shots/$name-$lang-room.png"
crop "$shots/$name-$lang-room.png" "$(widget_rect "$agui" panel/info_spy_room)" "$work/$lang-list.png"
}
play
STEPS
)

export lang=en
run_under_xvfb "$prog" "$steps"
[ $rc -eq 0 ] || echo "en: exit code $rc" >>"$failures"
fresh_home
export lang=ru WYCKHOLT_HOME=$russian
run_under_xvfb "$prog" "$steps"
unset WYCKHOLT_HOME

users="$XDG_DATA_HOME/Glimwick Games/Wyckholt"
[ -s "$users/ru_profiles.dat" ] || echo "ru: no players' file at $users/ru_profiles.dat" >>"$failures"
[ -e "$users/en_profiles.dat" ] && echo "ru: the players went to en_profiles.dat" >>"$failures"
# The words differ; the pictures around them are the same.
for part in start options logo caption list maptitle ribbon; do
  if [ -f "$work/en-$part.png" ] && [ -f "$work/ru-$part.png" ]; then
    [ "$(compare -metric AE -fuzz 12% "$work/en-$part.png" "$work/ru-$part.png" null: 2>&1 | cut -d' ' -f1)" -gt 100 ] || echo "ru: the $part shows the English words" >>"$failures"
  else
    echo "ru: no $part to compare" >>"$failures"
  fi
done
# (the screen's 16-bit full-screen mode is the video driver's, not the install's)
grep "not found" "$log" | grep -v "fullscreen mode not found" | sed 's/^/ru: a "not found" line: /' >>"$failures"
no_error_lines
check_log 'Created new profile "Ada Finch"' "orvex Engine stopped"
