// Until the game shell lands, a small application on the engine: folders, log, frames.
#include "orvex/kernel/a_application.h"

int main(int, char** argv) {
  aApplication app;
  static char empty[] = "";
  if (app.Create("Wyckholt", argv, empty, "Glimwick Games") != 0) return 1;
  app.Run();
  app.FinalCleanup();
  return 0;
}
