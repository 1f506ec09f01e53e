#pragma once
// The one application object: paths, log, the frame loop on the platform timer, the window
// message handler, error alerts and the optional loading task.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "orvex/file/a_fileserver.h"
#include "orvex/kernel/a_time.h"
#include "orvex/kernel/a_types.h"
#include "platform/p_messages.h"

class aAnim;

// What the frame loop needs of the graph server; the graph server implements it.
class aGraphServerBase {
 public:
  virtual ~aGraphServerBase() = default;
  virtual unsigned short getRefreshRate() = 0;
  virtual bool getVSync() = 0;
  virtual bool getFullscreen() = 0;
  virtual void setFullscreen(bool fullscreen) = 0;
  virtual void saveScreenShot(const std::string& path, const std::string& name) = 0;
  virtual void ReleaseDirectDrawInterface() = 0;
};

// What the frame loop needs of the input server; the input server implements it.
class aInputServerBase {
 public:
  virtual ~aInputServerBase() = default;
  virtual void readEvents() = 0;
  virtual bool isKeyPressed(int key) = 0;
  virtual bool isKeyDownNow(int key) = 0;
  // Where the game's own cursor is drawn this frame (its top-left corner); false while
  // the game shows none.
  virtual bool gfxCursorPosition(int& x, int& y) = 0;
};

// Blocks the calling thread for msec milliseconds.
void Sleep(unsigned int msec);

class aApplication {
 public:
  aApplication();
  virtual ~aApplication();
  aApplication(const aApplication&) = delete;
  aApplication& operator=(const aApplication&) = delete;

  virtual int32_t Create(const std::string& appName, char** hInstance, char* lpCmdLine,
                         const std::string& Developer);
  virtual int32_t FinalCleanup();
  virtual int32_t Run();
  virtual void Pause(bool paused);
  virtual int32_t MsgProc(platform::WindowRef window, unsigned int uMsg, unsigned int wParam, long lParam);
  virtual int32_t SetAppPriority(unsigned int, int) { return 0; }
  virtual void DisplayErrorMsg(int32_t hr);
  virtual void OnCrashOccured();
  virtual void CreateLoadingThread(unsigned int (*StartAddress)(void*), void* param);
  virtual bool IsLoadingThreadFinished();
  virtual int32_t FrameMove() { return 0; }
  virtual int32_t Render() { return 0; }
  virtual void OnFocusLost() { Pause(true); }
  virtual void OnFocusGain() { Pause(false); }
  virtual void OnFullScreenToggled() {}
  virtual bool IsFullScreenToggleEnabled() const { return true; }
  virtual bool IsScreenShotMakeEnabled() const { return true; }

  static aApplication* GetInstance() { return lpSingleton; }
  // One frame, on each timer tick.
  static void MacTimerProc(void* userData);
  void ScanSystemConfiguration();
  // The alert text for an error code.
  std::string ErrorMessageText(int32_t hr);

  platform::WindowRef hwnd = nullptr;
  char** hinstance = nullptr;
  std::string appName = "Unnamed";
  char* cmdLine = nullptr;
  bool isActive = true;
  bool isPaused = false;
  bool isAppRunned = false;
  aFileServer fileServer;
  aTime kernel_timer{false};
  aGraphServerBase* kernel_gs = nullptr;
  aInputServerBase* kernel_is = nullptr;
  aAnim* kernel_gfxCursor = nullptr;
  int kernel_sysCursor = 0;
  std::unique_ptr<std::thread> loadingThread;
  std::atomic<bool> loadingQueue{false};  // the task's termination notice
  std::string crashMessage;
  std::string appPath;
  std::string logFileName = "orvex.log";
  std::string userDataPath;
  std::string userSavedGames;
  std::string sharedDataPath;
  std::string scrShotsPath;

  static aApplication* lpSingleton;
  static RECT desktopRect;
};
