#include "fuzz_support.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "game/GameApp.h"
#include "game/SaveLoadSystem.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/kernel/a_application.h"
#include "platform/double/test_audio.h"
#include "platform/double/test_display.h"
#include "platform/p_fsound.h"
#include "test_support.h"

namespace fuzz {
namespace {

void removeWorkDir() {
  std::error_code ec;
  std::filesystem::remove_all(workDir(), ec);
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
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("DISPLAY");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Kept loaded: unloading Mesa with the last window would look like leaks.
    SDL_GL_LoadLibrary(nullptr);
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
