#include "app_rig.h"

#include <SDL.h>

#include <cstdlib>

#include "game/ProfilesManager.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define APPRIG_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define APPRIG_ASAN 1
#endif
#ifdef APPRIG_ASAN
// The sanitizer's allocator figure (GCC installs no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace apprig {

size_t heapBytes() {
#ifdef APPRIG_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

void addTestProfile() {
  ProfilesManager profiles;
  Profile::Current.mName = "Tester";
  profiles.AddProfile(Profile::Current);
  profiles.Save();
}

OffscreenVideo::OffscreenVideo() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  unsetenv("DISPLAY");
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  // Kept loaded: unloading Mesa with the last window would look like leaks.
  SDL_GL_LoadLibrary(nullptr);
}

AppRig::AppRig(const std::string& home, bool loopAdvancesClock)
    : system(loopAdvancesClock ? &clock : nullptr),
      homeEnv_("HOME", home.c_str()),
      xdgEnv_("XDG_DATA_HOME", (home + "/share").c_str()) {}

int AppRig::run() {
  char arg0[] = "wyckholt";
  char* argv[] = {arg0, nullptr};
  return wyckholt_main(1, argv);
}

}  // namespace apprig
