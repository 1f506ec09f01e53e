#pragma once
// The den of the objects fixture with the pictures and sounds of the containers and the
// visitors: a container sheet of four 16 x 16 frames, a heap sheet whose last frame holds
// marker pixels, the dancing couple, the birds' and the mouse's three phases, and one
// appearance sound for each visitor (long enough to be still playing when a test looks).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/save_test_support.h"
#include "objects_fixture.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "screen_fixture.h"
#include "sound_encode.h"

namespace holdtest {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kYellow = 0xFFFFFF00u,
                   kGrey = 0xFF808080u, kMagenta = 0xFFFF00FFu, kWhite = 0xFFFFFFFFu;

// chest: frame i (16 x 16) is opaque only in its column band x 4i..4i+3, in red, green,
// blue, yellow.
inline std::string chestTga() {
  const uint32_t colours[4] = {kRed, kGreen, kBlue, kYellow};
  return screentest::tga(64, 16, [&](int x, int y) {
    (void)y;
    const int frame = x / 16, local = x % 16;
    return local / 4 == frame ? colours[frame] : 0u;
  });
}

// heap, frames of 16 x 16: 0 the base (grey in its rows 12..15), 1 and 2 a red and a green
// 4 x 4 square at their top-left, 3 the markers: magenta at (2, 10), (5, 10) and (7, 3),
// yellow at (1, 12) and (9, 4), white (both kinds) at (14, 1), and a magenta of alpha 0x7F
// at (12, 12), which marks nothing.
inline std::string heapTga() {
  return screentest::tga(64, 16, [](int x, int y) -> uint32_t {
    const int frame = x / 16, lx = x % 16;
    switch (frame) {
      case 0: return y >= 12 ? kGrey : 0u;
      case 1: return lx < 4 && y < 4 ? kRed : 0u;
      case 2: return lx < 4 && y < 4 ? kGreen : 0u;
      default: break;
    }
    if ((lx == 2 && y == 10) || (lx == 5 && y == 10) || (lx == 7 && y == 3)) return kMagenta;
    if ((lx == 1 && y == 12) || (lx == 9 && y == 4)) return kYellow;
    if (lx == 14 && y == 1) return kWhite;
    if (lx == 12 && y == 12) return 0x7FFF00FFu;
    return 0u;
  });
}

// Frames of w x h side by side, each a solid colour of the list.
inline std::string stripTga(int w, int h, const std::vector<uint32_t>& colours) {
  return screentest::tga(w * int(colours.size()), h, [&](int x, int) { return colours[size_t(x / w)]; });
}

// The visitors' sections but for their times: every phase at 4 frames a second, so that
// steps of 0.25 s are whole frames.
inline const char* kCouple = "AnimParams=20 10 3 4\nX=100\nY=100\n";
inline const char* kBirds =
    "Anim1Params=10 10 2 4\nAnim2Params=10 10 3 4\nAnim3Params=10 10 2 4\nAnim2xy=30 0\nAnim3xy=60 -10\nX=100\nY=100\n";
inline const char* kMouse =
    "Anim1Params=10 40 2 4\nAnim2Params=10 60 2 4\nAnim3Params=10 40 2 4\nAnim2x=5\nAnim3x=10\nXRange=100 200\n"
    "YRange=-100\nX=0\nY=0\n";
inline const char* kWait = "OccurenceTime=5 10\n";
inline const char* kLoop = "LoopTime=2 2\n";

class HoldersTest : public objtest::ObjectsTest {
 protected:
  HoldersTest() {
    const std::string dir = "gameres/rooms/den/";
    put(dir + "images/ImageList.txt",
        "sheet.png 8888 8888\nchest.tga 8888 8888\nheap.tga 8888 8888\ncouple.tga 8888 8888\n"
        "birds_1.tga 8888 8888\nbirds_2.tga 8888 8888\nbirds_3.tga 8888 8888\n"
        "mouse_1.tga 8888 8888\nmouse_2.tga 8888 8888\nmouse_3.tga 8888 8888\n");
    put(dir + "images/chest.tga", chestTga());
    put(dir + "images/heap.tga", heapTga());
    put(dir + "images/couple.tga", stripTga(20, 10, {kRed, kGreen, kBlue}));
    put(dir + "images/birds_1.tga", stripTga(10, 10, {kRed, kGreen}));
    put(dir + "images/birds_2.tga", stripTga(10, 10, {kBlue, kYellow, kBlue}));
    put(dir + "images/birds_3.tga", stripTga(10, 10, {kGreen, kRed}));
    put(dir + "images/mouse_1.tga", stripTga(10, 40, {kRed, kGreen}));
    put(dir + "images/mouse_2.tga", stripTga(10, 60, {kBlue, kYellow}));
    put(dir + "images/mouse_3.tga", stripTga(10, 40, {kGreen, kRed}));
    put(dir + "sounds/SoundList.txt", "ding.wav 1\ncouple.wav 1\nbirds.wav 1\nmouse.wav 1\n");
    const std::string wav = content::wavBytes(std::vector<int16_t>(size_t(44100) * 2 * 20, 8000), 44100, 2);
    for (const char* s : {"couple", "birds", "mouse"}) put(dir + "sounds/" + s + ".wav", wav);
  }

  // The room's sound of that name.
  aSound* sound(const char* name) { return app->mSoundMan->GetSound(name, "den"); }
  // Whether the sound plays now; stops it, so that the next look sees only a new start.
  static bool played(aSound* s) {
    const bool playing = s && s->isPlaying();
    if (s) s->stop();
    return playing;
  }
  // The log from here on.
  void markLog() { logSeen = log().size(); }
  bool logged(const std::string& text) { return log().find(text, logSeen) != std::string::npos; }

  size_t logSeen = 0;
};

}  // namespace holdtest
