// The game's readers through the running game on the demo content (fuzz::needGame): the
// whole level file, the bonus rounds' level keys and files, the credits, the tips, the card
// order, the profiles file and the progress file. Each input replaces one file of the
// content, is loaded where the game loads it, played for some frames with the clicks, drags
// and keys the input chooses, and left for the title.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "game/BonusRoom.h"
#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/Profile.h"
#include "game/ProfilesManager.h"
#include "game/SaveLoadSystem.h"
#include "game/TipManager.h"
#include "game/credits/CCreditsMain.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/locale/a_localeserver.h"
#include "test_support.h"

namespace {

std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// The title's start as the player presses it: the saved game resumes or a new one begins.
void pressStart(GameApp& app) {
  GUI::EventArgs args;
  app.HandleStartClick(args);
}

// Every room the level loaded, visited from the map for some frames, then the map again.
void visitRooms(GameApp& app, const uint8_t* data, size_t size) {
  std::vector<std::string> names;
  for (auto& entry : app.mRoomList)
    if (entry.second->IsLoaded()) names.push_back(entry.first);
  for (const std::string& name : names) {
    app.GotoRoom(name);
    fuzz::gamePlay(data, size, 12);
    app.ExitActiveRoom(false);
    app.mGameState = GameApp::STATE_MAP;
  }
}

// Level `level` of the content as it stands, begun afresh from the title as a new game
// begins, and played.
void playLevel(GameApp& app, int level, const uint8_t* data, size_t size) {
  SetWidgetVisible(app.mTitleWidget, false);
  for (GUI::Widget* w : {app.mPanelWidget, app.mMapWidget, app.mMapInfoWidget}) SetWidgetVisible(w, true);
  if (app.mTipManager) app.mTipManager->Reset(true);
  for (auto& entry : app.mRoomList) entry.second->Reset();
  Profile::Current.mLevelNum = level;
  app.LoadLevel(true, true, std::string());
  app.mGameState = GameApp::STATE_MAP;
  fuzz::gamePlay(data, size, 20);
  visitRooms(app, data, size);
  fuzz::gameToTitle();
}

// The bonus room loaded from the level file alone (the rooms stay as they are), entered
// without its intro and played.
void playBonusRound(GameApp& app, const std::string& levelFile, int level, const uint8_t* data, size_t size) {
  Profile::Current.mLevelNum = level;
  aOptionsFile options(levelFile);
  app.mBonusRoom->LoadResources(options);
  app.mBonusRoom->ShowIntroAfterEntry(false);
  app.mGameState = GameApp::STATE_MAP;
  app.GotoRoom("#bonus_room");
  fuzz::gamePlay(data, size, 60);
  if (app.mBonusRoom->IsLoaded()) app.mBonusRoom->Render();
  fuzz::gameToTitle();
  app.mBonusRoom->UnloadResources();
}

// A round's own file replaced, played in the round of the level that names it.
int roundFile(const char* rel, int level, const uint8_t* data, size_t size) {
  GameApp& app = fuzz::needGame();
  fuzz::GameFile file(rel, data, size);
  char levelFile[32];
  std::snprintf(levelFile, sizeof levelFile, "data:levels/%02d.ini", level);
  playBonusRound(app, levelFile, level, data, size);
  return 0;
}

// The level file without its "CardsOrder" section.
std::string withoutCardsOrder(const std::string& level) {
  std::string out;
  bool skipping = false;
  size_t start = 0;
  while (start < level.size()) {
    size_t end = level.find('\n', start);
    if (end == std::string::npos) end = level.size();
    const std::string line = level.substr(start, end - start);
    if (!line.empty() && line[0] == '[') skipping = line.compare(0, 12, "[CardsOrder]") == 0;
    if (!skipping) out += line + "\n";
    start = end + 1;
  }
  return out;
}

// The Fuzz profile alone in the profiles file, current, at level 1.
void resetProfiles(GameApp& app) {
  Profile::Current = Profile();
  Profile::Current.mFullScreen = false;
  Profile::Current.mVSync = false;
  Profile::Current.mName = "Fuzz";
  {
    ProfilesManager profiles;
    profiles.AddProfile(Profile::Current);
    profiles.Save();
  }
  app.mProfManager.Load();
}

// The tip's widgets put back as the first input met them: a new manager reads its measures
// from them, and the last manager's tips moved them. Without this, each input pushed the
// tip's buttons further down, until their text lay past what a short holds.
void restoreTipLayout(GameApp& app) {
  static std::vector<std::pair<GUI::Widget*, aRect>> layout;
  if (layout.empty())
    for (const char* name : {"balloon", "text", "dont_show", "close"})
      if (GUI::Widget* w = FindWidget(FindWidget(app.mRootWidget, "game_tip"), name))
        layout.emplace_back(w, w->GetAreaRect());
  for (const auto& [w, rect] : layout) w->SetAreaRect(rect);
}

}  // namespace

int fuzz_level(const uint8_t* data, size_t size) {
  GameApp& app = fuzz::needGame();
  fuzz::GameFile file("levels/01.ini", data, size);
  playLevel(app, 1, data, size);
  return 0;
}

// The "CardsOrder" section of day two, played through the card room too.
int fuzz_cardsorder(const uint8_t* data, size_t size) {
  GameApp& app = fuzz::needGame();
  const std::string level = testsupport::readFile(fuzz::GameFile::original("levels/02.ini"));
  fuzz::GameFile file("levels/02.ini", withoutCardsOrder(level) + "[CardsOrder]\n" + text(data, size));
  playLevel(app, 2, data, size);
  return 0;
}

// A level file as the bonus room reads it: its "BonusRound" section names the round's class
// and holds its keys; every registered class is reached through the factory.
int fuzz_bonusround(const uint8_t* data, size_t size) {
  GameApp& app = fuzz::needGame();
  fuzz::GameFile file("levels/01.ini", data, size);
  playBonusRound(app, "data:levels/01.ini", 1, data, size);
  return 0;
}

int fuzz_letterlayout(const uint8_t* data, size_t size) {
  return roundFile("images/bonus/letter_assemble/letter1/layout.txt", 1, data, size);
}

int fuzz_letterparams(const uint8_t* data, size_t size) {
  return roundFile("images/bonus/letter_assemble/letter1/params.ini", 1, data, size);
}

// The decoding's layout is a picture: its colours mark the words.
int fuzz_decodelayout(const uint8_t* data, size_t size) {
  return roundFile("images/bonus/letter_decode/letter2/layout.png", 2, data, size);
}

int fuzz_decodeparams(const uint8_t* data, size_t size) {
  return roundFile("images/bonus/letter_decode/letter2/params.ini", 2, data, size);
}

int fuzz_radiolayout(const uint8_t* data, size_t size) {
  return roundFile("images/bonus/radio/layout.txt", 3, data, size);
}

// The credits, made from the file as the game makes them and played from the title.
int fuzz_credits(const uint8_t* data, size_t size) {
  GameApp& app = fuzz::needGame();
  fuzz::GameFile file("credits.ini", data, size);
  delete app.mCredits;
  app.mCredits = new CCreditsMain(aLocaleServer::instance(), app.mImageMan, "credits", "data:credits.ini");
  GUI::EventArgs args;
  app.HandleCreditsClick(args);
  fuzz::gamePlay(data, size, 90);
  // Long frames run the screens through to the end and round again.
  for (int i = 0; i < 20; ++i) fuzz::gameTick(3.0f);
  fuzz::gameToTitle();
  return 0;
}

// The tips, each asked for at points all over the screen, faded, counted through a level
// end and saved and loaded with the progress.
int fuzz_tips(const uint8_t* data, size_t size) {
  GameApp& app = fuzz::needGame();
  fuzz::GameFile file("tips.ini", data, size);
  // The game makes its tips once and never drops them while the interface lives: the old
  // ones stay, since their click handlers stay on the tip's widgets.
  static std::vector<TipManager*> kept;
  kept.push_back(app.mTipManager);
  restoreTipLayout(app);
  app.mTipManager = new TipManager();
  TipManager& tips = *app.mTipManager;
  aOptionsFile ini(file.path());
  std::vector<std::string> names = {"clock", "item", "container", "evidence_room_intro", ""};
  for (ini.firstSection(); !ini.isEndOfSections(); ini.nextSection()) names.push_back(ini.getCurrentSectionName());
  int point = 0;
  for (const std::string& name : names) {
    for (int round = 0; round < 2; ++round) {
      const int x = (point * 397) % 1100 - 40, y = (point * 211) % 850 - 40;
      ++point;
      tips.ShowTip(x, y, name, round ? L"" : L"a tip of its own");
      fuzz::gameTick(0.2f);
      tips.Update(0.2f);
    }
    tips.HideAllTips();
  }
  fuzz::gamePlay(data, size, 10);
  tips.OnLevelCompleted();
  const std::string saved = fuzz::workDir() + "tips.dat";
  SaveLoadSystem sl(4);
  sl.BeginSave(saved, SAVE_FORMAT_VERSION);
  sl.SaveEntity(&tips);
  sl.Finish();
  tips.Reset(true);
  if (sl.BeginLoad(saved, SAVE_FORMAT_VERSION)) {
    sl.LoadEntity(&tips);
    sl.Finish();
  }
  tips.Reset(false);
  fuzz::gameToTitle();
  return 0;
}

// The input as the profiles file in either form (fuzz::saveFileBytes), loaded as the game
// loads it, its current profile's game started and played.
int fuzz_profiles(const uint8_t* data, size_t size) {
  GameApp& app = fuzz::needGame();
  testsupport::writeFile(ProfilesManager::GetProfilesFileName(), fuzz::saveFileBytes(data, size));
  app.mProfManager.Load();
  app.mProfManager.ShowDialog(false);
  fuzz::gamePlay(data, size, 8);
  app.ApplyCurrentProfileSettings();
  // The profile's own game is the progress target's; here each begins anew.
  Profile::Current.DeleteSavedGame();
  pressStart(app);
  fuzz::gamePlay(data, size, 20);
  fuzz::gameToTitle();
  resetProfiles(app);
  return 0;
}

// The input as the progress file of the current profile in either form, resumed from the
// title as the player resumes it, played in every room it loaded and saved again on leaving.
int fuzz_progress(const uint8_t* data, size_t size) {
  GameApp& app = fuzz::needGame();
  testsupport::writeFile(Profile::Current.GetFileName(), fuzz::saveFileBytes(data, size));
  pressStart(app);
  fuzz::gamePlay(data, size, 20);
  visitRooms(app, data, size);
  fuzz::gameToTitle();
  resetProfiles(app);
  return 0;
}
