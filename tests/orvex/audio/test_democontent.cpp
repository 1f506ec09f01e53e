// The content tool's sounds, lists and soundscapes load without a complaint.
#include "audio_test_support.h"
#include "orvex/audio/a_ambientsoundsystem.h"
#include "orvex/audio/a_musicmanager.h"
#include "orvex/file/a_fileserver.h"
#include "platform/p_fsound.h"

namespace {

class DemoContentTest : public audiotest::AudioFixture {};

TEST_F(DemoContentTest, SoundsMusicAndAmbienceLoad) {
  aFileServer fs;
  fs.setAssign("data", "home:gameres/");
  // Drops what was logged so far, so the check at the end sees only lines from the loading and
  // playing below.
  takeLog();
  {
    // The managers live in an inner block, so the final log check also covers whatever their
    // destruction logs.
    aSoundManager sm;
    for (const char* list : {"data:sounds/SoundList.txt", "data:sounds/ambient/SoundList.txt"}) {
      EXPECT_GE(sm.GetCountOfFilesInList(list), 2) << list;
      sm.LoadSounds(list, "");
    }
    for (const char* name : {"click", "room_clear", "level_completed", "wind", "bird"}) {
      aSound* s = sm.GetSound(name, "");
      ASSERT_NE(s, nullptr) << name;
      EXPECT_TRUE(s->hasSample()) << name;
    }
    aMusicManager mm(false);
    mm.SetDirWithMusic("data:music/");
    EXPECT_TRUE(mm.LoadMusic("menu_theme.ogg", 1.0f));
    aStringList playlist("data:music/playlist.txt");
    EXPECT_GE(playlist.size(), 1u);
    EXPECT_TRUE(mm.LoadMusic(playlist, 1.0f));
    for (const char* ini : {"data:sounds/ambient/title_screen.ini", "data:sounds/ambient/map.ini"}) {
      aAmbientSoundSystem ambience(ini, &sm, "");
      EXPECT_FALSE(ambience.GetSounds().empty()) << ini;
      ambience.Play();
      // Plays 10 s of each soundscape: 100 steps of 0.1 s, each matched by 4410 frames at 44100 Hz
      // so that the schedule and the samples stay in step.
      for (int i = 0; i < 100; ++i) {
        ambience.Update(0.1f);
        platform::fsound::mix(4410);
      }
      ambience.Stop();
    }
  }
  // Comparing with an empty list prints the unexpected lines when the test fails.
  EXPECT_EQ(takeLog(), std::vector<std::string>{});
}

}  // namespace
