/*
 * Picks the process-level services: an installed object if set, otherwise the SDL one.
 */
#include "p_system.h"

#include "sdl/sdl_system.h"

namespace platform {
namespace {
System* g_system = nullptr;
}

System& system() {
  static SdlSystem sdl;
  return g_system ? *g_system : sdl;
}

void setSystem(System* s) { g_system = s; }

}  // namespace platform
