/*
 * Replaces the graph server, the input server and the application's hooks with versions that note
 * what the frame loop asks of them. A test sets the plain fields before a tick and reads `calls`,
 * `polls` or `trace` afterwards. Input changes only in readEvents(), as the loop polls.
 */
#pragma once
// Recording fakes of the servers the frame loop talks to.
#include <set>
#include <string>
#include <vector>

#include "orvex/kernel/a_application.h"

struct FakeGraphServer : aGraphServerBase {
  unsigned short getRefreshRate() override { return rate; }
  bool getVSync() override { return vsync; }
  bool getFullscreen() override { return fullscreen; }
  void setFullscreen(bool f) override {
    fullscreen = f;
    calls.push_back(f ? "setFullscreen(1)" : "setFullscreen(0)");
  }
  void saveScreenShot(const std::string&, const std::string& name) override { calls.push_back("shot " + name); }
  void ReleaseDirectDrawInterface() override { calls.push_back("release"); }

  unsigned short rate = 60;
  bool vsync = false;
  bool fullscreen = false;
  std::vector<std::string> calls;
};

// Keys are scripted per poll: `held` is what is down during the next readEvents().
struct FakeInputServer : aInputServerBase {
  // A key is newly down when it is held now but was not at the last poll: {36} followed by {36,
  // 55} gives only 55. `prev` must be replaced after that comparison.
  void readEvents() override {
    downNow.clear();
    for (int k : held)
      if (!prev.count(k)) downNow.insert(k);
    prev = held;
    ++polls;
  }
  // After a poll `prev` holds that poll's keys, so this answers for the present.
  bool isKeyPressed(int key) override { return prev.count(key) > 0; }
  bool isKeyDownNow(int key) override { return downNow.count(key) > 0; }
  bool gfxCursorPosition(int&, int&) override { return false; }

  std::set<int> held, prev, downNow;
  int polls = 0;
};

// An application that records its hooks in order.
struct RecordingApp : aApplication {
  int32_t FrameMove() override {
    trace.push_back("FrameMove");
    return frameMoveResult;
  }
  int32_t Render() override {
    trace.push_back("Render");
    return 0;
  }
  int32_t FinalCleanup() override {
    trace.push_back("FinalCleanup");
    // The cleanup and focus hooks go on to the base class, so its state changes still happen;
    // FrameMove and Render only record.
    return aApplication::FinalCleanup();
  }
  void OnFullScreenToggled() override { trace.push_back("Toggled"); }
  void OnFocusLost() override {
    trace.push_back("FocusLost");
    aApplication::OnFocusLost();
  }
  void OnFocusGain() override {
    trace.push_back("FocusGain");
    aApplication::OnFocusGain();
  }

  int32_t frameMoveResult = 0;
  std::vector<std::string> trace;
};
