// Every file of the demo content missing, empty, cut to half and replaced by random bytes:
// the game still starts, passes its splash screens, loads its main resources, runs the title
// for a while (or, for the files of rooms, levels and bonus rounds, loads the level that
// reads the file and enters its room) and ends cleanly, and for the files it reads its log
// names the file. The saves are damaged the same ways between two runs: the next start
// names the file, keeps the damaged one aside and plays on.
// The room and level files are also damaged the ways content goes wrong while the game is
// played: Start loads level 1, the player enters a room, and the log shows the damage.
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

#include "app_rig.h"
#include "game/GameApp.h"
#include "game/ProfilesManager.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/kernel/a_application.h"

namespace {

namespace fs = std::filesystem;

const int kFrames = 300;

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

// The bonus rounds' own files: the image folder named by the round and the subtitles some
// have. A round missing here leaves its folder unplayed (see EveryRoundFolderIsPlayed).
const struct {
  const char* roundClass;
  const char* folder;
  const char* subtitles;
} kRoundFiles[] = {
    {"AssembleLetter", "letter_assemble", nullptr}, {"DecodeLetter", "letter_decode", nullptr},
    {"AssembleRadio", "radio", "radio.srt"},        {"ChocolatesPuzzle", "chocolates", nullptr},
    {"CircularPuzzle", "circular", nullptr},        {"MemoryMatch", "memory", nullptr},
    {"OpenSafe", "safe", nullptr},                  {"OpenTrickWatch", "trick_watch", nullptr},
};

// Each level file's rooms in their order and its bonus round's class, read from the content.
struct LevelPlan {
  std::vector<std::string> rooms;
  std::string roundClass;
};

std::vector<LevelPlan> levelPlans(const fs::path& root) {
  std::vector<LevelPlan> plans;
  for (int level = 1;; ++level) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.ini", level);
    std::istringstream in(testsupport::readFile(root / "gameres/levels" / name));
    if (in.str().empty()) return plans;
    LevelPlan plan;
    std::string line, section;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
        section = line.substr(1, line.size() - 2);
        if (section.rfind("Room.", 0) == 0) plan.rooms.push_back(section.substr(5));
      } else if (section == "BonusRound" && line.rfind("Class=", 0) == 0) {
        plan.roundClass = line.substr(6);
      }
    }
    plans.push_back(plan);
  }
}

// Where a file's damage is met: the level Start and then the level's end lead to (0: none,
// the title is run) and the room entered in it.
struct Play {
  int level = 0;
  std::string room;
};

bool operator==(const Play& a, const Play& b) { return a.level == b.level && a.room == b.room; }
void PrintTo(const Play& p, std::ostream* os) { *os << "level " << p.level << " room '" << p.room << "'"; }

// A room's files and texts are read when a level with the room loads and the player enters
// it, a level file when its level loads (its first room entered), the day's music when level
// 1 loads, a round's files when its level loads and the bonus room is entered.
Play playedAt(const std::string& path, const std::vector<LevelPlan>& plans) {
  auto levelOfRoom = [&](const std::string& room) {
    for (size_t i = 0; i < plans.size(); ++i)
      if (std::find(plans[i].rooms.begin(), plans[i].rooms.end(), room) != plans[i].rooms.end())
        return Play{int(i) + 1, room};
    return Play{};
  };
  for (const char* folder : {"gameres/rooms/", "gameres/loc/room_"})
    if (path.rfind(folder, 0) == 0) {
      const std::string rest = path.substr(std::string(folder).size());
      return levelOfRoom(rest.substr(0, rest.find_first_of("/.")));
    }
  if (path.rfind("gameres/levels/", 0) == 0) {
    const int level = std::atoi(fs::path(path).stem().c_str());
    if (level < 1 || size_t(level) > plans.size()) return Play{};
    const LevelPlan& plan = plans[size_t(level) - 1];
    return Play{level, plan.rooms.empty() ? std::string() : plan.rooms.front()};
  }
  if (path.rfind("gameres/music/", 0) == 0 && path != "gameres/music/menu_theme.ogg") return Play{1, "study"};
  for (const auto& r : kRoundFiles) {
    const bool own = path.rfind(std::string("gameres/images/bonus/") + r.folder + "/", 0) == 0 ||
                     (r.subtitles && path == std::string("gameres/loc/") + r.subtitles);
    if (!own) continue;
    for (size_t i = 0; i < plans.size(); ++i)
      if (plans[i].roundClass == r.roundClass) return Play{int(i) + 1, "#bonus_room"};
  }
  return Play{};
}

// What the log must name after each damage of a file the game reads while it is played: a
// text is read as lines (only a missing one is sure to be noticed), a level file's damage
// leaves it without its sections, a cut JPEG or Ogg Vorbis still decodes.
unsigned playedLogged(const std::string& path) {
  const std::string ext = fs::path(path).extension().string();
  if (path.rfind("gameres/levels/", 0) == 0) return 1u << Missing | 1u << Empty | 1u << Random;
  if (ext == ".png" || ext == ".wav") return kBinary;
  if (ext == ".jpg" || ext == ".ogg") return kResilient;
  return kText;
}

// Every file of the demo content, in path order: each damaged in all four ways for the whole
// table, or in one of them, taken in turn from file to file, for a run of every test.
std::vector<Case> allCases() {
  std::vector<std::string> paths;
  const fs::path root = std::getenv("WYCKHOLT_HOME");
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) paths.push_back(fs::relative(e.path(), root).string());
  std::sort(paths.begin(), paths.end());
  const std::vector<LevelPlan> plans = levelPlans(root);
  std::vector<Case> cases;
  for (const std::string& path : paths) {
    File f{path, 0};
    for (const File& r : kRead)
      if (r.path == path) f = r;
    if (playedAt(path, plans).level > 0) f.logged = playedLogged(path);
#ifdef BROKEN_CONTENT_ALL
    for (Damage d : {Missing, Empty, Half, Random}) cases.push_back({f, d});
#else
    const Damage kinds[] = {Missing, Empty, Half, Random};
    cases.push_back({f, kinds[cases.size() % 4]});
#endif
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
// with atFrame(i) run before frame i, in the home folder `homeDir` (a fresh one when empty);
// returns its log.
std::string runGame(int ticks, const std::function<void(int)>& atFrame, const std::string& homeDir = "") {
  testsupport::TempDir scratch;
  const std::string home = homeDir.empty() ? scratch.path() : homeDir;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(home, ec))
    if (e.path().filename() == "orvex.log") fs::remove(e.path(), ec);
  apprig::AppRig rig(home, false);
  rig.system.ticks = ticks;
  int frames = 0;
  rig.system.beforeTick = [&](int i) {
    rig.clock.advanceSeconds(0.19);
    frames = i + 1;
    atFrame(i);
  };
  EXPECT_EQ(rig.run(), 0);
  EXPECT_EQ(frames, ticks);
  EXPECT_TRUE(rig.system.exits.empty());

  std::string log;
  for (const auto& e : fs::recursive_directory_iterator(home))
    if (e.path().filename() == "orvex.log") log += testsupport::readFile(e.path());
  return log;
}

// Frames of the played cases: the title takes input from frame 38 on.
const int kStartFrame = 45;
const int kEnterFrame = 55;
const int kPlayedFrames = kFrames;

// What a played run reached after its last frame, and its log.
struct Played {
  std::string log;
  GameApp::GameState state = GameApp::STATE_TITLE;
  std::string room;  // the active room, empty on the map or the title
};

// The program with a profile (a new one, or the one the home's saves hold): Start loads
// level 1, or the saved level, and the game goes on to the level played at, where the
// player enters its room.
Played playGame(const Play& play, const std::string& home = "", bool newProfile = true) {
  Played played;
  played.log = runGame(kPlayedFrames, [&](int i) {
    auto* app = static_cast<GameApp*>(aApplication::GetInstance());
    if (i == 0 && newProfile) {
      apprig::addTestProfile();
    } else if (i == kStartFrame) {
      GUI::WidgetEventArgs args(nullptr);
      app->HandleStartClick(args);
    } else if (i == kStartFrame + 1 && play.level > Profile::Current.mLevelNum) {
      // As the levels' ends would lead there.
      Profile::Current.mLevelNum = play.level;
      app->LoadLevel(true, false, std::string());
    } else if (i == kEnterFrame && !play.room.empty()) {
      // As the map's button would, when the level loaded the room.
      app->GotoRoom(play.room);
    } else if (i == kPlayedFrames - 1) {
      played.state = app->mGameState;
      if (app->mActiveRoom) played.room = app->mActiveRoom->GetName();
    }
  }, home);
  Profile::Current = Profile();
  return played;
}

TEST(BrokenContentTable, FilesArePlayedWhereTheyAreRead) {
  const std::vector<LevelPlan> plans = {{{"study", "kitchen"}, "AssembleLetter"}, {{"study", "library"}, "AssembleRadio"}};
  const struct {
    const char* path;
    Play play;
  } rows[] = {
      {"gameres/rooms/kitchen/images/apple.png", {1, "kitchen"}},
      {"gameres/rooms/study/objects.ini", {1, "study"}},
      {"gameres/loc/room_library.txt", {2, "library"}},
      {"gameres/rooms/study_night/objects.ini", {}},
      {"gameres/levels/02.ini", {2, "study"}},
      {"gameres/levels/03.ini", {}},
      {"gameres/music/level_study.ogg", {1, "study"}},
      {"gameres/music/menu_theme.ogg", {}},
      {"gameres/images/bonus/radio/cover.png", {2, "#bonus_room"}},
      {"gameres/loc/radio.srt", {2, "#bonus_room"}},
      {"gameres/images/bonus/letter_assemble/letter1/01.png", {1, "#bonus_room"}},
      {"gameres/images/bonus/memory/tiles.png", {}},
      {"gameres/loc/main.txt", {}},
      {"gameres/images/map/study.png", {}},
  };
  for (const auto& r : rows) EXPECT_EQ(playedAt(r.path, plans), r.play) << r.path;
}

// Every round's folder is played in the bonus room of its level: a round whose class the table
// does not know would leave its files to the title's run.
TEST(BrokenContentTable, EveryRoundFolderIsPlayed) {
  const std::vector<LevelPlan> plans = levelPlans(contentCopy());
  for (const auto& e : fs::directory_iterator(contentCopy() / "gameres/images/bonus"))
    if (e.is_directory()) {
      const std::string path = "gameres/images/bonus/" + e.path().filename().string() + "/ImageList.txt";
      EXPECT_EQ(playedAt(path, plans).room, "#bonus_room") << path;
    }
}

class BrokenContent : public ::testing::TestWithParam<Case> {};

TEST_P(BrokenContent, AppRunsAndLogsTheFile) {
  const Case& c = GetParam();
  fs::path file = contentCopy() / c.file.path;
  // Where the file is read, known from the level files before any of them is damaged.
  const Play play = playedAt(c.file.path, levelPlans(contentCopy()));
  const std::string original = damage(file, c.damage);
  // The splash screens pass in some 36 frames, the main resources load in the next, and the
  // title runs the rest, or the game is played where the file is read.
  const std::string log = play.level == 0 ? runGame(kFrames, [](int) {}) : playGame(play).log;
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
  const Played played = playGame(Play{1, "kitchen"});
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

// The saves of a played run damaged before the next start.
struct SaveCase {
  const char* file;  // the end of its name
  Damage damage;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.file << ", " << kDamageNames[c.damage]; }

class BrokenSaves : public ::testing::TestWithParam<SaveCase> {};

TEST_P(BrokenSaves, NextStartNamesTheFileKeepsItAsideAndPlaysOn) {
  const SaveCase& c = GetParam();
  testsupport::TempDir home;
  const Play study{1, "study"};
  playGame(study, home.path());
  fs::path file;
  for (const auto& e : fs::recursive_directory_iterator(home.path())) {
    const std::string name = e.path().filename().string();
    const bool profiles = name.size() > 13 && name.compare(name.size() - 13, 13, "_profiles.dat") == 0;
    if (e.path().extension() == ".dat" && profiles == (std::string(c.file) == "_profiles.dat")) file = e.path();
  }
  ASSERT_FALSE(file.empty()) << "the first run saved no " << c.file;
  damage(file, c.damage);
  const std::string damaged = testsupport::readFile(file);

  const Played played = playGame(study, home.path(), false);
  EXPECT_NE(played.log.find(file.filename().string() + "\" load failed!"), std::string::npos) << played.log;
  if (c.damage != Missing) {
    EXPECT_EQ(testsupport::readFile(file.string() + ".bad"), damaged);
  }
  EXPECT_EQ(played.state, kRoom);
  EXPECT_EQ(played.room, "study");
}

INSTANTIATE_TEST_SUITE_P(Saves, BrokenSaves,
                         ::testing::Values(SaveCase{"_profiles.dat", Missing}, SaveCase{"_profiles.dat", Empty},
                                           SaveCase{"_profiles.dat", Half}, SaveCase{"_profiles.dat", Random},
                                           SaveCase{"progress", Missing}, SaveCase{"progress", Empty},
                                           SaveCase{"progress", Half}, SaveCase{"progress", Random}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                           return std::string(info.param.file[0] == '_' ? "profiles" : "progress") + "_" +
                                  kDamageNames[info.param.damage];
                         });

}  // namespace
