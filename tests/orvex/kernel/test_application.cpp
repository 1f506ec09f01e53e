/*
 * Runs aApplication's frame step, message handling, start-up, error alerts and loading thread on a
 * scripted platform with fake servers. Frames are driven by tick(), which moves the clock and
 * calls the timer procedure, or by Run() with a set number of ticks. The checks compare the
 * recorded hooks, server calls, sleeps, alerts and log text. Ending the process arrives as a
 * ProcessExit exception, so a test can outlive it. Tests that read the log first make sure it is
 * closed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fakes.h"
#include "orvex/file/a_fileserver.h"
#include "platform/double/test_clock.h"
#include "platform/double/test_system.h"
#include "platform/double/test_windows.h"
#include "test_support.h"

using platform::ProcessExit;
using testsupport::readFile;

namespace {

// A recording application on the scripted platform, with fake servers, its data folders
// under a fresh temporary HOME.
struct AppFixture : ::testing::Test {
  // The order of the members matters: the environment needs the folder's path, and the clock,
  // system and windows must be installed before the application is built. Being last, the
  // application is also destroyed first.
  testsupport::TempDir home;
  testsupport::ScopedEnv xdg{"XDG_DATA_HOME", (home.path() + "/share").c_str()};
  testsupport::ScopedEnv homeEnv{"HOME", home.path().c_str()};
  platform::TestClock clock;
  platform::ScopedClock useClock{clock};
  platform::TestSystem system{&clock};
  platform::ScopedSystem useSystem{system};
  platform::TestWindows windows;
  platform::ScopedWindows useWindows{windows};
  FakeGraphServer gs;
  FakeInputServer is;
  RecordingApp app;

  void SetUp() override {
    app.kernel_gs = &gs;
    app.kernel_is = &is;
  }
  void TearDown() override {
    app.kernel_is = nullptr;
    // The log belongs to the process, not to the application, and must be closed before its
    // temporary folder goes.
    a_logClose();
  }
  std::string logPath() { return home.path() + "/share/Glimwick Games/Wyckholt/orvex.log"; }
  // One tick `seconds` after the previous frame.
  void tick(double seconds = 1.0 / 30) {
    clock.advanceSeconds(seconds);
    aApplication::MacTimerProc(&app);
  }
};

// Pausing drops only FrameMove, while inactivity drops both hooks. A positive FrameMove result
// skips this frame's Render but leaves the application running, so the same object serves all the
// cases.
TEST_F(AppFixture, FrameOrderTable) {
  struct Case {
    const char* name;
    bool active, paused;
    int32_t frameMove;
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {"normal", true, false, 0, {"FrameMove", "Render"}},
      {"inactive", false, false, 0, {}},
      {"paused still renders", true, true, 0, {"Render"}},
      {"positive skips Render", true, false, 1, {"FrameMove"}},
  };
  for (const Case& c : cases) {
    app.trace.clear();
    app.isActive = c.active;
    app.isPaused = c.paused;
    app.frameMoveResult = c.frameMove;
    tick();
    EXPECT_EQ(app.trace, c.trace) << c.name;
  }
}

// Render must not run after a negative result. The exit code is 0, so this counts as a normal end.
TEST_F(AppFixture, NegativeFrameMoveCleansUpOnceAndEndsTheProcess) {
  app.frameMoveResult = -1;
  EXPECT_THROW(tick(), ProcessExit);
  EXPECT_EQ(app.trace, (std::vector<std::string>{"FrameMove", "FinalCleanup"}));
  EXPECT_EQ(system.exits, std::vector<int>{0});
}

// The chord needs Return newly down and Command held in the same poll. In the last tick Return is
// already held, so only Command is new and FrameMove runs as usual.
TEST_F(AppFixture, FullScreenToggleNeedsReturnToGoDownWhileCommandIsHeld) {
  // Command and Return together: toggle in place of FrameMove; Render still runs.
  is.held = {55, 36};
  tick();
  EXPECT_EQ(app.trace, (std::vector<std::string>{"Toggled", "Render"}));
  EXPECT_EQ(gs.calls, std::vector<std::string>{"setFullscreen(1)"});

  // Return held first, then Command: no toggle.
  is.held = {};
  // A poll with no keys held, so that Return really goes down alone in the next one.
  tick();
  is.held = {36};
  tick();
  app.trace.clear();
  is.held = {36, 55};
  tick();
  EXPECT_EQ(app.trace, (std::vector<std::string>{"FrameMove", "Render"}));
  EXPECT_EQ(gs.calls.size(), 1u);
}

// A frame step that takes more than a second is logged with its length; shorter ones are not.
TEST_F(AppFixture, FrameOverASecondIsLogged) {
  struct SlowApp : RecordingApp {
    // Moving the clock inside FrameMove makes the frame itself take the time. The 1/30 s added
    // before each frame lies between frames and must not count towards its length.
    int32_t FrameMove() override {
      clock->advanceSeconds(seconds);
      return RecordingApp::FrameMove();
    }
    platform::TestClock* clock = nullptr;
    double seconds = 0;
  } slow;
  slow.clock = &clock;
  slow.kernel_gs = &gs;
  slow.kernel_is = &is;
  const std::string path = home.path() + "/frames.log";
  ASSERT_TRUE(a_logOpen(path));
  // Exactly one second is still not logged, so the limit is exclusive. All three lengths are exact
  // in binary and cannot drift across it.
  for (double seconds : {0.5, 1.0, 1.25}) {
    slow.seconds = seconds;
    clock.advanceSeconds(1.0 / 30);
    aApplication::MacTimerProc(&slow);
  }
  slow.kernel_is = nullptr;
  a_logClose();
  const std::string log = readFile(path);
  EXPECT_NE(log.find("aApplication: a frame took 1.25 s"), std::string::npos) << log;
  EXPECT_EQ(log.find("a frame took 0.50"), std::string::npos) << log;
  EXPECT_EQ(log.find("a frame took 1.00"), std::string::npos) << log;
}

TEST_F(AppFixture, VSyncPacingTreatsRateZeroAs160Hz) {
  // Gives the paced frame a previous one to count its 2 ms from.
  tick();
  gs.vsync = true;
  gs.rate = 0;
  clock.sleeps.clear();
  tick(0.002);  // 1/160 s = 6.25 ms: sleep the 4.25 ms left, truncated
  EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{4});

  gs.fullscreen = true;  // never paced in full screen
  clock.sleeps.clear();
  tick(0.002);
  EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(AppFixture, LoadingTaskCapsFramesAt30PerSecond) {
  tick();
  // The task is a plain function pointer and cannot capture, so the flag is static. It is reset
  // below because it keeps its value if the test runs again in the same process.
  static std::atomic<bool> release{false};
  release = false;
  app.CreateLoadingThread(
      [](void*) -> unsigned {
        while (!release) std::this_thread::yield();
        return 0;
      },
      nullptr);
  clock.sleeps.clear();
  // A frame at 30 per second lasts 33.3 ms; 10 have passed, so 23.3 remain, truncated to 23. The
  // task is held back by the flag, so it is certainly still running here.
  tick(0.010);
  EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{23});

  release = true;
  while (!app.IsLoadingThreadFinished()) std::this_thread::yield();
  // Asking whether the thread has finished also lets go of it, and with it the cap ends.
  EXPECT_FALSE(app.loadingThread);
  clock.sleeps.clear();
  tick(0.010);
  EXPECT_TRUE(clock.sleeps.empty());
}

// Losing the focus pauses the application and draws one more frame. Regaining it resumes and
// brings the window to the front, without a Render of its own.
TEST_F(AppFixture, ActivationMessages) {
  app.MsgProc(nullptr, platform::WM_ACTIVATEAPP, 0, 0);
  app.MsgProc(nullptr, platform::WM_ACTIVATEAPP, 0, 0);  // a second deactivation does nothing
  EXPECT_EQ(app.trace, (std::vector<std::string>{"FocusLost", "Render"}));
  EXPECT_FALSE(app.isActive);
  EXPECT_TRUE(app.isPaused);

  app.trace.clear();
  app.MsgProc(nullptr, platform::WM_ACTIVATEAPP, 1, 0);
  EXPECT_EQ(app.trace, std::vector<std::string>{"FocusGain"});
  EXPECT_EQ(windows.calls, std::vector<std::string>{"front"});
  EXPECT_TRUE(app.isActive);
  EXPECT_FALSE(app.isPaused);
}

TEST_F(AppFixture, MaximiseGoesFullScreenAndCloseQuitsTheLoop) {
  app.MsgProc(nullptr, platform::WM_SIZE, platform::SIZE_MAXIMIZED, 0);
  EXPECT_EQ(gs.calls, std::vector<std::string>{"setFullscreen(1)"});
  EXPECT_EQ(app.trace, std::vector<std::string>{"Toggled"});

  // The loop ends at the close message, before the remaining ticks.
  system.ticks = 10;
  int ran = 0;
  // Ten ticks are scripted, but the close message is sent at number 3. `ran` staying at 3 shows
  // that no later tick began.
  system.beforeTick = [&](int i) {
    ran = i;
    if (i == 3) app.MsgProc(nullptr, platform::WM_CLOSE, 0, 0);
  };
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(ran, 3);
  EXPECT_EQ(is.polls, 3);
  EXPECT_FALSE(app.isAppRunned);
}

// Create() comes first because it opens the log that receives the message. Run() then gives up
// before the system loop is entered.
TEST_F(AppFixture, RunWithoutGraphServerFails) {
  app.Create("Wyckholt", nullptr, nullptr, "Glimwick Games");
  app.kernel_gs = nullptr;
  EXPECT_EQ(app.Run(), 1);
  EXPECT_EQ(system.loopsRun, 0);
  a_logClose();
  EXPECT_NE(readFile(logPath()).find("\taApplication: Error, aGraphServer object not created!\n"), std::string::npos);
}

TEST_F(AppFixture, ErrorTextTable) {
  app.Create("Wyckholt", nullptr, nullptr, "Glimwick Games");
  // The text holds a backslash followed by an n, two characters, which the alert must turn into a
  // real line break.
  app.crashMessage = "Please write to us.\\nThank you.";
  // The alert shows the real folder, so the "userappdata:" prefix has to be resolved here too.
  std::string userData = app.fileServer.manglePath(app.userDataPath);
  struct Case {
    int32_t code;
    std::string text;
  };
  const std::string d3d =
      "Could not initialize Direct3D.\nTo solve this problem you may want to check that the\n"
      "latest version of DirectX and latest version of drivers\nfor your video card are correctly installed.";
  const Case cases[] = {
      {int32_t(0x82000001), d3d},
      {int32_t(0x82000003), d3d},
      {int32_t(0x82000002), "Game error. Please reinstall."},
      {-2087, "A serious problem occurred with the display driver.\nPlease install latest drivers."},
      {-43, "Could not load required media."},
      {int32_t(0x8200000B), "Could not load required media."},
      {7, "Critical error. File \"crash.dmp\" has been saved to \n\"" + userData +
              "\"\nPlease write to us.\nThank you."},
  };
  // Several codes share a text, and one without a text of its own, such as 7, gets the crash
  // message. The alerts are cleared for each code, so exactly one must come from each call.
  for (const Case& c : cases) {
    system.alerts.clear();
    app.DisplayErrorMsg(c.code);
    ASSERT_EQ(system.alerts.size(), 1u);
    EXPECT_EQ(system.alerts[0].title, "Error!");
    EXPECT_EQ(system.alerts[0].message, c.text) << c.code;
  }
}

TEST_F(AppFixture, FullScreenAlertCollapsesTheWindowAround) {
  // Any address serves as a window handle here, since the scripted windows only record the calls.
  // It is taken back at the end because the application outlives this local variable.
  int dummyWindow = 0;
  app.hwnd = &dummyWindow;
  gs.fullscreen = true;
  app.DisplayErrorMsg(int32_t(0x82000002));
  EXPECT_EQ(windows.calls, (std::vector<std::string>{"collapse", "expand"}));
  app.hwnd = nullptr;
}

// Three folders are made at start-up, but the one for screenshots is not. The banner puts the day
// before the month.
TEST_F(AppFixture, CreateMakesFoldersAndWritesTheBanner) {
  clock.local = {2026, 3, 4, 5, 6, 7};
  ASSERT_EQ(app.Create("Wyckholt", nullptr, nullptr, "Glimwick Games"), 0);
  EXPECT_TRUE(app.fileServer.dirExists(app.userDataPath));
  EXPECT_TRUE(app.fileServer.dirExists(app.sharedDataPath));
  EXPECT_TRUE(app.fileServer.dirExists(app.userSavedGames));
  EXPECT_FALSE(app.fileServer.dirExists(app.scrShotsPath));
  EXPECT_EQ(app.userSavedGames, "userprof:Saved Games/Glimwick Games/Wyckholt/");
  app.kernel_gs = nullptr;
  // Cleanup writes the closing lines. The log is read without a_logClose(), so cleanup must leave
  // it complete on disk.
  app.FinalCleanup();

  platform::OsVersion v = platform::osVersion();
  char os[80];
  std::snprintf(os, sizeof os, "    Operating System: Linux Version %d.%d.%d", v.major, v.minor, v.patch);
  const std::string dashes(65, '-');
  std::vector<std::string> expected = {
      "orvex Engine v1.63 started",
      dashes,
      "Application: Wyckholt",
      "Launched on: 04.03.2026, 05:06:07",
      "",
      "----------------- System configuration --------------------------",
      os,
      "",
      "    Application Path: " + aFileServer::getHomeDir(),
      dashes,
      dashes,
      "orvex Engine stopped",
      "",
  };
  std::string log = readFile(logPath());
  // A session starts with five bare line breaks that carry no stamp, so the line parser begins at
  // offset 5.
  ASSERT_EQ(log.substr(0, 5), "\n\n\n\n\n");
  std::vector<std::string> lines;
  size_t pos = 5;
  while (pos < log.size()) {
    size_t end = log.find('\n', pos);
    std::string line = log.substr(pos, end - pos);
    // Each line is a stamp, a tab and the text. The stamp has 12 characters, which puts the tab at
    // index 12, and lines with empty text have one too. Only the text is compared.
    size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    EXPECT_EQ(tab, 12u) << "stamp hh:mm:ss.mmm";
    lines.push_back(line.substr(tab + 1));
    pos = end + 1;
  }
  EXPECT_EQ(lines, expected);
}

// An empty developer name must drop its folder level and not leave a double slash.
TEST_F(AppFixture, EmptyDeveloperGivesOneFolderLevel) {
  app.Create("Wyckholt", nullptr, nullptr, "");
  EXPECT_EQ(app.userDataPath, "userappdata:Wyckholt/");
  EXPECT_EQ(app.scrShotsPath, "userappdata:Wyckholt/ScreenShots/");
}

TEST_F(AppFixture, SecondLoadingTaskIsRefused) {
  app.Create("Wyckholt", nullptr, nullptr, "Glimwick Games");
  static std::atomic<int> runs{0};
  runs = 0;
  auto task = [](void*) -> unsigned {
    ++runs;
    return 0;
  };
  app.CreateLoadingThread(task, nullptr);
  // The count stays 1 even if the first task has already ended: the thread is kept until
  // IsLoadingThreadFinished() lets it go, and until then a new one is refused.
  app.CreateLoadingThread(task, nullptr);
  while (!app.IsLoadingThreadFinished()) std::this_thread::yield();
  EXPECT_EQ(runs, 1);
  a_logClose();
  EXPECT_NE(readFile(logPath()).find("\tError: thread for loading already created!\n"), std::string::npos);
}

// A log that cannot be opened costs one alert, but Create() still succeeds and the game runs
// without it.
TEST_F(AppFixture, UnopenableLogAlertsAndGoesOn) {
  // A directory where the log file should be.
  testsupport::writeFile(home.path() + "/share/Glimwick Games/Wyckholt/orvex.log/x", "");
  EXPECT_EQ(app.Create("Wyckholt", nullptr, nullptr, "Glimwick Games"), 0);
  ASSERT_EQ(system.alerts.size(), 1u);
  EXPECT_EQ(system.alerts[0].message, "Game error. Please reinstall.");
  EXPECT_FALSE(a_logIsOpen());
}

}  // namespace
