// Every file the small application reads at start, missing, empty, cut to half and replaced
// by random bytes: the application still starts, runs 60 frames and ends cleanly, and its
// log names the file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
  const char* path;  // under gameres/
  unsigned logged;
};

const File kFiles[] = {
    {"images/demo/backdrop.jpg", kResilient},
    {"images/demo/checker.png", kBinary},
    {"images/demo/gradient.png", kBinary},
    {"images/demo/glow.png", kBinary},
    {"images/demo/ball.png", kBinary},
    {"images/showcase/ImageList.txt", kText},
    {"images/showcase/badge.png", kBinary},
    {"images/showcase/sky.jpg", kResilient},
    {"images/showcase/stone.jng", kBinary},
    {"images/showcase/lantern.jng", kBinary},
    {"images/showcase/walker.png", kBinary},
    {"images/showcase/photos/sea view.jpg", kResilient},
    {"images/showcase/icons/ImageList.txt", kText},
    {"images/showcase/icons/coin.png", kBinary},
    {"images/showcase/icons/key.jng", kBinary},
    {"fonts/sans18.txt", kText},
    {"fonts/sans18.png", kBinary},
    {"fonts/serif28.txt", kText},
    {"fonts/sansbold22.png", kBinary},
    {"particles/ImageList.txt", kText},
    {"particles/config.ini", kText},
    {"particles/sparkles.txt", kText},
    {"particles/smoke.txt", kText},
    {"particles/spark.png", kBinary},
    {"sounds/SoundList.txt", kText},
    {"sounds/click.wav", kBinary},
    {"sounds/ambient/SoundList.txt", kText},
    {"sounds/ambient/wind.wav", kBinary},
    {"sounds/ambient/title_screen.ini", kText},
    {"music/menu_theme.ogg", kResilient},
    {"video/waves.mov", kBinary},
    {"loc/main.txt", kText},
    {"gui/ImageList.txt", kText},
    {"gui/gui_frame.png", kBinary},
    {"gui/gui_cursor.png", kBinary},
    {"gui/main.agui", kText},
    {"gui/regions/disc.bmp", kBinary},
};

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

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

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const File& f : kFiles)
    for (Damage d : {Missing, Empty, Half, Random}) cases.push_back({f, d});
  return cases;
}

class BrokenContent : public ::testing::TestWithParam<Case> {};

TEST_P(BrokenContent, AppRunsAndLogsTheFile) {
  const Case& c = GetParam();
  fs::path file = contentCopy() / "gameres" / c.file.path;
  const std::string original = readAll(file);
  ASSERT_FALSE(original.empty()) << "not in the demo content: " << c.file.path;
  switch (c.damage) {
    case Missing:
      fs::remove(file);
      break;
    case Empty:
      writeAll(file, "");
      break;
    case Half:
      writeAll(file, original.substr(0, original.size() / 2));
      break;
    case Random: {
      std::mt19937 rng(unsigned(original.size()));
      std::string noise(original.size(), '\0');
      for (char& ch : noise) ch = char(rng());
      writeAll(file, noise);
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
  writeAll(file, original);

  std::string log;
  for (const auto& e : fs::recursive_directory_iterator(home.path()))
    if (e.path().filename() == "orvex.log") log += readAll(e.path());
  if (!(c.file.logged & 1u << c.damage)) return;
  // The movie player's one line for a file that does not open names no file.
  std::string name = fs::path(c.file.path).filename().string();
  if (name == "waves.mov" && c.damage == Missing) name = "File open error!";
  EXPECT_NE(log.find(name), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(DemoContent, BrokenContent, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name = std::string(info.param.file.path) + "_" + kDamageNames[info.param.damage];
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
