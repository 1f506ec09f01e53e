// The story scenes' panel "story_scene" of the game's script, its buttons' texts and the
// credits' font, for gen_game_gui.cpp to take into "gui/main.agui" and "loc/main.txt".
#pragma once

#include <string>

namespace scenesgui {

inline std::string storySceneScript() {
  return R"(fontlist
{
  CreditsFont  data:fonts/credits19.txt
}
; A story scene: one page at a time, faded out and the next in.
widget story_scene
{
  AreaRect  0 0 1024 768
  Visible   0
  staticimage picture
  {
    AreaRect     0 0 1024 768
    FadeInTime   0.4
    FadeOutTime  0.3
    Static       1
  }
  stylebutton prev <brass> <small>
  {
    AreaRect  16 712 164 48
    Text      scene.prev
    Tag       -1
  }
  stylebutton next <brass> <small>
  {
    AreaRect  844 712 164 48
    Text      scene.next
    Tag       1
  }
  stylebutton finish <brass> <small>
  {
    AreaRect  844 712 164 48
    Text      scene.finish
  }
  stylebutton skip <brass> <small>
  {
    AreaRect  844 8 164 48
    Text      scene.skip
  }
}
)";
}

inline std::string storySceneTexts() {
  return "scene.prev \"Back\"\r\n"
         "scene.next \"Next\"\r\n"
         "scene.finish \"Continue\"\r\n"
         "scene.skip \"Skip\"\r\n";
}

}  // namespace scenesgui
