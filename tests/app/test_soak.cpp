// The whole game on the demo content, from a new profile, under random input at 30 Hz of
// virtual time for SOAK_SECONDS (120 by default): clicks (mostly on the widgets shown and
// the items of the room), drags, Space, Escape, Return and letters, Alt+Return, the window's
// focus lost and regained. Where random input would not get on in time (a state held too
// long, a level not finished) the soak moves on through the game's own handlers, so that
// every state is visited and the levels go by. A random Quit ends the run, and the game is
// started again on the same home. Each minute of virtual play prints the memory; a frame
// that takes more than a second of wall time is printed as it happens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app_rig.h"
#include "game/BonusRoom.h"
#include "game/GameApp.h"
#include "game/ScenePlayer.h"
#include "game/SpyObject.h"
#include "game/SpyRoom.h"
#include "game/TipManager.h"
#include "orvex/audio/a_sound.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guistaticimage.h"
#include "orvex/gui/a_guiwidget.h"
#include "platform/double/test_input.h"
#include "platform/double/test_system.h"
#include "platform/p_fsound.h"
#include "platform/p_messages.h"
#include "platform/p_window.h"
#include "test_support.h"

namespace {

const int kHz = 30;

// Mac virtual key codes.
enum : int { kKeyReturn = 36, kKeySpace = 49, kKeyEscape = 53, kKeyAlt = 55 };
const int kLetters[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 31, 32, 34, 35, 37, 38, 40, 45, 46};

const char* const kStates[] = {"title", "dialog", "map", "room", "bonus", "cards", "evidence", "scene", "credits"};

double envSeconds(const char* name, double fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atof(v) : fallback;
}

struct Memory {
  long rssKb = 0;
  size_t heapBytes = 0;
  // Taken while a game was up (not between a quit and the next start, nor while loading),
  // and the level then played.
  bool inGame = false;
  int level = 0;
};

Memory sampleMemory() {
  Memory m;
  const std::string status = testsupport::readFile("/proc/self/status");
  const size_t at = status.find("VmRSS:");
  if (at != std::string::npos) m.rssKb = std::atol(status.c_str() + at + 6);
  m.heapBytes = apprig::heapBytes();
  return m;
}

GUI::Widget* child(GUI::Widget* root, const char* name) { return root ? root->GetChild(name, true) : nullptr; }
bool shown(GUI::Widget* w) {
  for (; w; w = w->GetParent())
    if (!w->IsShown(true)) return false;
  return true;
}

// The soak's driver: it runs before every frame of the game's loop.
class Soak {
 public:
  Soak(platform::TestInput& input, double seconds, unsigned seed)
      : input_(input), rng_(seed), totalFrames_(int(seconds * kHz)) {
    // Held a few seconds on a short run, longer on a long one.
    dwellFrames_ = int(std::min(20.0, std::max(3.0, seconds / 30)) * kHz);
    levelFrames_ = int(std::min(300.0, std::max(30.0, seconds / 8)) * kHz);
  }

  int framesLeft() const { return totalFrames_ - frame_; }
  bool done() const { return frame_ >= totalFrames_; }

  // Before each frame of a run.
  void beforeFrame() {
    // The captured output pulls nothing by itself: the sounds' time passes with the frames'.
    if (platform::fsound::isInitialised()) platform::fsound::mix(platform::fsound::mixRate() / kHz);
    const auto now = std::chrono::steady_clock::now();
    if (frame_ > 0 && lastWall_.time_since_epoch().count()) {
      const double wall = std::chrono::duration<double>(now - lastWall_).count();
      if (wall > 1.0) {
        ++slowFrames_;
        std::printf("soak: frame %d (%.1f s) took %.2f s of wall time in %s\n", frame_, double(frame_) / kHz, wall,
                    state_.c_str());
      }
    }
    lastWall_ = now;
    app_ = static_cast<GameApp*>(aApplication::GetInstance());
    if (frame_ % (60 * kHz) == 0) printMemory();
    ++frame_;
    if (!app_) return;
    observe();
    watchLevelEnd();
    if (steps_.empty() && state_ != "start") {
      steer();
      if (steps_.empty()) randomAction();
    }
    if (!steps_.empty()) {
      std::function<void()> step = std::move(steps_.front());
      steps_.pop_front();
      step();
    }
  }

  // A run ended: what is held goes, and the next run starts with the window in focus.
  void runEnded() {
    const Memory m = sampleMemory();
    std::printf("soak: %.1f s: run %d ended: rss %ld KB, heap %zu KB\n", double(frame_) / kHz, runs_ + 1, m.rssKb,
                m.heapBytes / 1024);
    ++runs_;
    steps_.clear();
    input_.releaseButtons(7);
    input_.keys = {};
    app_ = nullptr;
    state_.clear();
    levelEndSince_ = -1;
    lastWall_ = {};
  }

  void printMemory() {
    Memory m = sampleMemory();
    m.inGame = app_ && app_->mMainResourcesLoaded;
    m.level = Profile::Current.mLevelNum;
    memory_.push_back(m);
    std::printf("soak: minute %d: rss %ld KB, heap %zu KB, level %d, %d levels done, %d runs\n", frame_ / (60 * kHz),
                m.rssKb, m.heapBytes / 1024, Profile::Current.mLevelNum, levelsDone_, runs_ + 1);
    std::fflush(stdout);
  }

  std::map<std::string, int> visits_;
  std::vector<Memory> memory_;
  // The heap when the first level was done (0 before).
  size_t firstLevelHeap_ = 0;
  int levelsDone_ = 0, runs_ = 0, slowFrames_ = 0, jumps_ = 0, stuckLevelEnds_ = 0;

 private:
  std::string classify() const {
    if (!app_->mMainResourcesLoaded || !app_->mRootWidget) return "start";
    if (app_->mCreditsActive) return "credits";
    if (app_->mScenePlayer && app_->mScenePlayer->IsPlaying()) return "scene";
    if (app_->IsMessageOpen() || app_->mIngameMenuOpen) return "dialog";
    // The bonus round's skip question is modal too: no shortcut of the soak may leave from
    // under it, as no player could.
    for (const char* w : {"options", "profiles_list", "create_new_profile", "confirm_profile_delete", "confirm_save_exit",
                          "confirm_skip_dialog"})
      if (shown(child(app_->mRootWidget, w))) return "dialog";
    if (app_->mGameState == GameApp::STATE_TITLE) return "title";
    if (app_->mGameState == GameApp::STATE_MAP || !app_->mActiveRoom) return "map";
    if (app_->mActiveRoom->IsRoomA(Room::ROOM_BONUS)) return "bonus";
    if (app_->mActiveRoom->IsRoomA(Room::ROOM_CARD)) return "cards";
    if (app_->mActiveRoom->IsRoomA(Room::ROOM_EVIDENCE)) return "evidence";
    return "room";
  }

  void observe() {
    const std::string s = classify();
    if (s != state_) {
      state_ = s;
      stateSince_ = frame_;
      ++visits_[s];
    }
    // A restart shows level 0 till the progress is loaded: the level's time goes on across
    // runs, or a quit every few minutes would keep the level's end from ever being due.
    if (Profile::Current.mLevelNum > 0 && level_ != Profile::Current.mLevelNum) {
      if (level_ > 0 && Profile::Current.mLevelNum > level_) {
        ++levelsDone_;
        if (firstLevelHeap_ == 0) {
          firstLevelHeap_ = sampleMemory().heapBytes;
          std::printf("soak: first level done: heap %zu KB\n", firstLevelHeap_ / 1024);
        }
      }
      level_ = Profile::Current.mLevelNum;
      levelSince_ = frame_;
    }
  }

  // A level end still running after each minute of play: what holds it, and what input
  // could reach.
  void watchLevelEnd() {
    if (!app_->mLevelCompleted) {
      levelEndSince_ = -1;
      return;
    }
    if (levelEndSince_ < 0) levelEndSince_ = frame_;
    const int held = frame_ - levelEndSince_;
    if (held == 0 || held % (60 * kHz) != 0) return;
    ++stuckLevelEnds_;
    std::string queued;
    for (const GameApp::GameMsg& m : app_->mOpenMsgs) queued += " " + m.widget->GetName();
    GUI::Widget* front = frontWindow();
    std::string modal;
    for (unsigned i = 0; i < app_->mRootWidget->GetChildCount(); ++i)
      if (GUI::Widget* w = app_->mRootWidget->GetChildByIndex(i); w && w->IsShown(true) && w->GetModalState())
        modal += " " + w->GetName();
    std::printf("soak: %.1f s: level %d end held %d s in %s: queue [%s ] result %d, help %d, menu %d, scene %d, "
                "tip %d, paused %d, blocked %d, front %s, modal [%s ], end %.2f s, sound %d\n",
                double(frame_) / kHz, Profile::Current.mLevelNum, held / kHz, state_.c_str(), queued.c_str(),
                int(app_->mMsgCloseResult), app_->mHelpWidget && app_->mHelpWidget->IsShown(true),
                int(app_->mIngameMenuOpen), int(app_->IsScenePlaying()),
                app_->mTipManager && app_->mTipManager->IsAnyTipShowed(), int(app_->mGamePaused),
                int(app_->IsInterfaceBlocked()), front ? front->GetName().c_str() : "-", modal.c_str(),
                double(app_->mCompleteElapsed), app_->mSndLevelCompleted && app_->mSndLevelCompleted->isPlaying());
    std::fflush(stdout);
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  // A point of the 1024 x 768 screen as the window's drawable pixels.
  platform::Point toWindow(float x, float y) const {
    const platform::ScreenTransform& t = platform::screenTransform();
    return {int(t.toDrawableX(x)), int(t.toDrawableY(y))};
  }
  void moveTo(float x, float y) {
    steps_.push_back([this, x, y] { input_.cursor = toWindow(x, y); });
  }
  void clickAt(float x, float y) {
    moveTo(x, y);
    steps_.push_back([this] { input_.pressButtons(platform::BUTTON_PRIMARY); });
    steps_.push_back([this] { input_.releaseButtons(platform::BUTTON_PRIMARY); });
  }
  void click(GUI::Widget* w) {
    if (!w) return;
    const aRect r = w->GetScreenRect();
    clickAt(float(r.x) + float(r.width) / 2, float(r.y) + float(r.height) / 2);
  }
  void dragFrom(float x, float y) {
    moveTo(x, y);
    steps_.push_back([this] { input_.pressButtons(platform::BUTTON_PRIMARY); });
    const float tx = float(pick(1024)), ty = float(pick(768));
    const int n = 3 + pick(12);
    for (int i = 1; i <= n; ++i) moveTo(x + (tx - x) * float(i) / float(n), y + (ty - y) * float(i) / float(n));
    steps_.push_back([this] { input_.releaseButtons(platform::BUTTON_PRIMARY); });
  }
  void key(int code) {
    steps_.push_back([this, code] { input_.setKey(code, true); });
    steps_.push_back([this, code] { input_.setKey(code, false); });
  }
  void type(const char* letters) {
    for (const char* c = letters; *c; ++c)
      for (int i = 0; i < 26; ++i)
        if ("asdfhgzxcvbqweryt" "ouipljknm"[i] == *c) key(kLetters[i]);
  }

  // The widgets a click may go to: shown, enabled and not static, below `root`.
  void collect(GUI::Widget* w, std::vector<GUI::Widget*>& out) const {
    if (!w || !w->IsShown(true) || !w->IsEnabled(true)) return;
    const aRect r = w->GetScreenRect();
    if (!w->IsStatic() && r.width > 0 && r.height > 0) out.push_back(w);
    for (unsigned i = 0; i < w->GetChildCount(); ++i) collect(w->GetChildByIndex(i), out);
  }
  // The window at the front: the last shown child of the root.
  GUI::Widget* frontWindow() const {
    GUI::Widget* front = nullptr;
    for (unsigned i = 0; i < app_->mRootWidget->GetChildCount(); ++i)
      if (GUI::Widget* w = app_->mRootWidget->GetChildByIndex(i); w && w->IsShown(true)) front = w;
    return front;
  }
  // The window input goes to: the help or the message box up, else the one at the front.
  GUI::Widget* inputWindow() const {
    if (app_->mHelpWidget && app_->mHelpWidget->IsShown(true)) return app_->mHelpWidget;
    if (!app_->mOpenMsgs.empty()) return app_->mOpenMsgs.front().widget;
    return frontWindow();
  }
  GUI::Widget* randomWidget(bool frontOnly) {
    std::vector<GUI::Widget*> ws;
    if (frontOnly) {
      collect(inputWindow(), ws);
    } else {
      for (unsigned i = 0; i < app_->mRootWidget->GetChildCount(); ++i) collect(app_->mRootWidget->GetChildByIndex(i), ws);
    }
    return ws.empty() ? nullptr : ws[size_t(pick(int(ws.size())))];
  }
  // Where an item still sought in the room lies, when there is one.
  bool randomItemPoint(float& x, float& y) {
    auto* room = dynamic_cast<SpyRoom*>(app_->mActiveRoom);
    if (!room || app_->mGameState != GameApp::STATE_ROOM) return false;
    std::vector<SpyObject*> objects;
    for (const SpyRoom::Item& item : room->GetItemsToFound())
      if (SpyObject* o = item.GetMainObject()) objects.push_back(o);
    if (objects.empty()) return false;
    SpyObject* o = objects[size_t(pick(int(objects.size())))];
    const D3DXVECTOR2 h = o->GetHotspot(HST_HINT, true);
    x = h.x;
    y = h.y;
    return true;
  }

  void randomAction() {
    const int roll = pick(100);
    float x = 0, y = 0;
    if (roll < 35) {
      GUI::Widget* w = randomWidget(chance(0.7));
      if (w) {
        const aRect r = w->GetScreenRect();
        x = float(r.x + pick(std::max(1, int(r.width))));
        y = float(r.y + pick(std::max(1, int(r.height))));
        if (chance(0.85))
          clickAt(x, y);
        else
          dragFrom(x, y);
        return;
      }
    }
    if (roll < 55 && randomItemPoint(x, y)) {
      if (chance(0.7))
        clickAt(x, y);
      else
        dragFrom(x, y);
    } else if (roll < 70) {
      clickAt(float(pick(1024)), float(pick(768)));
    } else if (roll < 80) {
      dragFrom(float(pick(1024)), float(pick(768)));
    } else if (roll < 85) {
      moveTo(float(pick(1024)), float(pick(768)));
    } else if (roll < 97) {
      const int k = pick(6);
      key(k == 0 ? kKeySpace : k == 1 ? kKeyEscape : k == 2 ? kKeyReturn : kLetters[pick(26)]);
    } else if (roll < 98) {
      // Alt+Return: the full-screen toggle.
      steps_.push_back([this] { input_.setKey(kKeyAlt, true); });
      steps_.push_back([this] { input_.setKey(kKeyReturn, true); });
      steps_.push_back([this] { input_.setKey(kKeyReturn, false); });
      steps_.push_back([this] { input_.setKey(kKeyAlt, false); });
    } else {
      // The focus lost for a moment, as the window layer reports it.
      steps_.push_back([this] { app_->MsgProc(app_->hwnd, platform::WM_ACTIVATEAPP, 0, 0); });
      for (int i = pick(20); i > 0; --i) steps_.push_back([] {});
      steps_.push_back([this] { app_->MsgProc(app_->hwnd, platform::WM_ACTIVATEAPP, 1, 0); });
    }
  }

  // A level played past its time ends as a player ends it: in the bonus room, the round
  // skipped, the continue button. Ending it from a hidden-object room would let the room
  // take the clicks the level's end holds from the interface, and no player can.
  void finishLevel() {
    ++jumps_;
    GUI::WidgetEventArgs none(nullptr);
    if (state_ != "bonus") {
      std::printf("soak: %.1f s: level %d due: %s -> bonus\n", double(frame_) / kHz, Profile::Current.mLevelNum,
                  state_.c_str());
      app_->mBonusRoom->ShowIntroAfterEntry(true);
      app_->GotoRoom("#bonus_room");
    } else if (app_->mBonusRoom->IsContinueButtonShown()) {
      std::printf("soak: %.1f s: level %d completed\n", double(frame_) / kHz, Profile::Current.mLevelNum);
      app_->mBonusRoom->HandleContinueClick(none);
    } else if (GUI::Widget* yes = child(child(app_->mRootWidget, "confirm_skip_dialog"), "yes")) {
      app_->mBonusRoom->HandleSkipClick(none);
      GUI::WidgetEventArgs args(yes);
      app_->mBonusRoom->HandleConfirmButtonClick(args);
    }
  }

  // Moves on where random input would take too long: a state held past its time goes to
  // the least visited state it can reach, and a level played past its time is completed.
  void steer() {
    // The level's end blocks the interface until the next level is loaded.
    if (state_ == "start" || app_->mLevelCompleted) return;
    // Not under a dialog: the level's end blocks the interface, and a box left open over it
    // could never be closed, so the level would never end.
    const bool inLevel = app_->mGameState != GameApp::STATE_TITLE && state_ != "scene" && state_ != "credits" &&
                         state_ != "dialog";
    if (inLevel && frame_ - levelSince_ > levelFrames_ && app_->mBonusRoom) {
      finishLevel();
      return;
    }
    // A state not seen yet is sought at once, the others after their dwell. The credits are
    // reached from the title, which is sought once a level is done.
    const bool creditsDue = levelsDone_ > 0 && visits_["credits"] == 0;
    const bool unseen = state_ == "title" ? visits_["credits"] == 0
                                          : visits_["cards"] == 0 || visits_["evidence"] == 0 ||
                                                visits_["bonus"] == 0 || creditsDue;
    if (frame_ - stateSince_ < (unseen && state_ != "dialog" ? kHz : dwellFrames_)) return;
    stateSince_ = frame_;
    ++jumps_;
    GUI::WidgetEventArgs none(nullptr);
    if (state_ == "dialog") {
      // Through the dialog's own buttons: a name for the new profile, else a button of the
      // window at the front.
      if (shown(child(app_->mRootWidget, "create_new_profile"))) {
        type("soak");
        key(kKeyReturn);
      } else if (app_->mIngameMenuOpen) {
        app_->HandleIngameResumeClick(none);
      } else if (GUI::Widget* w = randomWidget(true)) {
        click(w);
      }
      return;
    }
    if (state_ == "credits") {
      app_->HandleCreditsBackClick(none);
      return;
    }
    if (state_ == "scene") {
      app_->mScenePlayer->HandleSkipClick(none);
      return;
    }
    std::vector<std::string> targets;
    // The title leads back into the game once its credits were seen: the credits are seen
    // less than the dialogs and the map, and the soak would go to and fro between them.
    if (state_ == "title")
      targets = {visits_["credits"] == 0 ? "credits" : "map"};
    else
      targets = {"title", "dialog", "map", "room", "bonus", "cards", "evidence", "scene"};
    std::string target = state_ != "title" && creditsDue ? "title" : "";
    int fewest = 1 << 30;
    for (const std::string& t : target.empty() ? targets : std::vector<std::string>{})
      if (t != state_ && visits_[t] < fewest) {
        fewest = visits_[t];
        target = t;
      }
    std::printf("soak: %.1f s: %s -> %s\n", double(frame_) / kHz, state_.c_str(), target.c_str());
    if (target == "credits") {
      app_->HandleCreditsClick(none);
    } else if (target == "dialog") {
      if (state_ == "title")
        app_->HandleOptionsClick(none);
      else
        app_->HandleMenuClick(none);
    } else if (target == "map") {
      if (state_ == "title")
        app_->HandleStartClick(none);
      else
        app_->HandleMapClick(none);
    } else if (target == "title") {
      GUI::Widget* yes = nullptr;
      if (GUI::Widget* confirm = child(app_->mRootWidget, "confirm_save_exit"))
        for (unsigned i = 0; i < confirm->GetChildCount(); ++i)
          if (confirm->GetChildByIndex(i)->GetTag() != 0) yes = confirm->GetChildByIndex(i);
      GUI::WidgetEventArgs args(yes);
      app_->HandleIngameExitConfirmClick(args);
    } else if (target == "room") {
      std::vector<std::string> rooms;
      for (const auto& [name, room] : app_->mRoomList)
        if (room->IsRoomA(Room::ROOM_SPY) && room->IsLoaded()) rooms.push_back(name);
      if (!rooms.empty()) app_->GotoRoom(rooms[size_t(pick(int(rooms.size())))]);
    } else if (target == "bonus") {
      if (app_->mBonusRoom) {
        app_->mBonusRoom->ShowIntroAfterEntry(true);
        app_->GotoRoom("#bonus_room");
      }
    } else if (target == "cards") {
      app_->HandleCardRoomClick(none);
    } else if (target == "evidence") {
      app_->HandleEvidenceRoomClick(none);
    } else if (target == "scene") {
      app_->mScenePlayer->PlayScene(chance(0.5) ? "intro" : "final", true);
    }
  }

  platform::TestInput& input_;
  std::mt19937 rng_;
  int totalFrames_;
  int dwellFrames_ = 0, levelFrames_ = 0;
  int frame_ = 0;
  GameApp* app_ = nullptr;
  std::string state_;
  int stateSince_ = 0;
  int level_ = 0, levelSince_ = 0;
  int levelEndSince_ = -1;
  std::deque<std::function<void()>> steps_;
  std::chrono::steady_clock::time_point lastWall_{};
};

TEST(Soak, RandomInputVisitsEveryStateWithoutGrowth) {
  const double seconds = envSeconds("SOAK_SECONDS", 120);
  const unsigned seed = unsigned(envSeconds("SOAK_SEED", 27));
  std::printf("soak: %.0f s of virtual play, seed %u\n", seconds, seed);

  testsupport::TempDir home;
  apprig::AppRig rig(home.path(), true);
  platform::TestSystem& system = rig.system;

  Soak soak(rig.input, seconds, seed);
  system.beforeTick = [&](int) { soak.beforeFrame(); };
  while (!soak.done()) {
    system.ticks = soak.framesLeft();
    try {
      EXPECT_EQ(rig.run(), 0);
    } catch (const platform::ProcessExit& e) {
      // The game's own quit ends the process with 0.
      EXPECT_EQ(e.code, 0);
      system.exits.clear();
    }
    soak.runEnded();
    Profile::Current = Profile();
  }
  soak.printMemory();

  std::printf("soak: %d runs, %d levels done, %d steered moves, %d frames over 1 s, %d level ends held a minute\n",
              soak.runs_, soak.levelsDone_, soak.jumps_, soak.slowFrames_, soak.stuckLevelEnds_);
  for (const char* s : kStates) {
    std::printf("soak: %-8s visited %d times\n", s, soak.visits_[s]);
    EXPECT_GT(soak.visits_[s], 0) << s;
  }
  EXPECT_GT(soak.levelsDone_, 0);
  EXPECT_EQ(soak.stuckLevelEnds_, 0) << "a level end held a minute (its line above says what held it)";
  // Flat: a level's heap never more than a tenth above its first minute's (levels differ in
  // content, so each is held to its own). Only minutes with a level up count: between a quit
  // and the next start, and on the title, the heap is far lower.
  std::map<int, size_t> firstAt;
  for (size_t i = 0; i < soak.memory_.size(); ++i) {
    const Memory& m = soak.memory_[i];
    if (!m.inGame || m.level <= 0) continue;
    const size_t base = firstAt.emplace(m.level, m.heapBytes).first->second;
    EXPECT_LE(m.heapBytes, base + base / 10) << "minute " << i << " at level " << m.level;
  }
  EXPECT_TRUE(system.alerts.empty());
}

}  // namespace
