/*
 * Runs the game from start-up to shutdown: Create sets up paths, settings and signals, Run opens
 * the graphics, input and preload resources and enters the event loop, and FinalCleanup saves and
 * takes everything down. In between, FrameMove advances and Render draws according to mGameState.
 * The bulk of the resources is loaded inside FrameMove, in the first frame after the splash
 * screens, so much of the code must cope with a null GUI or manager before that. Profile::Current
 * holds the settings; the options handlers preview changes live and write them to the profile only
 * on apply.
 */
#include "game/GameApp.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "game/BonusRoom.h"
#include "game/CardAppearEffect.h"
#include "game/CardRoom.h"
#include "game/EvidenceRoom.h"
#include "game/GameHelpers.h"
#include "game/LoadingBar.h"
#include "game/LocFormat.h"
#include "game/RoomButton.h"
#include "game/SaveLoadSystem.h"
#include "game/ScenePlayer.h"
#include "game/SplashManager.h"
#include "game/SpyRoom.h"
#include "game/TipManager.h"
#include "game/TitleScreen.h"
#include "game/credits/CCreditsMain.h"
#include "orvex/audio/a_ambientsoundsystem.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guislider.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/input/a_inputserver.h"
#include "orvex/locale/a_localeserver.h"
#include "orvex/particles/a_particlesmanager.h"
#include "orvex/util/a_cmdline.h"
#include "platform/p_system.h"

// Run counts the level files into this, so it holds the number of the last level in an unbroken
// row from 01.
int gLevelsCount = 0;
aCmdLine* gCmdLineArgs = nullptr;
double gInGameTime = 0;

namespace {

const char* const kMenuMusic = "menu_theme.ogg";

struct ResourceList {
  const char* group;
  const char* file;
};
// LoadMainResources walks each table twice, first to count the files and then to load them. A list
// loaded there but left out of the table would make the loading bar's total too small.
const ResourceList kImageLists[] = {
    {"title", "data:images/title/ImageList.txt"}, {"map", "data:images/map/ImageList.txt"},
    {"evidences", "data:images/evidences/ImageList.txt"}, {"credits", "data:images/credits/ImageList.txt"},
    {"", "data:images/ImageList.txt"}, {"", "data:particles/ImageList.txt"},
};
const ResourceList kSoundLists[] = {
    {"", "data:sounds/SoundList.txt"},
    {"", "data:sounds/ambient/SoundList.txt"},
};

// A logout (SIGHUP) or kill must not lose the profiles: the signal ends the event loop,
// which runs whether or not the window is active, and the entry then runs FinalCleanup.
const int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Holds one former action for each entry of kQuitSignals, at the same index, so the two arrays
// must keep the same length.
struct sigaction sOldActions[3];
// The type is the one the language allows a signal handler to write while the main code reads it.
volatile std::sig_atomic_t sQuitSignalled = 0;
platform::System* sSignalSystem = nullptr;

// The flag is set before the loop is asked to end, so a frame that still runs sees it and
// FrameMove returns -1. A signal can arrive in the middle of an allocation or a log call, so
// neither belongs in here.
void onQuitSignal(int) {
  sQuitSignalled = 1;
  if (sSignalSystem) sSignalSystem->quitEventLoop();
}

// The message boxes, each a direct child of the root, and the handler of its "close".
struct MessageBoxBinding {
  const char* name;
  bool (GameApp::*closeHandler)(const GUI::EventArgs&);
};
// InitInterface subscribes every row in a loop, so a new box needs only a row here. The clue
// card's box has a close handler of its own.
const MessageBoxBinding kMessageBoxes[] = {
    {"msgbox_container_error", &GameApp::HandleMsgCloseClick}, {"msgbox_cheater_warning", &GameApp::HandleMsgCloseClick},
    {"msgbox_clue", &GameApp::HandleMsgCloseClick},            {"msgbox_clue_large", &GameApp::HandleMsgCloseClick},
    {"msgbox_comment", &GameApp::HandleMsgCloseClick},         {"msgbox_comment_large", &GameApp::HandleMsgCloseClick},
    {"msgbox_text", &GameApp::HandleMsgCloseClick},            {"msgbox_image", &GameApp::HandleMsgCloseClick},
    {"msgbox_roomclear", &GameApp::HandleMsgCloseClick},       {"msgbox_completed", &GameApp::HandleMsgCloseClick},
    {"msgbox_timeover", &GameApp::HandleMsgCloseClick},        {"msgbox_suspect_bio", &GameApp::HandleMsgCloseClick},
    {"msgbox_wexcombe", &GameApp::HandleMsgCloseClick},        {"msgbox_clue_card", &GameApp::HandleMsgCardCloseClick},
};

// A missing widget, or one that is not a slider, reads as position 0, which the callers take as a
// volume of 0.
float sliderPosition(GUI::Widget* w) {
  auto* slider = dynamic_cast<GUI::Slider*>(w);
  return slider ? slider->GetPosition() : 0.0f;
}

void setSliderPosition(GUI::Widget* w, float position) {
  if (auto* slider = dynamic_cast<GUI::Slider*>(w)) slider->SetPosition(position);
}

}  // namespace

GameApp::GameApp() : SaveLoadEntity("app") {}

GameApp::~GameApp() { RestoreQuitSignals(); }

// The "data" assignment must come before any "data:" path is opened, and the profile file's prefix
// before Run loads the profiles. The base class goes first, as the rest relies on its set-up. Its
// result is returned unchanged.
int32_t GameApp::Create(const std::string& name, char** hInstance, char* lpCmdLine, const std::string& Developer) {
  int32_t r = aApplication::Create(name, hInstance, lpCmdLine, Developer);
  a_log("%s BUILD #%d", "RELEASE", GAME_BUILD_NUMBER);
  a_log("%s", "");
  gCmdLineArgs = new aCmdLine();
  fileServer.setAssign("data", "home:gameres/");

  aOptionsFile settings("home:wyckholt.ini");
  settings.goSectionByName("general");
  ProfilesManager::SetFileNamePrefix(settings.getFromCurrentSection("lang"));
  mSurveyURL = settings.getFromCurrentSection("surveyurl");
  crashMessage = settings.getFromCurrentSection("crashmessage");

  InstallQuitSignals();
  return r;
}

// The flag and the system pointer are set before the handlers, so a signal arriving immediately
// finds both ready. SA_RESTART lets interrupted system calls that support it carry on, instead of
// failing with EINTR in code that does not expect it. The former actions are kept for
// RestoreQuitSignals.
void GameApp::InstallQuitSignals() {
  sQuitSignalled = 0;
  sSignalSystem = &platform::system();
  struct sigaction action = {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &action, &sOldActions[i]);
  mSignalsInstalled = true;
}

// Can be called repeatedly or without a preceding install: the flag makes it do nothing then. The
// old handlers return before the system pointer is cleared.
void GameApp::RestoreQuitSignals() {
  if (!mSignalsInstalled) return;
  for (size_t i = 0; i < std::size(kQuitSignals); ++i) sigaction(kQuitSignals[i], &sOldActions[i], nullptr);
  sSignalSystem = nullptr;
  mSignalsInstalled = false;
}

bool GameApp::IsQuitSignalled() { return sQuitSignalled != 0; }

bool GameApp::IsScenePlaying() const { return mScenePlayer && mScenePlayer->IsPlaying(); }

int32_t GameApp::Run() {
  char levelFile[50];
  // Levels are numbered from 01 without gaps: with 01.ini to 12.ini present and 13.ini missing the
  // count is 12, even if a 14.ini exists.
  for (gLevelsCount = 0;; ++gLevelsCount) {
    std::snprintf(levelFile, sizeof levelFile, "data:levels/%02d.ini", gLevelsCount + 1);
    if (!isFileExist(levelFile)) break;
  }

  mProfManager.Load();
  // A window of 1024 by 768 does not fit on a smaller desktop, so full screen is forced there. The
  // profiles have to be loaded before this, since the choice is stored in one.
  if (!Profile::Current.mFullScreen &&
      (desktopRect.right - desktopRect.left < 1024 || desktopRect.bottom - desktopRect.top < 768))
    Profile::Current.mFullScreen = true;

  try {
    // The server is not kept in a member; the rest of the code reaches it through GetInstance or
    // kernel_gs, and FinalCleanup deletes it there. A failure arrives as a thrown number, which is
    // shown to the player and passed on, so nothing after it runs.
    new aGraphServer(1024, 768, Profile::Current.mFullScreen, true, nullptr, 102, Profile::Current.mVSync, false);
  } catch (int32_t code) {
    DisplayErrorMsg(code);
    throw;
  }
  new aInputServer();

  aLocaleServer* locale = new aLocaleServer();
  for (const char* file : {"data:loc/main.txt", "data:loc/credits.txt", "data:loc/levels.txt", "data:loc/items_comments.txt"})
    locale->addLocaleFile(file, "");

  mMusicMgr.SetDirWithMusic("data:music/");
  mImageMan = new aImageManager();
  // The loading bar is drawn with two images from this small list, so the list is loaded before
  // the bar exists and before files report their progress to it.
  mImageMan->LoadImages("data:images/preload/ImageList.txt", "");
  LoadingBar::Create(aGraphServer::GetInstance(), mImageMan->GetImage("load_image", ""),
                     mImageMan->GetImage("load_progress", ""), 355, 597);
  mImageMan->SetWhenFileLoadedEvent(&LoadingBar::UpdateRender);
  mSoundMan = new aSoundManager();
  mSoundMan->SetWhenFileLoadedEvent(&LoadingBar::UpdateRender);
  mProgressSLSystem = new SaveLoadSystem(1);
  mSplashMgr = new SplashManager("home:splashscreens/settings.ini");
  mSplashMgr->Play(true);

  // The timer starts after all the set-up, which keeps that time out of the first frame's step.
  mTimer.start();
  mGameState = STATE_TITLE;
  return aApplication::Run();
}

int32_t GameApp::MsgProc(platform::WindowRef window, unsigned int message, unsigned int wParam, long lParam) {
  return aApplication::MsgProc(window, message, wParam, lParam);
}

// The order follows what each part needs. Images and sounds come before the GUI server that is
// given their managers, InitInterface before the rooms and profiles that use its widgets and room
// buttons, and the image manager before the particles and title screen. Moving the rooms ahead of
// the GUI would leave EvidenceRoom without a root to search, and CreateAllRooms without map
// buttons.
void GameApp::LoadMainResources() {
  unsigned total = 0;
  for (const ResourceList& l : kImageLists) total += mImageMan->GetCountOfFilesInList(l.file);
  for (const ResourceList& l : kSoundLists) total += mSoundMan->GetCountOfFilesInList(l.file);
  LoadingBar::Reset(int(total));
  LoadingBar::UpdateRender(-1);

  mMusicMgr.LoadMusic(kMenuMusic, 1.0f);
  mMusicMgr.ChangeCurrentMusic(kMenuMusic, Profile::Current.mMusicVolume, false, false);

  for (const ResourceList& l : kImageLists) mImageMan->LoadImages(l.file, l.group);
  for (const ResourceList& l : kSoundLists) mSoundMan->LoadSounds(l.file, l.group);
  // The volume is set once the sounds are loaded, so that it reaches them as well.
  mSoundMan->SetVolumeAll(Profile::Current.mSoundVolume);

  mGuiServer = new GUI::Server(mImageMan, mSoundMan);
  mGuiServer->LoadScript("data:gui/main.agui");
  InitInterface();

  mParticlesMan = new aParticlesManager("data:particles/config.ini", "data:particles/", mImageMan);
  mTipManager = new TipManager();
  mTitleScreen = new TitleScreen(*mImageMan);
  mTitleAmbience = new aAmbientSoundSystem("data:sounds/ambient/title_screen.ini", mSoundMan, "");
  mMapAmbience = new aAmbientSoundSystem("data:sounds/ambient/map.ini", mSoundMan, "");
  mScenePlayer = new ScenePlayer(this);
  mScenePlayer->Initialize();
  mCredits = new CCreditsMain(aLocaleServer::instance(), mImageMan, "credits", "data:credits.ini");
  CreateAllRooms();

  mProfManager.Initialize(mRootWidget);
  ShowProfileName();
  InitSoundsList(*mSoundMan, "", "level_completed", &mSndLevelCompleted, "level_failed", &mSndLevelFailed, "low_time",
                 &mSndTimeLow, "room_enter", &mSndRoomEnter, "room_exit", &mSndRoomExit, "room_clear",
                 &mSndRoomClear, "show_hint", &mSndShowHint, "multiclick", &mSndMultiClick, "got_clue_card",
                 &mSndGotClueCard, nullptr);

  // When the profile dialog opens at the start, the title's widgets stay hidden and FrameMove
  // shows them once it is closed. The same result also makes the GUI wait for the logo.
  bool dialog = mProfManager.ShowDialog(true);
  mWaitLogoAppearance = mSelectingProfile = dialog;
  if (mTitleWidget) mTitleWidget->SetVisible(!dialog);
}

// The map owns the rooms, and FinalCleanup deletes them through it. The three special rooms are
// entered first, and the count check then keeps a map button with one of their names, or two
// buttons with the same name, from creating a second room that would replace the first and leak
// it.
void GameApp::CreateAllRooms() {
  mBonusRoom = new BonusRoom();
  mRoomList[mBonusRoom->GetName()] = mBonusRoom;
  mCardRoom = new CardRoom();
  mRoomList[mCardRoom->GetName()] = mCardRoom;
  mEvidenceRoom = new EvidenceRoom();
  mRoomList[mEvidenceRoom->GetName()] = mEvidenceRoom;
  for (RoomButton* button : mRoomButtons) {
    const std::string& name = button->GetName();
    if (!mRoomList.count(name)) mRoomList[name] = new SpyRoom(name);
  }
}

// Looks up the widgets the game keeps returning to, then ties events to handlers, and initializes
// the GUI server last, when all subscriptions are in place. The stored pointers belong to the GUI
// server, so FinalCleanup clears them after deleting it.
void GameApp::InitInterface() {
  mRootWidget = mGuiServer->GetRoot();
  mTitleWidget = FindWidget(mRootWidget, "title_screen");
  mPanelWidget = FindWidget(mRootWidget, "panel");
  mMapWidget = FindWidget(mRootWidget, "game_map");
  mMapInfoWidget = FindWidget(mRootWidget, "info_map");
  mCreditsBackBtn = FindWidget(mRootWidget, "credits_back", false);
  mTimerWidget = FindWidget(mPanelWidget, "clock_text");
  mBtnCardRoom = FindWidget(mPanelWidget, "btn_cardroom");
  mBtnCardRoomBack = FindWidget(mPanelWidget, "btn_cardroom_b");
  mBtnEvidRoom = FindWidget(mPanelWidget, "btn_evidroom");
  mBtnEvidRoomBack = FindWidget(mPanelWidget, "btn_evidroom_b");
  mBtnMap = FindWidget(mPanelWidget, "btn_map");
  mIngameMapBtn = FindWidget(FindWidget(mRootWidget, "ingame_menu"), "map");
  mHelpWidget = FindWidget(mRootWidget, "gamehelp");
  // Emptied before filling, so that a repeated call would not list a button twice. CreateAllRooms
  // later makes a room for each button name not yet taken.
  mRoomButtons.clear();
  for (unsigned i = 0; mMapWidget && i < mMapWidget->GetChildCount(); ++i) {
    GUI::Widget* child = mMapWidget->GetChildByIndex(i);
    if (child->IsClassA("RoomButton")) mRoomButtons.push_back(static_cast<RoomButton*>(child));
  }

  SubscribeIfPresent(mCreditsBackBtn, GUI::Widget::EventClick, &GameApp::HandleCreditsBackClick, this);
  SubscribeIfPresent(mPanelWidget, GUI::Widget::EventShow, &GameApp::HandlePanelAppear, this);
  SubscribeIfPresent(FindWidget(mPanelWidget, "clock"), GUI::Widget::EventClick, &GameApp::HandleClockClick, this);
  // The clock's text is handled from its render event, so render notification is turned on for it;
  // the map below is treated the same way.
  if (mTimerWidget) mTimerWidget->SetRenderNotifyEnabled(true);
  SubscribeIfPresent(mTimerWidget, GUI::Widget::EventBeginRender, &GameApp::HandleClockRender, this);
  for (const MessageBoxBinding& box : kMessageBoxes)
    SubscribeIfPresent(FindWidget(FindWidget(mRootWidget, box.name, false), "close"), GUI::Widget::EventClick, box.closeHandler, this);
  // The clue card's box serves both the card effect, which hooks into its rendering, and the
  // handler that reacts when it appears.
  GUI::Widget* clueCardBox = FindWidget(mRootWidget, "msgbox_clue_card", false);
  CardAppearEffect::SubscribeForRender(clueCardBox);
  SubscribeIfPresent(clueCardBox, GUI::Widget::EventShow, &GameApp::HandleMsgCardAppear, this);

  SubscribeIfPresent(FindWidget(mTitleWidget, "change_profile"), GUI::Widget::EventClick, &GameApp::HandleChangeProfileClick, this);
  SubscribeIfPresent(FindWidget(mTitleWidget, "btn_start"), GUI::Widget::EventClick, &GameApp::HandleStartClick, this);
  SubscribeIfPresent(FindWidget(mTitleWidget, "btn_help"), GUI::Widget::EventClick, &GameApp::HandleHelpClick, this);
  SubscribeIfPresent(FindWidget(mTitleWidget, "btn_options"), GUI::Widget::EventClick, &GameApp::HandleOptionsClick, this);
  SubscribeIfPresent(FindWidget(mTitleWidget, "btn_quit"), GUI::Widget::EventClick, &GameApp::HandleQuitClick, this);
  SubscribeIfPresent(FindWidget(mTitleWidget, "btn_credits"), GUI::Widget::EventClick, &GameApp::HandleCreditsClick, this);
  SubscribeIfPresent(FindWidget(mTitleWidget, "survey"), GUI::Widget::EventClick, &GameApp::HandleSurveyClick, this);

  for (RoomButton* button : mRoomButtons) {
    SubscribeIfPresent(button, GUI::Widget::EventMouseEnter, &GameApp::HandleRoomEnter, this);
    SubscribeIfPresent(button, GUI::Widget::EventMouseLeave, &GameApp::HandleRoomLeave, this);
    SubscribeIfPresent(button, GUI::Widget::EventClick, &GameApp::HandleRoomClick, this);
  }
  if (mMapWidget) mMapWidget->SetRenderNotifyEnabled(true);
  SubscribeIfPresent(mMapWidget, GUI::Widget::EventEndRender, &GameApp::HandleMapEndRender, this);
  SubscribeIfPresent(mMapWidget, GUI::Widget::EventShow, &GameApp::HandleMapAppear, this);
  SubscribeIfPresent(FindWidget(mPanelWidget, "btn_cardroom"), GUI::Widget::EventClick, &GameApp::HandleCardRoomClick, this);
  SubscribeIfPresent(FindWidget(mPanelWidget, "btn_evidroom"), GUI::Widget::EventClick, &GameApp::HandleEvidenceRoomClick, this);
  SubscribeIfPresent(FindWidget(mPanelWidget, "btn_cardroom_b"), GUI::Widget::EventClick, &GameApp::HandleBackClick, this);
  SubscribeIfPresent(FindWidget(mPanelWidget, "btn_evidroom_b"), GUI::Widget::EventClick, &GameApp::HandleBackClick, this);
  SubscribeIfPresent(FindWidget(mPanelWidget, "btn_map"), GUI::Widget::EventClick, &GameApp::HandleMapClick, this);
  SubscribeIfPresent(FindWidget(mPanelWidget, "btn_menu"), GUI::Widget::EventClick, &GameApp::HandleMenuClick, this);
  SubscribeIfPresent(FindWidget(mPanelWidget, "btn_hint"), GUI::Widget::EventClick, &GameApp::HandleHintClick, this);

  GUI::Widget* options = FindWidget(mRootWidget, "options");
  SubscribeIfPresent(options, GUI::Widget::EventShow, &GameApp::HandleOptionsAppear, this);
  SubscribeIfPresent(FindWidget(options, "btn_apply"), GUI::Widget::EventClick, &GameApp::HandleOptionsApplyClick, this);
  SubscribeIfPresent(FindWidget(options, "btn_cancel"), GUI::Widget::EventClick, &GameApp::HandleOptionsCancelClick, this);
  SubscribeIfPresent(FindWidget(options, "fullscreen"), GUI::Widget::EventClick, &GameApp::HandleFullScreenClick, this);
  SubscribeIfPresent(FindWidget(options, "show_tips"), GUI::Widget::EventClick, &GameApp::HandleShowTooltipsClick, this);
  SubscribeIfPresent(FindWidget(options, "music_vol"), GUI::Slider::EventPositionChanged, &GameApp::HandleMusicVolumeChanged, this);
  GUI::Widget* soundVolume = FindWidget(options, "sound_vol");
  SubscribeIfPresent(soundVolume, GUI::Slider::EventPositionChanged, &GameApp::HandleSoundVolumeChanged, this);
  SubscribeIfPresent(soundVolume, GUI::Slider::EventThumbTrackFinished, &GameApp::HandleSoundVolumeThumbReleased, this);

  GUI::Widget* menu = FindWidget(mRootWidget, "ingame_menu");
  // The in-game menu shares the options and help handlers with the title screen, so these must
  // work in either state.
  SubscribeIfPresent(FindWidget(menu, "options"), GUI::Widget::EventClick, &GameApp::HandleOptionsClick, this);
  SubscribeIfPresent(FindWidget(menu, "exit"), GUI::Widget::EventClick, &GameApp::HandleIngameExitClick, this);
  SubscribeIfPresent(FindWidget(menu, "help"), GUI::Widget::EventClick, &GameApp::HandleHelpClick, this);
  SubscribeIfPresent(FindWidget(menu, "map"), GUI::Widget::EventClick, &GameApp::HandleIngameMapClick, this);
  SubscribeIfPresent(FindWidget(menu, "resume"), GUI::Widget::EventClick, &GameApp::HandleIngameResumeClick, this);
  GUI::Widget* confirm = FindWidget(mRootWidget, "confirm_save_exit");
  // Both answers go to one handler, which receives the event of the clicked button.
  SubscribeIfPresent(FindWidget(confirm, "btn_yes"), GUI::Widget::EventClick, &GameApp::HandleIngameExitConfirmClick, this);
  SubscribeIfPresent(FindWidget(confirm, "btn_no"), GUI::Widget::EventClick, &GameApp::HandleIngameExitConfirmClick, this);
  SubscribeIfPresent(FindWidget(mHelpWidget, "ok"), GUI::Widget::EventClick, &GameApp::HandleHelpCloseClick, this);
  GUI::Widget* nextButtons = FindWidget(mHelpWidget, "buttons");
  for (unsigned i = 0; nextButtons && i < nextButtons->GetChildCount(); ++i)
    SubscribeIfPresent(nextButtons->GetChildByIndex(i), GUI::Widget::EventClick, &GameApp::HandleHelpNextPageClick, this);

  mGuiServer->Initialize();
}

// Returns -1 to end the program and 0 to go on. The steps are ordered by what may hold up the
// rest: quitting, splash screens, loading, then the GUI, and a pause stops everything after that.
// Game logic placed before the pause check would keep running while paused.
int32_t GameApp::FrameMove() {
  mElapsed = mTimer.GetElapsedTime();
  // Quit comes first: a pause or a dropped frame must not keep the program from ending.
  if (mQuitGame || IsQuitSignalled()) return -1;
  // A step longer than 0.2 s is dropped: the frame runs without time passing. Its input
  // still counts, since a press seen only in this frame (a slow one, on a loaded machine)
  // is released by the next poll, and a click on the title, a dialog or an object in the
  // room would be lost.
  if (mElapsed > 0.2f) mElapsed = 0;
  // While the splash screens play nothing else is updated. The frame in which they end goes
  // straight on to load the main resources, once only.
  if (mSplashMgr && mSplashMgr->Update(mElapsed)) return 0;
  if (!mMainResourcesLoaded) {
    LoadMainResources();
    mMainResourcesLoaded = true;
  }
  mURLOpener.Reap();
  mMusicMgr.Update(mElapsed);

  auto* input = static_cast<aInputServer*>(kernel_is);
  // The GUI is neither updated nor drawn until the title logo has appeared; a mouse press cuts the
  // wait short.
  if (mWaitLogoAppearance && ((mTitleScreen && mTitleScreen->IsLogoAppeared()) || (input && input->isMouseButtonDownNow())))
    mWaitLogoAppearance = false;
  if (!mWaitLogoAppearance && mGuiServer) mGuiServer->Update(mElapsed);

  if (mGamePaused) {
    // A key press resumes from anywhere, a mouse press only inside the 1024 by 768 picture, so a
    // click beside it leaves the game paused. Otherwise the fade time grows to at most 0.5 s,
    // which Render divides by 0.5 to get an opacity of up to 1.
    int x = 0, y = 0;
    if (input) input->getMouseCursorPos(x, y);
    bool clickInside = input && input->isMouseButtonDownNow() && aRect(0, 0, 1024, 768).isPointInRect(short(x), short(y));
    if ((input && input->isKeyDownNow()) || clickInside) {
      mGamePaused = false;
      BlockInterface(false, BLOCK_PAUSE);
    } else {
      mPauseElapsed = std::min(mPauseElapsed + mElapsed, 0.5f);
    }
    return 0;
  }

  mWidgetMover.Update(mElapsed);
  CardAppearEffect::Update(mElapsed);
  // The dialog is polled here instead of reporting back. Once it is closed, the chosen profile's
  // name, display mode and volumes take effect.
  if (mSelectingProfile && mProfManager.IsDialogClosed()) {
    mSelectingProfile = false;
    ShowProfileName();
    ApplyCurrentProfileSettings();
    if (mGameState == STATE_TITLE && mTitleWidget) mTitleWidget->SetVisible(true);
  }
  if (mGameState != STATE_MAP && mMapAmbience && mMapAmbience->IsPlaying()) mMapAmbience->Stop();
  if (mScenePlayer) mScenePlayer->Update(mElapsed);
  if (mGameState == STATE_TITLE)
    UpdateTitleScreen();
  else
    UpdateGame();
  if (mParticlesMan) mParticlesMan->Update(mElapsed, 0, 1, -1);
  // The flag is looked at again, because a click handled by the GUI earlier in this frame may have
  // set it.
  return mQuitGame ? -1 : 0;
}

// Draws from back to front: title or room, one set of particles, the GUI, the other particles,
// then the overlays. Each path after a successful beginScene must reach endScene, the early return
// for a story scene included.
int32_t GameApp::Render() {
  if (mSplashMgr && mSplashMgr->IsPlaying()) {
    mSplashMgr->Render();
    return 0;
  }
  aGraphServer* gs = aGraphServer::GetInstance();
  if (!mMainResourcesLoaded || !gs || !gs->beginScene()) return 0;

  // A story scene covers the screen: the panel is the GUI's, nothing is drawn behind it.
  const bool scenePlays = IsScenePlaying();
  if (!scenePlays && mGameState == STATE_TITLE) {
    if (mCreditsActive && mCredits)
      mCredits->Render();
    else if (!mCreditsActive && mTitleScreen)
      mTitleScreen->Render();
  }
  // The room's scene lies under the GUI; the map is a widget of the GUI.
  if (!scenePlays && mGameState == STATE_ROOM && mActiveRoom) mActiveRoom->Render();
  if (mParticlesMan) mParticlesMan->Render(2, 0, -1);
  if (!mWaitLogoAppearance && mGuiServer) mGuiServer->Render();
  if (mParticlesMan) mParticlesMan->Render(1, -1);
  if (mGameState == STATE_TITLE && mTitleScreen) mTitleScreen->RenderMask();

  if (scenePlays) {
    gs->endScene();
    return 0;
  }
  if (mGameState == STATE_ROOM && !mIngameMenuOpen && mLevelCompleted) RenderLevelCompleted();
  if (mTipManager) mTipManager->Render();
  if (mGamePaused) {
    // The veil and the pause picture fade in together: at 0.25 s, a is 0.5 and the veil's opacity
    // 0.4375, at 0.5 s it reaches 0.875. The picture is centred on 512, 384, so one 200 wide
    // starts at x 412.
    FetchOverlayImages();
    float a = mPauseElapsed / 0.5f;
    if (mImgWhiteDot) {
      D3DXVECTOR2 veil(256, 192);
      mImgWhiteDot->draw(0, 0, D3DXCOLOR(0, 0, 0, 0.875f * a), &veil, 0, nullptr);
    }
    if (mImgPause)
      mImgPause->draw(short(512 - mImgPause->getWidth() / 2), short(384 - mImgPause->getHeight() / 2),
                      D3DXCOLOR(1, 1, 1, a), nullptr, 0, nullptr);
  }
  gs->endScene();
  return 0;
}

// The pause is entered only in a running game: not on the title, with the in-game menu open,
// during a scene, or when already paused. Setting the fade time to its full 0.5 s shows the
// overlay at full strength in the next drawn frame, without a fade.
void GameApp::OnFocusLost() {
  // The level's end waits on the continue button: nothing runs against the player there.
  const bool continueShown = mBonusRoom && mBonusRoom->IsContinueButtonShown();
  if (mGuiServer && mGameState != STATE_TITLE && !mGamePaused && !mIngameMenuOpen && !IsScenePlaying() &&
      !continueShown) {
    mGamePaused = true;
    BlockInterface(true, BLOCK_PAUSE);
    mPauseElapsed = 0.5f;
  }
  aApplication::OnFocusLost();
}

void GameApp::OnFocusGain() {
  if (mGuiServer) UpdateFullScreenCheck(false);
  aApplication::OnFocusGain();
}

// From a window the switch is always offered. From full screen it is offered only if the desktop
// has room for the window: 1024 by 768 passes, 800 by 600 does not.
bool GameApp::IsFullScreenToggleEnabled() const {
  if (!kernel_gs || !kernel_gs->getFullscreen()) return true;
  return desktopRect.right - desktopRect.left > 1023 && desktopRect.bottom - desktopRect.top > 767;
}

// The profile takes over the mode the graphics server really has, so it stays right when the
// switch did not come from the options window.
void GameApp::OnFullScreenToggled() {
  if (kernel_gs) Profile::Current.mFullScreen = kernel_gs->getFullscreen();
  if (mGuiServer) UpdateFullScreenCheck(true);
}

// The tick is touched only after a real change of mode. When focus returns setTick is false, which
// leaves a tick the player has changed but not yet applied as it is.
void GameApp::UpdateFullScreenCheck(bool setTick) {
  GUI::Widget* box = FindWidget(FindOptions(false), "fullscreen");
  if (!box) return;
  box->SetEnabled(IsFullScreenToggleEnabled());
  if (!setTick) return;
  if (GUI::Widget* tick = FindWidget(box, "fullscreen_auto_check")) tick->SetVisible(Profile::Current.mFullScreen);
}

// The flag is set even when an image was not found, so the lookup is made once and Render checks
// the pointers for null.
void GameApp::FetchOverlayImages() {
  if (mOverlayImagesFetched) return;
  mImgWhiteDot = mImageMan->GetImage("white_dot", "");
  mImgPause = mImageMan->GetImage("pause", "");
  mOverlayImagesFetched = true;
}

GUI::Widget* GameApp::FindOptions(bool recursive) const { return FindWidget(mRootWidget, "options", recursive); }

// Reasons are bits in one mask, so blocks from different sources overlap without disturbing each
// other: with bits 1 and 2 set the mask is 3, and clearing 2 leaves 1, so the covering widget
// stays visible. It disappears only at 0. Each new block also brings it to the front, above
// widgets raised since. The mask is kept up to date even when the widget is missing.
void GameApp::BlockInterface(bool setting, BlockReason reason) {
  mBlockReasons = setting ? mBlockReasons | reason : mBlockReasons & ~reason;
  GUI::Widget* empty = FindWidget(mRootWidget, "empty", false);
  if (!empty) return;
  empty->SetVisible(mBlockReasons != 0);
  if (setting) empty->MoveToFront();
}

// Progress is saved first, while rooms and managers still exist, and the profiles after it. Then
// users are deleted before what they use: rooms and screens before the GUI server, that before the
// image and sound managers, and the graphics server last. The exit reason is set before the room
// is left, so it is in place during the exit.
int32_t GameApp::FinalCleanup() {
  if (mGameState != STATE_TITLE) {
    Room::SetExitReason(Room::EXIT_USERRQ);
    ExitActiveRoom(false);
    SaveProgress();
  }
  mProfManager.Save();
  // The show holds a card of the card room and a widget of the interface, both going now.
  CardAppearEffect::ShowNothing();
  CardAppearEffect::SubscribeForRender(nullptr);
  mUnlockedCard = nullptr;
  // Each room gives up its resources before it is deleted, while the managers are still there. The
  // map is cleared afterwards, as its pointers are dead.
  for (auto& entry : mRoomList) {
    entry.second->UnloadResources();
    delete entry.second;
  }
  mRoomList.clear();
  // The room buttons are widgets and go with the GUI server, so the list is only emptied.
  mRoomButtons.clear();

  delete gCmdLineArgs;
  gCmdLineArgs = nullptr;
  delete mProgressSLSystem;
  mProgressSLSystem = nullptr;
  delete mScenePlayer;
  mScenePlayer = nullptr;
  delete mTipManager;
  mTipManager = nullptr;
  delete mMapAmbience;
  mMapAmbience = nullptr;
  delete mTitleScreen;
  mTitleScreen = nullptr;
  delete mTitleAmbience;
  mTitleAmbience = nullptr;
  delete mCredits;
  mCredits = nullptr;
  delete mParticlesMan;
  mParticlesMan = nullptr;
  delete mSplashMgr;
  mSplashMgr = nullptr;
  delete mGuiServer;
  mGuiServer = nullptr;
  mRootWidget = mTitleWidget = mPanelWidget = mMapWidget = mMapInfoWidget = mTimerWidget = nullptr;
  mBtnCardRoom = mBtnCardRoomBack = mBtnEvidRoom = mBtnEvidRoomBack = mBtnMap = mIngameMapBtn = nullptr;
  mHelpWidget = mCreditsBackBtn = nullptr;
  delete aLocaleServer::instance();
  delete mImageMan;
  mImageMan = nullptr;
  delete mSoundMan;
  mSoundMan = nullptr;
  delete kernel_is;
  kernel_is = nullptr;
  delete kernel_gs;
  kernel_gs = nullptr;
  return aApplication::FinalCleanup();
}

void GameApp::ShowProfileName() {
  if (GUI::Widget* name = FindWidget(mTitleWidget, "user_name")) name->SetText(StringToWString(Profile::Current.mName));
}

std::wstring GameApp::MakeGreeting() const {
  return LocFormat(LocText("map_first_time"), {StringToWString(Profile::Current.mName)});
}

// The game time and the completed flag are reset in every title frame, even during a scene, so a
// new game never starts with old values. While the credits run, the title's ambience is stopped
// and the title screen stands still; the first frame after them starts the ambience again.
void GameApp::UpdateTitleScreen() {
  gInGameTime = 0;
  mLevelCompleted = false;
  if (IsScenePlaying()) return;
  mMusicMgr.ChangeCurrentMusic(kMenuMusic, Profile::Current.mMusicVolume, true, true);
  if (mCreditsActive) {
    if (mCredits) mCredits->FrameMove(mElapsed);
    if (mTitleAmbience && mTitleAmbience->IsPlaying()) mTitleAmbience->Stop();
    return;
  }
  if (mTitleScreen) mTitleScreen->Update(mElapsed);
  if (mTitleAmbience) {
    if (!mTitleAmbience->IsPlaying()) mTitleAmbience->Play();
    mTitleAmbience->Update(mElapsed);
  }
}

// Brings display and sound in line with the profile. The display mode is switched only when it
// differs, since changing it is costly and visible. Cancelling the options uses this as well, to
// undo previews.
void GameApp::ApplyCurrentProfileSettings() {
  if (aGraphServer* gs = aGraphServer::GetInstance()) {
    if (gs->getFullscreen() != Profile::Current.mFullScreen) gs->setFullscreen(Profile::Current.mFullScreen);
    gs->setVSync(Profile::Current.mVSync);
  }
  if (mSoundMan) mSoundMan->SetVolumeAll(Profile::Current.mSoundVolume);
  mMusicMgr.SetVolumeAllMusic(Profile::Current.mMusicVolume);
}

// Only raises the flag, so the GUI finishes handling the click before FrameMove ends the loop.
bool GameApp::HandleQuitClick(const GUI::EventArgs&) {
  mQuitGame = true;
  return true;
}

bool GameApp::HandleSurveyClick(const GUI::EventArgs&) {
  mURLOpener.Open(mSurveyURL);
  return true;
}

bool GameApp::HandleChangeProfileClick(const GUI::EventArgs&) {
  // If the dialog opened, FrameMove watches for its closing and then applies the profile.
  mSelectingProfile = mProfManager.ShowDialog(false);
  return true;
}

// The window is raised before it is shown, so it does not come up behind the title or the in-game
// menu that opened it.
bool GameApp::HandleOptionsClick(const GUI::EventArgs&) {
  GUI::Widget* options = FindOptions(true);
  if (!options) return true;
  options->MoveToFront();
  options->SetVisible(true);
  mWidgetMover.PushWidget(options);
  return true;
}

// The controls are filled from the profile each time the window appears, so changes cancelled
// earlier do not come back.
bool GameApp::HandleOptionsAppear(const GUI::EventArgs& e) {
  GUI::Widget* options = EventWidget(e);
  if (!options) return true;
  setSliderPosition(FindWidget(options, "sound_vol"), Profile::Current.mSoundVolume);
  setSliderPosition(FindWidget(options, "music_vol"), Profile::Current.mMusicVolume);
  if (GUI::Widget* box = FindWidget(options, "fullscreen")) box->SetEnabled(IsFullScreenToggleEnabled());
  if (GUI::Widget* tick = FindWidget(options, "fullscreen_auto_check")) tick->SetVisible(Profile::Current.mFullScreen);
  if (GUI::Widget* tick = FindWidget(options, "show_tips_auto_check")) tick->SetVisible(Profile::Current.mShowTips);
  return true;
}

// The new volume is heard while the slider moves, but the profile keeps the old value until apply.
// The music slider works the same way.
bool GameApp::HandleSoundVolumeChanged(const GUI::EventArgs& e) {
  if (mSoundMan) mSoundMan->SetVolumeAll(sliderPosition(EventWidget(e)));
  return true;
}

bool GameApp::HandleSoundVolumeThumbReleased(const GUI::EventArgs&) {
  // A sample is played once the thumb is let go, not at every step of the drag.
  if (mSndRoomClear) mSndRoomClear->play(false, -1, -2);
  return true;
}

bool GameApp::HandleMusicVolumeChanged(const GUI::EventArgs& e) {
  mMusicMgr.SetVolumeAllMusic(sliderPosition(EventWidget(e)));
  return true;
}

bool GameApp::HandleFullScreenClick(const GUI::EventArgs&) {
  // Only the tick changes here. The display mode follows on apply, when the tick is read back into
  // the profile.
  if (GUI::Widget* tick = FindWidget(FindOptions(false), "fullscreen_auto_check")) tick->SetVisible(!tick->IsShown(false));
  return true;
}

bool GameApp::HandleShowTooltipsClick(const GUI::EventArgs&) {
  if (GUI::Widget* tick = FindWidget(FindOptions(false), "show_tips_auto_check")) tick->SetVisible(!tick->IsShown(false));
  return true;
}

// The values are read before the window is hidden, then put into effect and saved. A missing tick
// leaves its setting unchanged, while a missing slider sets the volume to 0.
bool GameApp::HandleOptionsApplyClick(const GUI::EventArgs&) {
  GUI::Widget* options = FindOptions(true);
  if (!options) return true;
  Profile::Current.mSoundVolume = sliderPosition(FindWidget(options, "sound_vol"));
  Profile::Current.mMusicVolume = sliderPosition(FindWidget(options, "music_vol"));
  GUI::Widget* fullScreen = FindWidget(options, "fullscreen_auto_check");
  GUI::Widget* tips = FindWidget(options, "show_tips_auto_check");
  if (fullScreen) Profile::Current.mFullScreen = fullScreen->IsShown(false);
  if (tips) Profile::Current.mShowTips = tips->IsShown(false);
  options->SetVisible(false);
  ApplyCurrentProfileSettings();
  mProfManager.Save();
  return true;
}

// The profile was not touched by the previews, so applying it again brings back the former
// volumes. Ticks need no undoing, as they are set anew when the window next appears.
bool GameApp::HandleOptionsCancelClick(const GUI::EventArgs&) {
  if (GUI::Widget* options = FindOptions(true)) options->SetVisible(false);
  ApplyCurrentProfileSettings();
  return true;
}
