// The game's application: it owns the managers and screens, starts the game up behind the
// splash screens and the loading bar, runs each frame of the title, map and rooms, pauses
// on the loss of focus and tears everything down in a fixed order. It is also the save
// entity "app" of the progress file.
#pragma once

#include <sys/types.h>

#include <string>

#include "game/ProfilesManager.h"
#include "game/SaveLoadEntity.h"
#include "game/URLOpener.h"
#include "game/WidgetMover.h"
#include "orvex/audio/a_musicmanager.h"
#include "orvex/kernel/a_application.h"
#include "orvex/kernel/a_time.h"

class aAmbientSoundSystem;
class aCmdLine;
class aImage;
class aImageManager;
class aSound;
class aSoundManager;
class SaveLoadSystem;
class SplashManager;
class TitleScreen;

namespace GUI {
class EventArgs;
class Server;
class Widget;
}  // namespace GUI

// The number of level files, counted at start-up.
extern int gLevelsCount;
extern aCmdLine* gCmdLineArgs;
// Play time of the current level in seconds; 0 on every title frame.
extern double gInGameTime;

class GameApp : public aApplication, public SaveLoadEntity {
 public:
  enum GameState { STATE_TITLE = 0, STATE_MAP = 1, STATE_ROOM = 2 };

  // The owners of the interface block: each lifts only its own.
  enum BlockReason { BLOCK_PAUSE = 1, BLOCK_LEVEL_END = 2, BLOCK_ITEM_PICK = 4 };

  GameApp();
  ~GameApp() override;

  int32_t Create(const std::string& appName, char** hInstance, char* lpCmdLine, const std::string& Developer) override;
  int32_t FinalCleanup() override;
  int32_t Run() override;
  int32_t MsgProc(platform::WindowRef window, unsigned int message, unsigned int wParam, long lParam) override;
  int32_t FrameMove() override;
  int32_t Render() override;
  void OnFocusLost() override;
  void OnFocusGain() override;
  void OnFullScreenToggled() override;
  bool IsFullScreenToggleEnabled() const override;

  // The progress payload belongs to the level flow; until it lands "app" carries none.
  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;

  void LoadMainResources();
  void CreateAllRooms();
  void InitInterface();

  // Shows "empty", the full-screen widget that takes every click, while any owner blocks.
  void BlockInterface(bool setting, BlockReason reason);
  bool IsInterfaceBlocked() const { return mBlockReasons != 0; }

  void UpdateTitleScreen();
  void ApplyCurrentProfileSettings();
  // The first-map greeting: the locale text "map_first_time" with the player's name.
  std::wstring MakeGreeting() const;

  // Title menu and options dialog.
  bool HandleQuitClick(const GUI::EventArgs& e);
  bool HandleSurveyClick(const GUI::EventArgs& e);
  bool HandleChangeProfileClick(const GUI::EventArgs& e);
  bool HandleOptionsClick(const GUI::EventArgs& e);
  bool HandleOptionsAppear(const GUI::EventArgs& e);
  bool HandleOptionsApplyClick(const GUI::EventArgs& e);
  bool HandleOptionsCancelClick(const GUI::EventArgs& e);
  bool HandleFullScreenClick(const GUI::EventArgs& e);
  bool HandleShowTooltipsClick(const GUI::EventArgs& e);
  bool HandleSoundVolumeChanged(const GUI::EventArgs& e);
  bool HandleSoundVolumeThumbReleased(const GUI::EventArgs& e);
  bool HandleMusicVolumeChanged(const GUI::EventArgs& e);

  // True once SIGTERM, SIGINT or SIGHUP arrived.
  static bool IsQuitSignalled();

  aImageManager* mImageMan = nullptr;
  aSoundManager* mSoundMan = nullptr;
  aMusicManager mMusicMgr{false};
  GUI::Server* mGuiServer = nullptr;
  SaveLoadSystem* mProgressSLSystem = nullptr;
  aTime mTimer{false};
  float mElapsed = 0;
  bool mMainResourcesLoaded = false;
  bool mQuitGame = false;
  GUI::Widget* mRootWidget = nullptr;
  GUI::Widget* mTitleWidget = nullptr;
  GameState mGameState = STATE_TITLE;
  bool mLevelCompleted = false;
  bool mIngameMenuOpen = false;
  aSound* mSndLevelCompleted = nullptr;
  aSound* mSndLevelFailed = nullptr;
  aSound* mSndTimeLow = nullptr;
  aSound* mSndRoomClear = nullptr;
  aSound* mSndMultiClick = nullptr;
  aSound* mSndRoomEnter = nullptr;
  aSound* mSndRoomExit = nullptr;
  aSound* mSndShowHint = nullptr;
  aSound* mSndGotClueCard = nullptr;
  bool mGamePaused = false;
  float mPauseElapsed = 0;
  aAmbientSoundSystem* mMapAmbience = nullptr;
  aAmbientSoundSystem* mTitleAmbience = nullptr;
  TitleScreen* mTitleScreen = nullptr;
  SplashManager* mSplashMgr = nullptr;
  ProfilesManager mProfManager;
  bool mSelectingProfile = false;
  bool mWaitLogoAppearance = false;
  std::string mSurveyURL;
  WidgetMover mWidgetMover;
  URLOpener mURLOpener;

 private:
  void ShowProfileName();
  // The window "options": anywhere below the root, or only as its direct child.
  GUI::Widget* FindOptions(bool recursive) const;
  // Its check box "fullscreen": enabled when the toggle is allowed, ticked as the profile.
  void UpdateFullScreenCheck(bool setTick);
  void InstallQuitSignals();
  void RestoreQuitSignals();

  int mBlockReasons = 0;
  aImage* mImgWhiteDot = nullptr;
  aImage* mImgPause = nullptr;
  bool mOverlayImagesFetched = false;
  bool mSignalsInstalled = false;
};
