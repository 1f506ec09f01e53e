// bench-libs: orvex_input
// The cost of one frame's input poll and of translating events into window messages.
#include <chrono>
#include <cstdio>

#include "orvex/input/a_inputserver.h"
#include "platform/double/test_input.h"
#include "platform/sdl/sdl_events.h"

namespace {

// Mean nanoseconds of one call of f, which gets the loop index. The clock is read only twice,
// outside the loop, so its own cost is spread over all n calls; n must not be 0.
template <class F>
double nanosPer(int n, F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) f(i);
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / n;
}

}  // namespace

int main() {
  platform::TestInput input;
  platform::ScopedInput use(input);
  aApplication app;
  aInputServer is;
  const int polls = 200000;
  // The setKey call lies inside the timed body, so its cost is part of the figure printed for a
  // poll.
  double poll = nanosPer(polls, [&](int i) {
    input.setKey(i % 128, (i & 1) != 0);
    is.readEvents();
  });
  std::printf("aInputServer::readEvents: %.0f ns a poll\n", poll);

  platform::EventLayerState st;
  int window = 0;
  st.window = &window;
  st.windowId = 1;
  SDL_Event motion{};
  motion.motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = 1;
  SDL_Event key{};
  key.key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_A;
  key.key.keysym.sym = SDLK_a;
  size_t sent = 0;
  const int events = 1000000;
  // Every eighth event is the key press, the rest are motions: 125000 and 875000 of the million.
  // Summing the sizes uses each result and gives the message count printed below.
  double translate = nanosPer(events, [&](int i) {
    motion.motion.xrel = i & 3;
    sent += platform::translateEvent((i & 7) ? motion : key, st).size();
  });
  std::printf("translateEvent: %.0f ns an event (%zu messages)\n", translate, sent);
  return 0;
}
