// Every file of the demo content missing, empty, cut to half and replaced by random bytes:
// the small application still starts, runs 60 frames and ends cleanly, and for the files it
// reads at start its log names the file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "orvex/kernel/a_application.h"
#include "platform/double/test_audio.h"
#include "platform/double/test_display.h"
#include "platform/double/test_system.h"
#include "test_support.h"

int wyckholt_main(int argc, char** argv);

namespace {

namespace fs = std::filesystem;

enum Damage { Missing, Empty, Half, Random };
const char* const kDamageNames[] = {"missing", "empty", "half", "random"};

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

// The files the application reads at start, with what their damage must log. Every other
// file of the demo content is damaged too, for the application to survive it.
const File kRead[] = {
    {"gameres/images/demo/backdrop.jpg", kResilient},
    {"gameres/images/demo/checker.png", kBinary},
    {"gameres/images/demo/gradient.png", kBinary},
    {"gameres/images/demo/glow.png", kBinary},
    {"gameres/images/demo/ball.png", kBinary},
    {"gameres/images/showcase/ImageList.txt", kText},
    {"gameres/images/showcase/badge.png", kBinary},
    {"gameres/images/showcase/sky.jpg", kResilient},
    {"gameres/images/showcase/stone.jng", kBinary},
    {"gameres/images/showcase/lantern.jng", kBinary},
    {"gameres/images/showcase/walker.png", kBinary},
    {"gameres/images/showcase/photos/sea view.jpg", kResilient},
    {"gameres/images/showcase/icons/ImageList.txt", kText},
    {"gameres/images/showcase/icons/coin.png", kBinary},
    {"gameres/images/showcase/icons/key.jng", kBinary},
    {"gameres/fonts/sans18.txt", kText},
    {"gameres/fonts/sans18.png", kBinary},
    {"gameres/fonts/serif28.txt", kText},
    {"gameres/fonts/sansbold22.png", kBinary},
    {"gameres/particles/ImageList.txt", kText},
    {"gameres/particles/config.ini", kText},
    {"gameres/particles/sparkles.txt", kText},
    {"gameres/particles/smoke.txt", kText},
    {"gameres/particles/spark.png", kBinary},
    {"gameres/sounds/SoundList.txt", kText},
    {"gameres/sounds/click.wav", kBinary},
    {"gameres/sounds/ambient/SoundList.txt", kText},
    {"gameres/sounds/ambient/wind.wav", kBinary},
    {"gameres/sounds/ambient/title_screen.ini", kText},
    {"gameres/music/menu_theme.ogg", kResilient},
    {"gameres/video/waves.mov", kBinary},
    {"gameres/loc/main.txt", kText},
    {"gameres/gui/ImageList.txt", kText},
    {"gameres/gui/gui_frame.png", kBinary},
    {"gameres/gui/gui_cursor.png", kBinary},
    {"gameres/gui/main.agui", kText},
    {"gameres/gui/regions/disc.bmp", kBinary},
};

const fs::path& contentCopy();

void removeContentCopy() {
  std::error_code ec;
  fs::remove_all(contentCopy(), ec);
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

class BrokenContent : public ::testing::TestWithParam<Case> {};

TEST_P(BrokenContent, AppRunsAndLogsTheFile) {
  const Case& c = GetParam();
  fs::path file = contentCopy() / c.file.path;
  const std::string original = testsupport::readFile(file);
  switch (c.damage) {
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
  }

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
  platform::TestSystem system;
  system.ticks = 60;
  int frames = 0;
  system.beforeTick = [&](int i) { frames = i + 1; };
  platform::ScopedSystem useSystem(system);

  char arg0[] = "wyckholt";
  char* argv[] = {arg0, nullptr};
  EXPECT_EQ(wyckholt_main(1, argv), 0);
  EXPECT_EQ(frames, 60);
  EXPECT_TRUE(system.exits.empty());
  testsupport::writeFile(file, original);

  std::string log;
  for (const auto& e : fs::recursive_directory_iterator(home.path()))
    if (e.path().filename() == "orvex.log") log += testsupport::readFile(e.path());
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

}  // namespace
