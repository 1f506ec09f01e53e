// Losing and regaining focus pauses the whole kit without undoing the game's own pauses.
#include "audio_test_support.h"
#include "orvex/audio/a_musicmanager.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/kernel/a_application.h"
#include "platform/p_fsound.h"

namespace {

using platform::fsound::mix;

class ApplicationPauseTest : public audiotest::AudioFixture {};

TEST_F(ApplicationPauseTest, FocusGainResumesOnlyWhatTheGameHadNotPaused) {
  writeWav("left.wav", audiotest::constantStereo(44100, 1000));
  writeWav("right.wav", audiotest::constantStereo(44100, 2000));
  writeOgg("music/theme.ogg", audiotest::sineStereo(22050, 220));
  aApplication app;
  {
    aSound menu(path("left.wav"), 1.0f);
    aSound behindMenu(path("right.wav"), 1.0f);
    aMusicManager mm(false);
    mm.SetDirWithMusic(path("music/"));
    mm.LoadMusic("theme.ogg", 1.0f);
    mm.PlayMusic("theme.ogg", false);
    mm.PauseCurrentMusic(false);
    menu.play(true, -1, -1.0f);
    behindMenu.play(true, -1, 1.0f);
    behindMenu.pause(true);  // the in-game menu paused it

    app.OnFocusLost();
    EXPECT_TRUE(app.isPaused);
    std::vector<int16_t> out = mix(100);
    EXPECT_EQ(audiotest::peakLeft(out), 0);
    app.OnFocusGain();
    EXPECT_FALSE(app.isPaused);
    out = mix(100);
    EXPECT_EQ(out[0], 1000);  // the menu sound plays on
    EXPECT_EQ(out[1], 0);     // the paused sound and the paused track stay silent
    EXPECT_TRUE(behindMenu.isPlaying());
    EXPECT_EQ(mm.GetState(0), aMusicManager::ID_Pause);
  }
  // With the kit closed the pause only sets the flag, and the next start plays at once.
  app.Pause(true);
  aSound later(path("left.wav"), 1.0f);
  later.play();
  EXPECT_EQ(mix(1)[0], 1000);
  app.Pause(false);
}

}  // namespace
