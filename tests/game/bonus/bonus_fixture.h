#pragma once
// The bonus room on the scripted platform: the game's GUI with the bonus room's widgets and
// the panel's notebook, a torn letter of three solid pieces (the third half transparent),
// the round's sounds and the continue button's particles, and a level file whose
// "BonusRound" section each test writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/BonusRoom.h"
#include "game/bonus/AssembleLetter.h"
#include "game/bonus/BonusRound.h"
#include "game/bonus/BonusRoundFactory.h"
#include "game/fixtures/app/gameapp_fixture.h"
#include "image_encode.h"
#include "orvex/file/a_optionsfile.h"
#include "sound_encode.h"

namespace bonustest {

inline const char* kBonusScript = R"(widget panel
{
  AreaRect  0 0 179 768
  statictext bonus_desc
  {
    AreaRect  10 200 150 200
    Visible   0
  }
}
blinkingbutton finalize_bonus_round
{
  AreaRect     800 700 200 50
  FadeInTime   0.5
  FadeOutTime  1
  Visible      0
}
imagebutton skip_bonus_round
{
  AreaRect  190 700 150 50
  Visible   0
}
widget confirm_skip_dialog
{
  AreaRect  300 250 400 200
  Visible   0
  Modal     1
  imagebutton yes
  {
    AreaRect  20 100 150 50
    Tag       1
  }
  imagebutton no
  {
    AreaRect  200 100 150 50
    Tag       0
  }
}
staticimage msgbox_completed
{
  AreaRect  300 250 400 200
  Visible   0
  statictext text
  {
    AreaRect  10 10 380 100
  }
  imagebutton close
  {
    AreaRect  100 150 100 40
  }
}
)";

inline std::string solidPng(int w, int h, uint32_t argb) {
  content::RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.set(x, y, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
  return content::encodePng(img);
}

inline std::string wav() { return content::wavBytes(std::vector<int16_t>(4410, 4000), 44100, 1); }

// The letter "t" at (300, 100): "a" 60 x 40 at (0, 0), "b" 60 x 40 at (60, 0), "c" 40 x 20
// at (0, 40) whose left half is transparent (alpha 32). Start places from params.ini.
class BonusTest : public apptest::GameAppTest {
 protected:
  BonusTest() {
    put("gameres/gui/main.agui", std::string(apptest::kMainScript) + kBonusScript);
    const std::string dir = "gameres/images/bonus/letter_assemble/";
    put(dir + "ImageList.txt", "background.png 8888 8888\n");
    put(dir + "background.png", solidPng(8, 8, 0xFF204020u));
    put(dir + "t/ImageList.txt", "a.png 8888 8888\nb.png 8888 8888\nc.png 8888 8888\n");
    put(dir + "t/a.png", solidPng(60, 40, 0xFFFF0000u));
    put(dir + "t/b.png", solidPng(60, 40, 0xFF00FF00u));
    content::RgbaImage c(40, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) c.set(x, y, 0, 0, 255, x < 20 ? 32 : 255);
    put(dir + "t/c.png", content::encodePng(c));
    put(dir + "t/layout.txt", "a\n0\n0\n\nb\n60\n0\nc\n0\n40\n");
    put(dir + "t/params.ini", "[letter]\nx=300\ny=100\n[layout0]\na=500,400,0\nb=700,300,1\nc=520,410,0\n");
    std::string sounds;
    for (const char* s : {"btn_finish_level", "letter_assemble_grab", "letter_assemble_placeback", "letter_assemble_lock",
                          "letter_assemble_rotate", "letter_assemble_completed"}) {
      put(std::string("gameres/sounds/") + s + ".wav", wav());
      sounds += std::string(s) + ".wav 1\n";
    }
    put("gameres/sounds/SoundList.txt", sounds);
    put("gameres/particles/config.ini", "[btn_finish_level]\nSystem = f.txt\nImage = spark\n");
    put("gameres/particles/f.txt", "max_particles 10\nemitter_type 1\nemitter_life 1\nemit_per_sec 10\n");
    put("gameres/particles/ImageList.txt", "spark.png 8888 8888\n");
    put("gameres/particles/spark.png", solidPng(4, 4, 0xFFFFFFFFu));
    put("gameres/images/ImageList.txt", "bonus_round.png 8888 8888\n");
    put("gameres/images/bonus_round.png", solidPng(100, 50, 0xFFFFFFFFu));
    put("gameres/loc/main.txt", "lev1.bonus_desc \"Mend the letter\"\nlev1.bonus_completed \"Whole again\"\n");
  }
  void SetUp() override {
    startAndLoad();
    Profile::Current.mLevelNum = 1;
    room = app->mBonusRoom;
    ASSERT_NE(room, nullptr);
  }

  // The level file's section, loaded into the application's room.
  void loadRoom(const std::string& section) {
    put("level.ini", "[General]\nTime=100\n[BonusRound]\n" + section);
    level.load(content.file("level.ini"));
    room->LoadResources(level);
  }
  // One frame of the room after the input of one app frame.
  void frame(float dt = 1.0f / 30) {
    tick(dt);
    room->Update(dt);
  }
  void moveTo(int x, int y) {
    input.cursor = {x, y};
    frame();
  }
  void press(uint32_t bits) {
    input.pressButtons(bits);
    frame();
    input.releaseButtons(bits);
    frame();
  }

  aOptionsFile level;
  BonusRoom* room = nullptr;
};

}  // namespace bonustest
