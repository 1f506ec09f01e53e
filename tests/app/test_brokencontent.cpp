// Every file of the demo content missing, empty, cut to half and replaced by random bytes:
// the game still starts, passes its splash screens, loads its main resources, runs the title
// for a while (or, for the files of rooms and levels, loads level 1 and enters the room) and
// ends cleanly, and for the files it reads at start its log names the file.
// The room and level files are also damaged the ways content goes wrong while the game is
// played: Start loads level 1, the player enters a room, and the log shows the damage.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/ProfilesManager.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/kernel/a_application.h"
#include "platform/double/test_audio.h"
#include "platform/double/test_clock.h"
#include "platform/double/test_display.h"
#include "platform/double/test_system.h"
#include "test_support.h"

int wyckholt_main(int argc, char** argv);

namespace {

namespace fs = std::filesystem;

const int kFrames = 80;

// The last two only for option files: every "Class" names a class nobody registered, every
// section gets a "Container" list longer than any item's objects.
enum Damage { Missing, Empty, Half, Random, UnknownClass, BadContainers };
const char* const kDamageNames[] = {"missing", "empty", "half", "random", "unknown_class", "bad_containers"};

// The damages after which the log must name the file, as bits (1 << Damage).
enum : unsigned {
  // A text file of any content is read as lines; only trouble in a line is logged.
  kText = 1u << Missing,
  // A JPEG or an Ogg Vorbis file cut short still decodes: the picture's lower part grey,
  // the music shorter.
  kResilient = 1u << Missing | 1u << Empty | 1u << Random,
  kBinary = kResilient | 1u << Half,
};

struct File {
  std::string path;  // under the resource folder
  unsigned logged;
};

// Files the game reads at start (the settings, the splash screens, the lists and what they
// name, the GUI script and its fonts), with what their damage must log. Every other file of
// the demo content is damaged too, for the game to survive it.
const File kRead[] = {
    {"wyckholt.ini", kText},
    {"splashscreens/settings.ini", kText},
    {"splashscreens/glimwick.png", kBinary},
    {"splashscreens/orvex.jpg", kResilient},
    {"gameres/images/preload/ImageList.txt", kText},
    {"gameres/images/preload/load_image.jpg", kResilient},
    {"gameres/images/preload/load_progress.png", kBinary},
    {"gameres/images/title/ImageList.txt", kText},
    {"gameres/images/title/sky.jpg", kResilient},
    {"gameres/images/title/clouds_layer_1.png", kBinary},
    {"gameres/images/title/front.png", kBinary},
    {"gameres/images/title/logo.png", kBinary},
    {"gameres/images/title/logo_highlight.png", kBinary},
    {"gameres/images/title/bird_l.png", kBinary},
    {"gameres/images/title/mask_1.png", kBinary},
    {"gameres/signature.txt", kText},
    {"gameres/images/ImageList.txt", kText},
    {"gameres/images/gui_brass.png", kBinary},
    {"gameres/images/gui_paper.png", kBinary},
    {"gameres/images/gui_knob.png", kBinary},
    {"gameres/images/gui_cursor.png", kBinary},
    {"gameres/images/pause.png", kBinary},
    {"gameres/particles/ImageList.txt", kText},
    {"gameres/particles/spark.png", kBinary},
    {"gameres/sounds/SoundList.txt", kText},
    {"gameres/sounds/click.wav", kBinary},
    {"gameres/sounds/room_clear.wav", kBinary},
    {"gameres/sounds/got_clue_card.wav", kBinary},
    {"gameres/sounds/ambient/SoundList.txt", kText},
    {"gameres/sounds/ambient/wind.wav", kBinary},
    {"gameres/sounds/ambient/title_screen.ini", kText},
    {"gameres/sounds/ambient/map.ini", kText},
    {"gameres/music/menu_theme.ogg", kResilient},
    {"gameres/video/waves.mov", kBinary},
    {"gameres/loc/main.txt", kText},
    {"gameres/gui/main.agui", kText},
    {"gameres/fonts/menu30.txt", kText},
    {"gameres/fonts/menu30.png", kBinary},
    {"gameres/fonts/text21.txt", kText},
    {"gameres/fonts/script36.png", kBinary},
};

// The copy's folder for the exit handler, never destroyed: the handler is registered while
// contentCopy()'s static is built, so it runs after that static is gone.
const fs::path* gCopyDir = nullptr;

void removeContentCopy() {
  std::error_code ec;
  if (gCopyDir) fs::remove_all(*gCopyDir, ec);
}

// The demo content copied once per process into a folder of its own: the resource folder
// is read from WYCKHOLT_HOME once, so every case damages and restores this copy.
const fs::path& contentCopy() {
  static fs::path copy = [] {
    const char* source = std::getenv("WYCKHOLT_HOME");
    fs::path dir = fs::temp_directory_path() / ("wyckholt-content-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(source, dir, fs::copy_options::recursive);
    setenv("WYCKHOLT_HOME", dir.c_str(), 1);
    gCopyDir = new fs::path(dir);
    std::atexit(removeContentCopy);
    return dir;
  }();
  return copy;
}

struct Case {
  File file;
  Damage damage;
};

// How GoogleTest, and so ctest's list, shows a case: its file and damage, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.file.path << ", " << kDamageNames[c.damage]; }

// Every file of the demo content, in path order.
std::vector<Case> allCases() {
  std::vector<std::string> paths;
  const fs::path root = std::getenv("WYCKHOLT_HOME");
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) paths.push_back(fs::relative(e.path(), root).string());
  std::sort(paths.begin(), paths.end());
  std::vector<Case> cases;
  for (const std::string& path : paths) {
    File f{path, 0};
    for (const File& r : kRead)
      if (r.path == path) f = r;
    for (Damage d : {Missing, Empty, Half, Random}) cases.push_back({f, d});
  }
  return cases;
}

TEST(BrokenContentTable, NamesOnlyDemoFiles) {
  for (const File& r : kRead) EXPECT_TRUE(fs::is_regular_file(contentCopy() / r.path)) << r.path;
}

TEST(BrokenContentTable, CasesPrintTheirFileAndDamage) {
  EXPECT_EQ(::testing::PrintToString(Case{{"gameres/sounds/click.wav", kBinary}, Half}),
            "gameres/sounds/click.wav, half");
}

// Damages the file in place and returns its bytes from before.
std::string damage(const fs::path& file, Damage d) {
  const std::string original = testsupport::readFile(file);
  switch (d) {
    case Missing:
      fs::remove(file);
      break;
    case Empty:
      testsupport::writeFile(file, "");
      break;
    case Half:
      testsupport::writeFile(file, original.substr(0, original.size() / 2));
      break;
    case Random: {
      std::mt19937 rng(unsigned(original.size()));  // the same noise on every run
      std::string noise(original.size(), '\0');
      for (char& ch : noise) ch = char(rng());
      testsupport::writeFile(file, noise);
      break;
    }
    case UnknownClass:
    case BadContainers: {
      std::istringstream in(original);
      std::string out, line;
      while (std::getline(in, line)) {
        const std::string key = line.substr(0, line.find('='));
        if (d == UnknownClass && key.find("Class") != std::string::npos) line = "Class=Phantom";
        if (d == BadContainers && key.find("Container") != std::string::npos) continue;
        out += line + "\n";
        if (d == BadContainers && line.find('[') != std::string::npos) out += "Container=a b c d e f g h i j k l m\n";
      }
      testsupport::writeFile(file, out);
      break;
    }
  }
  return original;
}

// The program on the content copy for `ticks` frames just under the game's longest step,
// with atFrame(i) run before frame i; returns its log.
std::string runGame(int ticks, const std::function<void(int)>& atFrame) {
  testsupport::TempDir home;
  testsupport::ScopedEnv homeEnv("HOME", home.path().c_str());
  testsupport::ScopedEnv xdg("XDG_DATA_HOME", (home.path() + "/share").c_str());
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  unsetenv("DISPLAY");
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  // Kept loaded: unloading Mesa with the last window would look like leaks.
  SDL_GL_LoadLibrary(nullptr);
  platform::TestDisplay display(1280, 1024);
  platform::ScopedDisplay useDisplay(display);
  platform::CapturedAudio audio;
  platform::ScopedAudioDevice useAudio(audio);
  platform::TestClock clock;
  platform::ScopedClock useClock(clock);
  platform::TestSystem system;
  system.ticks = ticks;
  int frames = 0;
  system.beforeTick = [&](int i) {
    clock.advanceSeconds(0.19);
    frames = i + 1;
    atFrame(i);
  };
  platform::ScopedSystem useSystem(system);

  char arg0[] = "wyckholt";
  char* argv[] = {arg0, nullptr};
  EXPECT_EQ(wyckholt_main(1, argv), 0);
  EXPECT_EQ(frames, ticks);
  EXPECT_TRUE(system.exits.empty());

  std::string log;
  for (const auto& e : fs::recursive_directory_iterator(home.path()))
    if (e.path().filename() == "orvex.log") log += testsupport::readFile(e.path());
  return log;
}

// Frames of the played cases: the title takes input from frame 38 on.
const int kStartFrame = 45;
const int kEnterFrame = 55;
const int kPlayedFrames = 75;

// What a played run reached after its last frame, and its log.
struct Played {
  std::string log;
  GameApp::GameState state = GameApp::STATE_TITLE;
  std::string room;  // the active room, empty on the map or the title
};

// The program with a profile: Start loads level 1 and the player enters `room`.
Played playGame(const std::string& room) {
  Played played;
  played.log = runGame(kPlayedFrames, [&](int i) {
    auto* app = static_cast<GameApp*>(aApplication::GetInstance());
    if (i == 0) {
      // A profile, so that the title opens without the new-profile dialog and play is saved.
      ProfilesManager profiles;
      Profile::Current.mName = "Tester";
      profiles.AddProfile(Profile::Current);
      profiles.Save();
    } else if (i == kStartFrame) {
      GUI::WidgetEventArgs args(nullptr);
      app->HandleStartClick(args);
    } else if (i == kEnterFrame) {
      // As the map's button would, when the level loaded the room.
      app->GotoRoom(room);
    } else if (i == kPlayedFrames - 1) {
      played.state = app->mGameState;
      if (app->mActiveRoom) played.room = app->mActiveRoom->GetName();
    }
  });
  Profile::Current = Profile();
  return played;
}

// The room whose play reads the file: the files of a room folder and its texts are read
// when a level loads it and the player enters it, the level files and tracks when Start
// loads level 1 (whose rooms are entered through the study); empty for the files the game
// reads at start.
std::string playedRoom(const std::string& path) {
  for (const char* folder : {"gameres/rooms/", "gameres/loc/room_"})
    if (path.rfind(folder, 0) == 0) {
      const std::string rest = path.substr(std::string(folder).size());
      return rest.substr(0, rest.find_first_of("/."));
    }
  if (path.rfind("gameres/levels/", 0) == 0) return "study";
  if (path.rfind("gameres/music/", 0) == 0 && path != "gameres/music/menu_theme.ogg") return "study";
  return "";
}

TEST(BrokenContentTable, RoomAndLevelFilesArePlayedWhereTheyAreRead) {
  const struct {
    const char* path;
    const char* room;
  } rows[] = {
      {"gameres/rooms/kitchen/images/apple.png", "kitchen"},
      {"gameres/rooms/study/objects.ini", "study"},
      {"gameres/loc/room_library.txt", "library"},
      {"gameres/levels/02.ini", "study"},
      {"gameres/music/level_study.ogg", "study"},
      {"gameres/music/menu_theme.ogg", ""},
      {"gameres/loc/main.txt", ""},
      {"gameres/images/map/study.png", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(playedRoom(r.path), r.room) << r.path;
}

class BrokenContent : public ::testing::TestWithParam<Case> {};

TEST_P(BrokenContent, AppRunsAndLogsTheFile) {
  const Case& c = GetParam();
  fs::path file = contentCopy() / c.file.path;
  const std::string original = damage(file, c.damage);
  // The splash screens pass in some 36 frames, the main resources load in the next, and the
  // title runs the rest, or the game is played where the file is read.
  const std::string room = playedRoom(c.file.path);
  const std::string log = room.empty() ? runGame(kFrames, [](int) {}) : playGame(room).log;
  testsupport::writeFile(file, original);

  if (!(c.file.logged & 1u << c.damage)) return;
  // The movie player's one line for a file that does not open names no file.
  std::string name = fs::path(c.file.path).filename().string();
  if (name == "waves.mov" && c.damage == Missing) name = "File open error!";
  EXPECT_NE(log.find(name), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(DemoContent, BrokenContent, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.file.path + "_" + kDamageNames[info.param.damage];
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A room's files and the first level file, damaged, with the game played.
struct PlayedCase {
  const char* path;  // under the resource folder
  Damage damage;
  const char* logged;  // null: nothing to log, an empty file is a room without items
  GameApp::GameState reached;
  // The active room where one is reached: the kitchen clicked, or the bonus room that a day
  // with nothing to find goes on to.
  const char* room = "kitchen";
};

void PrintTo(const PlayedCase& c, std::ostream* os) { *os << c.path << ", " << kDamageNames[c.damage]; }

const GameApp::GameState kTitle = GameApp::STATE_TITLE, kMap = GameApp::STATE_MAP, kRoom = GameApp::STATE_ROOM;

const PlayedCase kPlayed[] = {
    {"gameres/rooms/kitchen/objects.ini", Missing, "data:rooms/kitchen/objects.ini", kRoom},
    {"gameres/rooms/kitchen/objects.ini", Empty, "has no object to find", kRoom},
    {"gameres/rooms/kitchen/objects.ini", Random, "aOptionsFile. Incorrect file: data:rooms/kitchen/objects.ini", kRoom},
    {"gameres/rooms/kitchen/objects.ini", UnknownClass, "object class 'Phantom' not registered", kRoom},
    {"gameres/rooms/kitchen/items.ini", Missing, "data:rooms/kitchen/items.ini", kRoom},
    {"gameres/rooms/kitchen/items.ini", Empty, nullptr, kRoom},
    {"gameres/rooms/kitchen/items.ini", Random, "aOptionsFile. Incorrect file: data:rooms/kitchen/items.ini", kRoom},
    {"gameres/rooms/kitchen/items.ini", BadContainers, "WARNING! Object count != container count for item '", kRoom},
    {"gameres/levels/01.ini", Missing, "GameApp::HandleStartClick - no level files, the game cannot start", kTitle},
    {"gameres/levels/01.ini", Empty, "GameApp::LoadLevel - data:levels/01.ini has no section General", kRoom,
     "#bonus_room"},
    {"gameres/levels/01.ini", Random, "aOptionsFile. Incorrect file: data:levels/01.ini", kRoom, "#bonus_room"},
};

class BrokenPlayedContent : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(BrokenPlayedContent, StartAndEnterRoomLogTheDamage) {
  const PlayedCase& c = GetParam();
  fs::path file = contentCopy() / c.path;
  ASSERT_TRUE(fs::is_regular_file(file)) << "the demo content has no " << c.path;
  const std::string original = damage(file, c.damage);
  const Played played = playGame("kitchen");
  testsupport::writeFile(file, original);
  EXPECT_EQ(played.state, c.reached);
  EXPECT_EQ(played.room, c.reached == kRoom ? c.room : "");
  if (c.logged) {
    EXPECT_NE(played.log.find(c.logged), std::string::npos) << played.log;
  }
}

INSTANTIATE_TEST_SUITE_P(RoomsAndLevels, BrokenPlayedContent, ::testing::ValuesIn(kPlayed),
                         [](const ::testing::TestParamInfo<PlayedCase>& info) {
                           std::string name = std::string(info.param.path) + "_" + kDamageNames[info.param.damage];
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
