#include "fuzz_support.h"

#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/GameApp.h"
#include "game/Profile.h"
#include "game/ProfilesManager.h"
#include "game/SaveLoadSystem.h"
#include "game/ScenePlayer.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guistaticimage.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/kernel/a_application.h"
#include "platform/double/test_audio.h"
#include "platform/double/test_clock.h"
#include "platform/double/test_display.h"
#include "platform/double/test_input.h"
#include "platform/double/test_system.h"
#include "platform/p_fsound.h"
#include "test_support.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

void removeWorkDir() {
  std::error_code ec;
  fs::remove_all(workDir(), ec);
}

void offscreenVideo() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  unsetenv("DISPLAY");
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  // Kept loaded: unloading Mesa with the last window would look like leaks.
  SDL_GL_LoadLibrary(nullptr);
}

// The platform doubles the game runs on; they live as long as the game.
struct GameDoubles {
  platform::TestClock clock;
  platform::TestSystem system{&clock};
  platform::TestDisplay display{1280, 1024};
  platform::TestInput input;
};
GameDoubles* sDoubles = nullptr;
GameApp* sGame = nullptr;

std::string contentDir() { return aFileServer::getHomeDir() + "gameres/"; }
std::string overlayDir() { return workDir() + "gameres/"; }

// The folder `to` made of links to every entry of `from`.
void linkEntries(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(from, ec)) fs::create_symlink(entry.path(), to / entry.path().filename());
}

// The folders above rel in the overlay made real (of links), so that rel can be replaced.
std::string materialize(const std::string& rel) {
  fs::path dir = overlayDir(), src = contentDir();
  const fs::path relPath(rel);
  for (auto it = relPath.begin(); it != relPath.end() && std::next(it) != relPath.end(); ++it) {
    dir /= *it;
    src /= *it;
    if (fs::is_symlink(dir)) {
      fs::remove(dir);
      linkEntries(src, dir);
    } else {
      fs::create_directories(dir);
    }
  }
  return overlayDir() + rel;
}

}  // namespace

const std::string& workDir() {
  static std::string dir;
  if (!dir.empty()) return dir;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvex-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  dir = pattern + "/";
  std::atexit(removeWorkDir);
  // The log stays open so that the readers' log lines run too; it restarts when it grows.
  a_logOpen(dir + "orvex.log");
  return dir;
}

std::string put(const std::string& rel, const uint8_t* data, size_t size) {
  return put(rel, std::string(reinterpret_cast<const char*>(data), size));
}

std::string put(const std::string& rel, const std::string& bytes) {
  std::string path = workDir() + rel;
  testsupport::writeFile(path, bytes);
  return path;
}

// The objects below live until the process ends: the readers find them as singletons.
void needApplication() {
  workDir();
  // The game's targets bring their own, which is the one.
  if (sGame) return;
  static aApplication* app = [] {
    // The game's own, never created: the rooms and scene objects find their managers in it.
    auto* a = new GameApp();
    // As the game sets it: what a script or list names under data: is the demo content.
    aFileServer::instance()->setAssign("data", "home:gameres/");
    return a;
  }();
  (void)app;
}

void needGraphServer() {
  needApplication();
  static aGraphServer* graph = [] {
    offscreenVideo();
    static platform::TestDisplay display(1280, 1024);
    platform::setDisplay(&display);
    aApplication::desktopRect = {0, 0, 1280, 1024};
    return new aGraphServer(1024, 768, false, true, nullptr, 102, false, false);
  }();
  (void)graph;
}

void needSoundKit() {
  static platform::CapturedAudio device;
  platform::setAudioDevice(&device);
  // The sound manager's last sound closes the kit; start it again.
  if (platform::fsound::isInitialised()) return;
  FSOUND_SetOutput(FSOUND_OUTPUT_DEVICE);
  FSOUND_Init(44100, 32, 0);
}

GameApp& needGame() {
  if (sGame) return *sGame;
  if (aApplication::GetInstance()) {
    std::fputs("fuzz: the game's targets need a process of their own\n", stderr);
    std::abort();
  }
  workDir();
  offscreenVideo();
  sDoubles = new GameDoubles();
  platform::setClock(&sDoubles->clock);
  platform::setSystem(&sDoubles->system);
  platform::setDisplay(&sDoubles->display);
  platform::setInput(&sDoubles->input);
  Profile::Current = Profile();
  // A window without vertical sync: frames take exactly the steps given.
  Profile::Current.mFullScreen = false;
  Profile::Current.mVSync = false;
  sGame = new GameApp();
  if (sGame->Create("Wyckholt", nullptr, nullptr, "Glimwick Games") != 0) std::abort();
  // A click on the survey starts no browser.
  sGame->mSurveyURL.clear();
  linkEntries(contentDir(), overlayDir());
  aFileServer::instance()->setAssign("data", overlayDir());
  {
    ProfilesManager profiles;
    Profile::Current.mName = "Fuzz";
    profiles.AddProfile(Profile::Current);
    profiles.Save();
  }
  sDoubles->system.ticks = 0;
  sGame->Run();
  // Through the splash screens, in steps as long as a frame may take.
  for (int i = 0; i < 2000 && !sGame->mMainResourcesLoaded; ++i) gameTick(0.2f);
  if (!sGame->mMainResourcesLoaded) {
    std::fputs("fuzz: the game did not load its main resources\n", stderr);
    std::abort();
  }
  // The game lives as long as the process: its quit button takes no click.
  if (GUI::Widget* quit = sGame->mTitleWidget ? sGame->mTitleWidget->GetChild("btn_quit", true) : nullptr)
    quit->SetEnabled(false);
  return *sGame;
}

void gameTick(float seconds) {
  sDoubles->clock.advanceSeconds(seconds);
  aApplication::MacTimerProc(sGame);
}

void gamePlay(const uint8_t* data, size_t size, int frames) {
  platform::TestInput& input = sDoubles->input;
  // The same input plays the same way.
  uint32_t state = 2166136261u;
  for (size_t i = 0; i < size; ++i) state = (state ^ data[i]) * 16777619u;
  auto next = [&state](uint32_t n) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return n ? state % n : 0;
  };
  static const int kKeys[] = {53, 36, 49, 123, 124};  // escape, return, space, left, right
  for (int i = 0; i < frames; ++i) {
    switch (next(8)) {
      case 0:
      case 1:
        input.cursor = {int(next(1024)), int(next(768))};
        input.pressButtons(1);
        gameTick();
        input.releaseButtons(1);
        break;
      case 2:  // a drag over a few frames
        input.pressButtons(1);
        for (int j = 0; j < 4; ++j) {
          input.cursor = {int(next(1024)), int(next(768))};
          gameTick();
        }
        input.releaseButtons(1);
        break;
      case 3:
        input.pressButtons(2);
        gameTick();
        input.releaseButtons(2);
        break;
      case 4: {
        const int key = kKeys[next(5)];
        input.setKey(key, true);
        gameTick();
        input.setKey(key, false);
        break;
      }
      case 5:  // a stall
        gameTick(float(next(40)) / 4);
        break;
      default:
        input.cursor = {int(next(1024)), int(next(768))};
        break;
    }
    gameTick();
  }
  input.moves.clear();
  input.themeCursors.clear();
}

void gameToTitle() {
  GameApp& app = *sGame;
  for (GameApp::GameMsg& msg : app.mOpenMsgs)
    if (msg.widget) msg.widget->SetVisible(false);
  app.mOpenMsgs.clear();
  app.mMsgCloseResult = MSG_CLOSE;
  if (app.mScenePlayer) app.mScenePlayer->Stop();
  for (GameApp::BlockReason r : {GameApp::BLOCK_PAUSE, GameApp::BLOCK_LEVEL_END, GameApp::BLOCK_ITEM_PICK})
    app.BlockInterface(false, r);
  if (app.mCreditsActive) {
    GUI::EventArgs args;
    app.HandleCreditsBackClick(args);
  }
  if (app.mGameState != GameApp::STATE_TITLE) {
    // As the player leaves through the in-game menu's confirmation.
    GUI::Widget yes("fuzz_yes");
    yes.SetTag(1);
    GUI::WidgetEventArgs args(&yes);
    app.HandleIngameExitConfirmClick(args);
  }
  for (const char* name : {"options", "profiles_list", "create_new_profile", "confirm_profile_delete", "gamehelp",
                           "confirm_save_exit", "ingame_menu"})
    if (GUI::Widget* w = app.mRootWidget ? app.mRootWidget->GetChild(name, true) : nullptr) w->SetVisible(false);
  app.mIngameMenuOpen = false;
  app.mGamePaused = false;
  gameTick();
}

GameFile::GameFile(const std::string& rel, const uint8_t* data, size_t size)
    : GameFile(rel, std::string(reinterpret_cast<const char*>(data), size)) {}

GameFile::GameFile(const std::string& rel, const std::string& bytes) : mRel(rel) {
  needGame();
  mPath = materialize(rel);
  std::error_code ec;
  fs::remove(mPath, ec);
  testsupport::writeFile(mPath, bytes);
}

GameFile::~GameFile() {
  std::error_code ec;
  fs::remove(mPath, ec);
  const std::string own = original(mRel);
  if (fs::exists(own)) fs::create_symlink(own, mPath, ec);
}

std::string GameFile::original(const std::string& rel) { return contentDir() + rel; }

std::string saveFileBytes(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.empty()) return bytes;
  const bool seal = bytes[0] & 1;
  bytes.erase(0, 1);
  if (seal) {
    const uint32_t sum = CalculateChecksum(bytes.data(), bytes.size());
    bytes.append(reinterpret_cast<const char*>(&sum), 4);
    SaveLoadSystem::Scramble(bytes.data(), bytes.size());
  }
  return bytes;
}

}  // namespace fuzz
