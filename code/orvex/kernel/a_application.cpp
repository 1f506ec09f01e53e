/*
 * Carries the application from start to exit: Create sets up the paths and the log, Run hands
 * MacTimerProc to the platform's event loop, and FinalCleanup releases the display and the window
 * and closes the log. While the application is active, each tick paces itself, polls the input,
 * moves the game unless paused, and draws. Window messages switch isActive and can also draw
 * between ticks. The loading task runs on its own thread and reports its end through the atomic
 * loadingQueue.
 */
#include "a_application.h"

#include "platform/p_clock.h"
#include "platform/p_fsound.h"
#include "platform/p_system.h"
#include "platform/p_window.h"

aApplication* aApplication::lpSingleton = nullptr;
RECT aApplication::desktopRect = {0, 0, 0, 0};

namespace {

const char* const kVersion = "v1.63";
const char* const kDashes = "-----------------------------------------------------------------";

RECT mainDisplayRect() {
  platform::Size s = platform::system().mainDisplaySize();
  return {0, 0, s.width, s.height};
}

}  // namespace

void Sleep(unsigned int msec) { platform::clock().sleepMilliseconds(msec); }

aApplication::aApplication() {
  appPath = aFileServer::getHomeDir();
  // The text names the condition that failed, like an assertion; the newest object takes the slot
  // either way.
  if (lpSingleton) a_log("%s: %s %s", "aApplication", "lpSingleton == 0", __a_dbg(__FILE__, __LINE__));
  lpSingleton = this;
}

// Destroying a std::thread that is still joinable terminates the program, so a running task holds
// the destructor up until it returns.
aApplication::~aApplication() {
  // The loading task is joined, never killed.
  if (loadingThread && loadingThread->joinable()) loadingThread->join();
  if (lpSingleton == this) lpSingleton = nullptr;
}

int32_t aApplication::Create(const std::string& name, char** hInstance, char* lpCmdLine,
                             const std::string& Developer) {
  appName = name;
  cmdLine = lpCmdLine;
  hinstance = hInstance;

  // Developer "Dev" and name "Game" give "Dev/Game/"; an empty developer leaves just "Game/".
  std::string folder = Developer.empty() ? "" : Developer + "/";
  folder += appName + "/";
  userDataPath = "userappdata:" + folder;
  sharedDataPath = "allappdata:" + folder;
  userSavedGames = "userprof:Saved Games/" + folder;
  scrShotsPath = userDataPath + "ScreenShots/";

  for (const std::string* p : {&userDataPath, &sharedDataPath, &userSavedGames})
    if (!fileServer.dirExists(*p)) fileServer.makeDir(*p);

  // The log lies in userDataPath, so the folders have to be made first.
  bool opened = a_logOpen(fileServer.manglePath(userDataPath + logFileName));
  // This member is the frame stopwatch, not the log clock that the function kernel_timer()
  // returns; restarting it leaves the log stamps alone.
  kernel_timer.start();
  if (opened) {
    a_logRaw("\n\n\n\n\n");
    a_log("orvex Engine %s started", kVersion);
    a_log("%s", kDashes);
    a_log("Application: %s", appName.c_str());
    platform::LocalTime t = platform::clock().localTime();
    a_log("Launched on: %.2u.%.2u.%.4u, %.2u:%.2u:%.2u", unsigned(t.day), unsigned(t.month), unsigned(t.year),
          unsigned(t.hour), unsigned(t.minute), unsigned(t.second));
    a_log("%s", "");
    ScanSystemConfiguration();
  } else {
    // Without a log the start goes on after the alert: a_log drops its lines and Create still
    // returns 0.
    DisplayErrorMsg(int32_t(0x82000002));
  }
  desktopRect = mainDisplayRect();
  return 0;
}

void aApplication::ScanSystemConfiguration() {
  platform::OsVersion v = platform::osVersion();
  a_log("%s", "----------------- System configuration --------------------------");
  a_log("    Operating System: Linux Version %d.%d.%d", v.major, v.minor, v.patch);
  a_log("%s", "");
  a_log("    Application Path: %s", appPath.c_str());
  a_log("%s", kDashes);
}

// The log is closed last so that the stop lines still reach it; hwnd is cleared so that a second
// call does not dispose of the window twice.
int32_t aApplication::FinalCleanup() {
  if (kernel_gs) kernel_gs->ReleaseDirectDrawInterface();
  if (hwnd) {
    platform::windows().dispose(hwnd);
    hwnd = nullptr;
  }
  a_log("%s", kDashes);
  a_log("%s", "orvex Engine stopped");
  a_log("%s", "");
  a_logClose();
  return 0;
}

// Returns when the event loop ends. isAppRunned is set only around the loop, which keeps WM_PAINT
// from drawing before or after it.
int32_t aApplication::Run() {
  if (!kernel_gs) {
    a_log("%s", "aApplication: Error, aGraphServer object not created!");
    return 1;
  }
  kernel_timer.start();
  isAppRunned = true;
  platform::ShowCursor(true);
  platform::system().runEventLoop(0.5, 1.0 / 30.0, [this] { MacTimerProc(this); });
  isAppRunned = false;
  return 0;
}

void aApplication::Pause(bool paused) {
  isPaused = paused;
  // The sound kit's master pause (-3): it leaves each channel's own pause alone, so
  // regaining focus resumes only what the game had not paused itself. The kit ignores it
  // while it is closed (no live sound or track).
  FSOUND_SetPaused(FSOUND_ALL, paused);
}

void aApplication::MacTimerProc(void* userData) {
  auto* app = static_cast<aApplication*>(userData);
  if (!app->isActive) return;
  aGraphServerBase* gs = app->kernel_gs;
  aInputServerBase* is = app->kernel_is;

  // Time since the previous tick restarted the timer, so that tick's own work is included.
  float elapsed = app->kernel_timer.getTimePeriodInSec();
  if (gs) {
    unsigned short rate = gs->getRefreshRate();
    // Also keeps a rate of 0 out of the divisions below.
    if (rate == 0 || rate > 1000) rate = 160;
    if (!gs->getFullscreen() && gs->getVSync() && 1.0 / rate > elapsed) {
      // At rate 60 with 0.010 s elapsed, 6.67 ms remain and the cast cuts them to 6.
      Sleep(unsigned((1.0 / rate - elapsed) * 1000.0));
      elapsed = app->kernel_timer.getTimePeriodInSec();
    }
  }
  // While the task runs, a tick is stretched to about 1/30 s. The finish test also joins a task
  // that is done, so the slowing stops on that tick.
  if (app->loadingThread && !app->IsLoadingThreadFinished() && elapsed < 0.033333335f)
    Sleep(unsigned((0.033333335f - elapsed) * 1000.0f));

  app->kernel_timer.start();
  if (is) is->readEvents();

  const uint64_t frameStart = platform::clock().uptimeNanoseconds();
  int32_t hr = 0;
  // The first key may be held but the second must go down in this poll, so keeping both down
  // toggles once. The toggling tick skips FrameMove and still draws.
  if (app->IsFullScreenToggleEnabled() && is && gs && is->isKeyPressed(55) && is->isKeyDownNow(36)) {
    gs->setFullscreen(!gs->getFullscreen());
    app->OnFullScreenToggled();
  } else if (!app->isPaused) {
    hr = app->FrameMove();
  }
  // Any nonzero result of FrameMove skips the drawing, but only a negative one, from either call,
  // ends the program below.
  if (hr == 0) hr = app->Render();
  // A frame this long is a stall the player sees (or a hang in the making): the log tells
  // when it came.
  const double took = double(platform::clock().uptimeNanoseconds() - frameStart) / 1e9;
  if (took > 1.0) a_log("aApplication: a frame took %.2f s", took);
  if (hr < 0) {
    app->FinalCleanup();
    platform::system().exitProcess(0);
    return;
  }
  if (app->IsScreenShotMakeEnabled() && is && gs && is->isKeyDownNow(0))
    gs->saveScreenShot(app->scrShotsPath, "ScreenShot");
}

int32_t aApplication::MsgProc(platform::WindowRef, unsigned int uMsg, unsigned int wParam, long) {
  switch (uMsg) {
    case platform::WM_ACTIVATEAPP: {
      bool active = wParam == 1;
      // A repeated message changes nothing, so the focus handlers run once per change.
      if (isActive == active) break;
      isActive = active;
      if (active) {
        desktopRect = mainDisplayRect();
        platform::windows().bringToFront(hwnd);
        OnFocusGain();
      } else {
        OnFocusLost();
        // Draws once more here, since MacTimerProc returns early while the application is
        // inactive.
        if (kernel_gs) Render();
      }
      break;
    }
    case platform::WM_SIZE:
      if (wParam == platform::SIZE_MAXIMIZED) {
        platform::windows().bringToFront(hwnd);
        if (kernel_gs && !kernel_gs->getFullscreen()) {
          kernel_gs->setFullscreen(true);
          OnFullScreenToggled();
        }
      }
      break;
    case platform::WM_PAINT:
      if (isAppRunned && kernel_gs && !kernel_gs->getFullscreen()) Render();
      break;
    case platform::WM_CLOSE:
    case platform::WM_DESTROY:
      // Only asks the loop to end, upon which Run returns; no clean-up happens here.
      platform::system().quitEventLoop();
      break;
    default:
      break;
  }
  return 0;
}

std::string aApplication::ErrorMessageText(int32_t hr) {
  // Compared as unsigned because the codes are negative as int32_t: -43 becomes 4294967253, the
  // same value as its case label.
  switch (uint32_t(hr)) {
    case 0x82000001u:
    case 0x82000003u:
      return "Could not initialize Direct3D.\nTo solve this problem you may want to check that the\n"
             "latest version of DirectX and latest version of drivers\nfor your video card are correctly installed.";
    case 0x82000002u:
      return "Game error. Please reinstall.";
    case uint32_t(-2087):
      return "A serious problem occurred with the display driver.\nPlease install latest drivers.";
    case uint32_t(-43):
    case 0x8200000Bu:
      return "Could not load required media.";
    default:
      break;
  }
  std::string text = "Critical error. File \"crash.dmp\" has been saved to \n\"" + fileServer.manglePath(userDataPath) + "\"\n";
  std::string extra = crashMessage;
  // Turns each two-character backslash-n into a real line break; ++pos then steps past the one
  // just written.
  for (size_t pos = 0; (pos = extra.find("\\n", pos)) != std::string::npos; ++pos) extra.replace(pos, 2, "\n");
  return text + extra;
}

// A full-screen window is collapsed while the alert is up and restored afterwards. If the alert
// cannot be shown, the text goes to the log.
void aApplication::DisplayErrorMsg(int32_t hr) {
  std::string message = ErrorMessageText(hr);
  bool collapsed = false;
  if (kernel_gs && kernel_gs->getFullscreen() && hwnd) {
    platform::windows().collapse(hwnd, true);
    collapsed = true;
  }
  if (!platform::system().showStopAlert("Error!", message)) a_log("Error! %s", message.c_str());
  if (collapsed) platform::windows().collapse(hwnd, false);
}

void aApplication::OnCrashOccured() {
  // An aInputServer also frees the drawn cursor as it goes; the frame loop accepts a null server.
  delete kernel_is;
  kernel_is = nullptr;
}

// A second task is refused until IsLoadingThreadFinished has released the first, even if that one
// has already ended. The value StartAddress returns is dropped.
void aApplication::CreateLoadingThread(unsigned int (*StartAddress)(void*), void* param) {
  if (loadingThread) {
    a_log("%s", "Error: thread for loading already created!");
    return;
  }
  // Cleared before the thread starts; clearing it afterwards could wipe out the notice of a very
  // short task.
  loadingQueue = false;
  loadingThread = std::make_unique<std::thread>([this, StartAddress, param] {
    StartAddress(param);
    loadingQueue = true;
  });
}

// The first call after the task's end joins and frees the thread and returns true; later calls
// find no thread and return false.
bool aApplication::IsLoadingThreadFinished() {
  if (!loadingThread || !loadingQueue) return false;
  loadingThread->join();
  loadingThread.reset();
  return true;
}
