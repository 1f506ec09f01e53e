// The game's application: it owns the managers and screens, starts the game up behind the
// splash screens and the loading bar, runs each frame of the title, map and rooms, pauses
// on the loss of focus and tears everything down in a fixed order. It is also the save
// entity "app" of the progress file.
#pragma once

#include <sys/types.h>

#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/ProfilesManager.h"
#include "game/Room.h"
#include "game/SaveLoadEntity.h"
#include "game/URLOpener.h"
#include "game/WidgetMover.h"
#include "orvex/audio/a_musicmanager.h"
#include "orvex/file/a_stringlist.h"
#include "orvex/gfx/a_image.h"
#include "orvex/kernel/a_application.h"
#include "orvex/kernel/a_time.h"

class aAmbientSoundSystem;
class aCmdLine;
class aImage;
class aImageManager;
class aParticlesManager;
class aSound;
class aSoundManager;
class BonusRoom;
class CardRoom;
class CCreditsMain;
class ClueCard;
class EvidenceRoom;
class RoomButton;
class SaveLoadSystem;
class ScenePlayer;
class SplashManager;
class SpyRoom;
class TipManager;
class TitleScreen;

namespace GUI {
class EventArgs;
class Server;
class StaticImage;
class Widget;
}  // namespace GUI

// The number of level files, counted at start-up.
extern int gLevelsCount;
extern aCmdLine* gCmdLineArgs;
// Play time of the current level in seconds; 0 on every title frame.
extern double gInGameTime;

// The locale key of a text of the current level: "lev" + level number + "." + suffix.
std::string GetLevelLocString(const char* suffix);

// What the game does once the last queued message box is closed. Bit 128 marks a result
// that ends the level: once one is queued, nothing else joins the queue.
enum MsgCloseResult {
  MSG_CLOSE = 0,
  MSG_CLOSE_EXIT_MAP = 1,
  MSG_CLOSE_PLAY_BONUS_ROUND = 3,
  MSG_CLOSE_BLINK_ROOMS = 5,
  MSG_CLOSE_COMPLETE_LEVEL = 130,
  MSG_CLOSE_RESTART_LEVEL = 132
};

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

  // One queued message box. The picture is the message's own handle: it shares the
  // texture and outlives whatever the pusher does with its picture.
  struct GameMsg {
    GUI::StaticImage* widget = nullptr;
    std::wstring text;  // empty: the box keeps its text
    aSound* sound = nullptr;
    std::optional<aImage> image;
  };

  // The time a burst of random clicks in a room takes from the clock.
  static constexpr float STUPID_CLICK_PENALTY_TIME = 30.0f;

  // The progress: the level and the level flow, then the rooms in name order.
  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;
  void SaveChildren(SaveLoadSystem* sl) override;
  void LoadChildren(SaveLoadSystem* sl) override;
  // Writes the current profile's progress file unless saving is off.
  void SaveProgress();

  // Loads the level of the current profile's level number. normal false turns saving off
  // for the rest of the run; an empty sceneName opens with the level's "StartScene".
  void LoadLevel(bool normal, bool playScene, std::string sceneName);

  void LoadMainResources();
  void CreateAllRooms();
  void InitInterface();

  // Shows "empty", the full-screen widget that takes every click, while any owner blocks.
  void BlockInterface(bool setting, BlockReason reason);
  bool IsInterfaceBlocked() const { return mBlockReasons != 0; }

  void UpdateTitleScreen();
  // One frame of the map or a room.
  void UpdateGame();
  // One frame of the level clock.
  void UpdateTime();
  void UpdateActiveRoom();
  // Starts the end of the level; the next level follows in UpdateGame.
  void CompleteLevel();
  // The level again from its start, after the time ran out.
  void RestartLevel();

  // The message-box queue. The box is a StaticImage anywhere below the root; false when it
  // is missing or while a level-ending message waits.
  bool PushMessage(const std::string& widgetName, MsgCloseResult closeResult, const std::wstring& text, aImage* image,
                   aSound* sound);
  // The text as a locale key; an empty or unknown key gives an empty text.
  bool PushMessage(const std::string& widgetName, MsgCloseResult closeResult, const std::string& locID, aImage* image,
                   aSound* sound);
  void ShowMessage(GameMsg msg);
  bool HandleMsgCloseClick(const GUI::EventArgs& e);
  bool HandleMsgCardCloseClick(const GUI::EventArgs& e);
  bool HandleMsgCardAppear(const GUI::EventArgs& e);

  // Map, panel and room navigation.
  void GotoRoom(std::string roomName);
  void ExitActiveRoom(bool playSound);
  Room* FindRoom(std::string name);
  void UpdateLevelStats();
  void UpdatePanelButtons();
  void UnhideRooms();
  void ResetRoomsBlinking();
  // Every clue and enough of the listed items of the visible rooms are found.
  bool AllItemsPicked() const;
  int GetHintsCount() const { return mHintsCount; }
  HintsPermission GetHintsPermission() const;
  bool IsScenePlaying() const;
  // A message is queued or the help window is up: rooms hold their input and timers.
  bool IsMessageOpen() const;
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
  // The credits in place of the title menu, and back.
  bool HandleCreditsClick(const GUI::EventArgs& e);
  bool HandleCreditsBackClick(const GUI::EventArgs& e);

  // Map and panel.
  bool HandleMapClick(const GUI::EventArgs& e);
  bool HandleRoomClick(const GUI::EventArgs& e);
  bool HandleCardRoomClick(const GUI::EventArgs& e);
  bool HandleEvidenceRoomClick(const GUI::EventArgs& e);
  bool HandleBackClick(const GUI::EventArgs& e);
  bool HandleHintClick(const GUI::EventArgs& e);
  bool HandleClockClick(const GUI::EventArgs& e);
  bool HandleClockRender(const GUI::EventArgs& e);
  bool HandleMapEndRender(const GUI::EventArgs& e);
  bool HandlePanelAppear(const GUI::EventArgs& e);
  bool HandleMapAppear(const GUI::EventArgs& e);
  bool HandleRoomEnter(const GUI::EventArgs& e);
  bool HandleRoomLeave(const GUI::EventArgs& e);

  // The title's start button: resumes the saved game or starts a new one.
  bool HandleStartClick(const GUI::EventArgs& e);

  // In-game menu and help.
  void ShowHelp();
  bool HandleMenuClick(const GUI::EventArgs& e);
  bool HandleIngameResumeClick(const GUI::EventArgs& e);
  bool HandleIngameMapClick(const GUI::EventArgs& e);
  bool HandleIngameExitClick(const GUI::EventArgs& e);
  bool HandleIngameExitConfirmClick(const GUI::EventArgs& e);
  bool HandleHelpClick(const GUI::EventArgs& e);
  bool HandleHelpNextPageClick(const GUI::EventArgs& e);
  bool HandleHelpCloseClick(const GUI::EventArgs& e);

  // True once SIGTERM, SIGINT or SIGHUP arrived.
  static bool IsQuitSignalled();

  aImageManager* mImageMan = nullptr;
  aSoundManager* mSoundMan = nullptr;
  // Groups 0 and 1 run every frame, 2 and 3 only in a room; scene objects draw group 3.
  aParticlesManager* mParticlesMan = nullptr;
  aMusicManager mMusicMgr{false};
  GUI::Server* mGuiServer = nullptr;
  SaveLoadSystem* mProgressSLSystem = nullptr;
  aTime mTimer{false};
  float mElapsed = 0;
  bool mMainResourcesLoaded = false;
  bool mQuitGame = false;
  Room* mActiveRoom = nullptr;
  GUI::Widget* mRootWidget = nullptr;
  GUI::Widget* mMapWidget = nullptr;
  GUI::Widget* mMapInfoWidget = nullptr;
  GUI::Widget* mPanelWidget = nullptr;
  GUI::Widget* mTimerWidget = nullptr;
  // The buttons the frame shows, hides or enables: the panel's card-room, evidence-room and
  // map buttons and the in-game menu's map button.
  GUI::Widget* mBtnCardRoom = nullptr;
  GUI::Widget* mBtnCardRoomBack = nullptr;
  GUI::Widget* mBtnEvidRoom = nullptr;
  GUI::Widget* mBtnEvidRoomBack = nullptr;
  GUI::Widget* mBtnMap = nullptr;
  GUI::Widget* mIngameMapBtn = nullptr;
  GUI::Widget* mTitleWidget = nullptr;
  // "gamehelp": its tag is the index of the current entry of mAvailHelpPages.
  GUI::Widget* mHelpWidget = nullptr;
  // Every room of the game, owned, in byte order of the names.
  std::map<std::string, Room*> mRoomList;
  std::vector<RoomButton*> mRoomButtons;
  // The rooms of every level.
  BonusRoom* mBonusRoom = nullptr;
  CardRoom* mCardRoom = nullptr;
  EvidenceRoom* mEvidenceRoom = nullptr;
  GameState mGameState = STATE_TITLE;
  std::string mBackRoomName;
  ClueCard* mUnlockedCard = nullptr;
  int mHintsCount = 0;
  int mRandomLeft = 0;
  float mRemainTime = 0;
  bool mTimePaused = false;
  bool mTimeLowShowed = false;
  bool mRoundEndMsgShowed = false;
  bool mNewEvidences = false;
  bool mNewQuestions = false;
  bool mLevelCompleted = false;
  bool mIngameMenuOpen = false;
  bool mHelloMsgShowed = false;
  float mCompleteElapsed = 0;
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
  float mRemainTimeAtBonusStart = 0;
  aAmbientSoundSystem* mMapAmbience = nullptr;
  aAmbientSoundSystem* mTitleAmbience = nullptr;
  TitleScreen* mTitleScreen = nullptr;
  SplashManager* mSplashMgr = nullptr;
  // The context tips; created with the main resources, after the GUI script.
  TipManager* mTipManager = nullptr;
  ScenePlayer* mScenePlayer = nullptr;
  CCreditsMain* mCredits = nullptr;
  std::list<GameMsg> mOpenMsgs;
  MsgCloseResult mMsgCloseResult = MSG_CLOSE;
  ProfilesManager mProfManager;
  bool mSelectingProfile = false;
  bool mSaveEnabled = true;
  bool mWaitLogoAppearance = false;
  std::string mSurveyURL;
  WidgetMover mWidgetMover;
  URLOpener mURLOpener;
  int mCluesCount = 0;
  int mCluesFound = 0;
  int mItemsCount = 0;
  int mItemsFound = 0;
  std::string mUnhideScene;
  bool mSomeRoomsHidden = false;
  // The help pages offered, in reading order: 0 general, 1 evidence room, 2 card room.
  std::vector<int> mAvailHelpPages;
  GUI::Widget* mCreditsBackBtn = nullptr;
  // The credits are shown in place of the title screen.
  bool mCreditsActive = false;

 private:
  void ShowProfileName();
  // The window "options": anywhere below the root, or only as its direct child.
  GUI::Widget* FindOptions(bool recursive) const;
  // "white_dot" and "pause", looked up once.
  void FetchOverlayImages();
  // Its check box "fullscreen": enabled when the toggle is allowed, ticked as the profile.
  void UpdateFullScreenCheck(bool setTick);
  void InstallQuitSignals();
  void RestoreQuitSignals();
  // The hidden-object room of that name, or null.
  SpyRoom* FindSpyRoom(const std::string& name) const;
  // The map's direct child of the room's name.
  GUI::Widget* FindRoomButton(const std::string& name) const;
  // Shows the count of items left on a room button (its child 2), or hides it.
  static void ShowRoomCount(GUI::Widget* button, bool show, int count);
  void PlayLevelMusic();
  void SetLevelTexts();
  void ShowDayNightButtons();
  // A new game from level 1, with its opening scene.
  void StartNewGame();
  // The map buttons as the restored rooms stand.
  void ShowRestoredRoomButtons();
  // The level end: the next level, or the title after the last one.
  void FinishCompletedLevel();
  // "level_completed" over the room, growing and fading in through the level end.
  void RenderLevelCompleted();

  int mBlockReasons = 0;
  // The clock's pause is taken over on every other frame that asks for a change.
  bool mTimePauseToggle = false;
  aImage* mImgLevelCompleted = nullptr;
  bool mLevelCompletedImageFetched = false;
  aImage* mImgWhiteDot = nullptr;
  aImage* mImgPause = nullptr;
  bool mOverlayImagesFetched = false;
  bool mSignalsInstalled = false;
  // Kept for the run: the music playlist, whether the music manager has its tracks, and
  // the comment's line spacing as the script gave it.
  aStringList mPlaylist;
  bool mPlaylistLoaded = false;
  float mCommentLineSpacing = 0;
  bool mCommentLineSpacingKept = false;
  // The panel clock's hand angle in seconds, wrapping at 720, and its pictures.
  float mClockAngle = 0;
  aImage* mImgClockHandH = nullptr;
  aImage* mImgClockHandM = nullptr;
  aImage* mImgClockOverlay = nullptr;
  aImage* mImgClockWarning = nullptr;
  bool mClockImagesFetched = false;
};
