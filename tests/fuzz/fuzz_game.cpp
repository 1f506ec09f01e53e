// The game's readers: save files (a progress file and the profiles file, each loaded as the
// game loads it), subtitles, and the start-up's own files: the splash screens' settings and
// the title's signature strokes.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "game/ProfilesManager.h"
#include "game/SaveLoadSystem.h"
#include "game/SplashManager.h"
#include "game/Subtitles.h"
#include "game/TitleScreen.h"
#include "game/progress_fixture.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/kernel/a_application.h"
#include "orvex/locale/a_localeserver.h"

// The input as a save file in either form (fuzz::saveFileBytes).
int fuzz_savefile(const uint8_t* data, size_t size) {
  fuzz::needApplication();
  aApplication* app = aApplication::GetInstance();
  if (app->userDataPath.empty()) app->userDataPath = fuzz::workDir();
  const std::string bytes = fuzz::saveFileBytes(data, size);

  // A progress file: the application, the tip counters, rooms and their scene objects.
  progresstest::App progress;
  progress.tipManager.tips.resize(4);
  progresstest::addRooms(progress, 3, 3);
  SaveLoadSystem sl(1);
  if (sl.BeginLoad(fuzz::put("progress.dat", bytes), SAVE_FORMAT_VERSION)) {
    sl.LoadEntity(&progress);
    sl.Finish();
  }

  // The same bytes as the profiles file.
  fuzz::put(ProfilesManager::FileNamePrefix + "_profiles.dat", bytes);
  Profile::Current = Profile();
  ProfilesManager profiles;
  profiles.Load();
  return 0;
}

int fuzz_subtitles(const uint8_t* data, size_t size) {
  fuzz::needApplication();
  const std::string path = fuzz::put("loc/radio.srt", data, size);
  Subtitles subs;
  subs.Load(path);
  // Forwards in small and large steps, then back to the start.
  for (float step : {0.25f, 1.5f, 7.0f, 60.0f, 3600.0f, -0.5f, -90.0f, -100000.0f, 2.0f}) {
    subs.Update(step);
    subs.GetText();
  }
  // The "#key" lines through the locale strings.
  aLocaleServer locale;
  locale.addLocaleFile(fuzz::put("loc/radio.txt", "radio.voice = \"voice\"\n"));
  subs.Load(path);
  subs.Update(1);
  subs.GetText();
  return 0;
}

// The settings of the splash screens, played through to the end and drawn on the way.
int fuzz_splashsettings(const uint8_t* data, size_t size) {
  fuzz::needGraphServer();
  SplashManager splashes(fuzz::put("splashscreens/settings.ini", data, size));
  splashes.Play(true);
  for (int i = 0; i < 400 && splashes.Update(0.1f); ++i)
    if (i % 16 == 0) splashes.Render();
  return 0;
}

// The signature's stroke list, read by the title screen from data: and drawn as it writes.
int fuzz_signature(const uint8_t* data, size_t size) {
  fuzz::needGraphServer();
  aFileServer* files = aFileServer::instance();
  files->setAssign("data", fuzz::workDir());
  fuzz::put("signature.txt", data, size);
  {
    aImageManager images;
    TitleScreen title(images);
    for (float t : {0.5f, 1.0f, 2.0f, 4.0f}) {
      title.Update(t);
      title.Render();
    }
  }
  files->setAssign("data", "home:gameres/");
  return 0;
}
