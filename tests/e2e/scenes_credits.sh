#!/usr/bin/env bash
# End-to-end story scene and credits. On a copy of the demo content whose credits hold two
# screens with a short pause: the credits from the title menu spell the first screen, then
# the second, then the first again; their back button returns to the menu. Start opens day
# one with its intro scene: the pages are leafed forward and back (the skip button gone on
# the last), the story music heard meanwhile in the sound the disk audio driver writes; the
# skip button ends it, the greeting follows and the day's music is heard again. Every step
# leaves a screenshot; the log holds no error line and the program no sanitizer report.
# usage: scenes_credits.sh PROGRAM
set -u
prog=$1
name=scenes_credits
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert compare od
screen=1024x768
game_gui "$prog"
cp -r "$(dirname "$prog")/home" "$work/content"
# The first screen and the last ("Thank you") only, each shown for 1.5 s.
ini="$work/content/gameres/credits.ini"
awk '/^\[Screen\]/ { n++ } n <= 1 || n == 11 { print }' "$ini" | sed 's/^PauseTime=.*/PauseTime=1.5/' >"$ini.new"
mv "$ini.new" "$ini"
[ "$(grep -c '^\[Screen\]' "$ini")" = 2 ] || { echo "$name: the credits copy has not two screens"; exit 1; }
export WYCKHOLT_HOME=$work/content
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
game_window
settle $win "0 0 ${screen/x/ }"
alike() { [ "$(compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1)" -lt "$3" ]; }
# The tiles' pixels in a band of the screen: bright and warm where the baize is dark green,
# whatever the light adds. The title's row, and the row of the first screen's last line,
# which the second screen leaves empty.
title_row="400 112 224 32"
last_row="330 402 364 28"
tiles_in() {
  convert "$2" -crop "$(screen_crop "$1")" -depth 8 rgb:- | od -An -v -tu1 -w3 |
    awk '$1 > 150 && $2 > 110 { n++ } END { print n + 0 }'
}
first_screen() { [ "$(tiles_in "$last_row" "$1")" -gt 1500 ] && [ "$(tiles_in "$title_row" "$1")" -gt 1500 ]; }
second_screen() { [ "$(tiles_in "$last_row" "$1")" -lt 100 ] && [ "$(tiles_in "$title_row" "$1")" -gt 1500 ]; }
loudness() { mean_loudness "$SDL_DISKAUDIOFILE" $(audio_window "$SDL_DISKAUDIOFILE" "$1"); }

play() {
  start_with_profile "$agui" "Nell Harrow" "$shots/$name-01" || return
  step "title menu"

  click_widget "$agui" title_screen/btn_credits
  wait_shot "$shots/$name-02-credits-1.png" 200 first_screen || { fail "02-credits-1: the first screen is not spelled"; return; }
  step "credits: first screen"
  wait_shot "$shots/$name-03-credits-2.png" 300 second_screen || { fail "03-credits-2: the second screen does not follow"; return; }
  step "credits: second screen"
  wait_shot "$shots/$name-04-credits-1-again.png" 300 first_screen || { fail "04-credits-1-again: the credits do not loop"; return; }
  step "credits: first screen again"
  click_widget "$agui" credits_back
  wait_shot "$shots/$name-05-menu.png" 100 title_menu_shown "$agui" || { fail "05-menu: the back button did not return to the menu"; return; }

  click_widget "$agui" title_screen/btn_start
  # The day loads first: slow on a loaded machine.
  skip_shown() { scene_shows "$agui" skip "$1"; }
  wait_shot "$shots/$name-06-intro-1.png" 300 skip_shown || { fail "06-intro-1: no intro scene after Start"; return; }
  step "intro scene"
  # The page fades in; the buttons answer at full strength.
  sleep 1
  shot "$shots/$name-06-intro-1.png"
  scene_shows "$agui" next "$shots/$name-06-intro-1.png" || fail "06-intro-1: no next button"
  scene_shows "$agui" prev "$shots/$name-06-intro-1.png" && fail "06-intro-1: a back button on the first page"
  story=$(loudness 1.5)
  local page
  for page in 2 3; do
    click_widget "$agui" story_scene/next
    sleep 1.5
    shot "$shots/$name-07-intro-$page.png"
    alike "$shots/$name-07-intro-$page.png" "$shots/$name-06-intro-1.png" 100000 && fail "07-intro-$page: the page did not turn"
  done
  scene_shows "$agui" skip "$shots/$name-07-intro-3.png" && fail "07-intro-3: skip shows on the last page"
  scene_shows "$agui" finish "$shots/$name-07-intro-3.png" || fail "07-intro-3: no finish button on the last page"
  click_widget "$agui" story_scene/prev
  sleep 1.5
  shot "$shots/$name-08-intro-2-back.png"
  alike "$shots/$name-08-intro-2-back.png" "$shots/$name-07-intro-2.png" 20000 || fail "08-intro-2-back: back did not show page 2 again"
  scene_shows "$agui" skip "$shots/$name-08-intro-2-back.png" || fail "08-intro-2-back: no skip button"
  step "pages leafed"

  click_widget "$agui" story_scene/skip
  read_box msgbox_text 09-greeting || return
  step "scene skipped"
  # The day's music fades back in over a second.
  sleep 1.2
  after=$(loudness 1.5)
  echo "$name: story music loudness $story, the day's music after the scene $after"
  [ "$story" -gt 100 ] || fail "06-intro: no story music heard ($story)"
  [ "$after" -gt 30 ] || fail "09-greeting: no music after the scene ($after)"
  shot "$shots/$name-10-map.png"
}
play
STEPS
)
run_under_xvfb "$prog" "$steps"
check_log 'Created new profile "Nell Harrow"' "orvex Engine stopped"
