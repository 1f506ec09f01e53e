#!/usr/bin/env bash
# End-to-end options on the title: the music slider dragged to 0 silences the music at once
# and Cancel brings it back, heard in the sound the disk audio driver writes as it plays
# (paced, so the file grows with time: a stretch written after a step is mixed after it).
# The sound slider goes to 0 first, for the title's ambience not to cover the music.
# usage: title_options.sh PROGRAM
set -u
prog=$1
name=title_options
. "$(dirname "$0")/e2e_common.sh"
need_tools xdotool xwininfo import convert od
# A desktop of the game's own size: the least drawing for the software renderer, which
# keeps the frames short on a loaded machine (the game drops the steps of long ones).
screen=1024x768
game_gui "$prog"
shots=${E2E_SHOTS:-$work}
mkdir -p "$shots"
export shots screen
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"

steps=$(cat <<'STEPS'
. "$e2e_dir/e2e_screen.sh"
game_window
settle $win "0 0 ${screen/x/ }"
# A step that does not come ends the steps; the program is still stopped after them.
play() {
  start_with_profile "$agui" "Mira Lind" "$shots/$name-1" || return
  click_widget "$agui" title_screen/btn_options
  wait_shot "$shots/$name-2-options.png" 100 window_open "$agui" options || { fail "2-options: the options window did not open"; return; }
  # The window fades in over half a second: the knobs answer once it is whole.
  sleep 0.6
  drag_slider "$agui" options/sound_vol 0.75 0
  sleep 0.5
  before=$(mean_loudness "$SDL_DISKAUDIOFILE" $(audio_window "$SDL_DISKAUDIOFILE" 1.5))
  drag_slider "$agui" options/music_vol 0.5 0
  sleep 0.5
  silent=$(mean_loudness "$SDL_DISKAUDIOFILE" $(audio_window "$SDL_DISKAUDIOFILE" 1.5))
  shot "$shots/$name-3-music-off.png"
  click_widget "$agui" options/btn_cancel
  sleep 0.5
  after=$(mean_loudness "$SDL_DISKAUDIOFILE" $(audio_window "$SDL_DISKAUDIOFILE" 1.5))
  wait_shot "$shots/$name-4-cancelled.png" 50 window_closed "$agui" options || fail "4-cancelled: the options window stays open"
  echo "$name: music loudness $before, with the slider at 0 $silent, after Cancel $after"
  [ "$before" -gt 100 ] || fail "3-music-off: no music heard ($before)"
  [ $((silent * 20)) -lt "$before" ] || fail "3-music-off: the slider did not silence the music ($before -> $silent)"
  [ $((after * 10)) -gt $((before * 6)) ] || fail "4-cancelled: Cancel did not bring the music back ($before -> $after)"
}
play
STEPS
)
run_under_xvfb "$prog" "$steps"
check_log 'Created new profile "Mira Lind"' "orvex Engine stopped"
