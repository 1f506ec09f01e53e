#include "game/GameMain.h"

#include <cstdint>

#include "game/GameApp.h"

int GameMain() {
  GameApp app;
  // The engine only stores the instance placeholder; the game reads no arguments.
  static char placeholder[] = "wyckholt";
  static char emptyCommandLine[] = "";
  char* instance = placeholder;
  if (app.Create("Wyckholt", &instance, emptyCommandLine, "Glimwick Games") == 0) {
    try {
      app.Run();
      app.FinalCleanup();
    } catch (int32_t) {
      // Run has shown the failure; nothing is saved or freed.
    }
  }
  return 0;
}
