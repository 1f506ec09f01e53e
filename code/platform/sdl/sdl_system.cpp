#include "sdl_system.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>

#include "sdl_windows.h"

namespace platform {
namespace {

// Shared between the main thread and SDL's timer thread.
struct TimerState {
  double startMs = 0, firstDelayMs = 0, periodMs = 0;
  uint64_t next = 0;
  std::atomic<bool> pending{false};
  Uint32 eventType = 0;
};

double nowMs() { return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

// Runs on SDL's timer thread: it only posts one tick event (none while one is still
// waiting, so a slow frame never causes a burst) and re-arms to the next slot.
Uint32 timerCallback(Uint32, void* param) {
  auto* st = static_cast<TimerState*>(param);
  if (!st->pending.exchange(true)) {
    SDL_Event ev{};
    ev.type = st->eventType;
    SDL_PushEvent(&ev);
  }
  double now = nowMs();
  // Skip slots already past: no catch-up.
  while (st->startMs + st->firstDelayMs + double(st->next) * st->periodMs <= now) ++st->next;
  uint32_t d = tickDelayMs(st->startMs, st->firstDelayMs, st->periodMs, st->next, now);
  return d == 0 ? 1 : d;
}

bool ensureSubsystem(Uint32 flags) {
  if (SDL_WasInit(flags) == flags) return true;
  return SDL_InitSubSystem(flags) == 0;
}

}  // namespace

uint32_t tickDelayMs(double startMs, double firstDelayMs, double periodMs, uint64_t n, double nowMs) {
  double due = startMs + firstDelayMs + double(n) * periodMs;
  double d = std::ceil(due - nowMs);
  return d <= 0 ? 0u : uint32_t(d);
}

void SdlSystem::runEventLoop(double firstDelay, double period, const std::function<void()>& onTick) {
  if (!ensureSubsystem(SDL_INIT_TIMER | SDL_INIT_EVENTS)) {
    std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
    return;
  }
  TimerState st;
  st.eventType = SDL_RegisterEvents(1);
  st.startMs = nowMs();
  st.firstDelayMs = firstDelay * 1000.0;
  st.periodMs = period * 1000.0;
  quitRequested_ = false;
  SDL_TimerID timer = SDL_AddTimer(Uint32(st.firstDelayMs), timerCallback, &st);
  SDL_Event ev;
  while (!quitRequested_ && SDL_WaitEvent(&ev)) {
    if (ev.type == st.eventType) {
      st.pending = false;
      onTick();
    } else {
      dispatchSdlEvent(ev);
      // SDL's quit (also raised on SIGINT and SIGTERM) ends the loop after WM_QUIT.
      if (ev.type == SDL_QUIT) quitRequested_ = true;
    }
  }
  SDL_RemoveTimer(timer);
}

void SdlSystem::quitEventLoop() { quitRequested_ = true; }

void SdlSystem::exitProcess(int code) { _exit(code); }

bool SdlSystem::showStopAlert(const std::string& title, const std::string& message) {
  if (ensureSubsystem(SDL_INIT_VIDEO) &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0)
    return true;
  std::fprintf(stderr, "%s\n%s\n", title.c_str(), message.c_str());
  return false;
}

Size SdlSystem::mainDisplaySize() {
  SDL_DisplayMode mode;
  if (ensureSubsystem(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
  return {1024, 768};
}

}  // namespace platform
