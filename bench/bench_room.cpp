// bench-libs: $<LINK_LIBRARY:WHOLE_ARCHIVE,orvex_game> orvex_application orvex_platform
// The busiest demo room drawn through the game: the game application on the scripted
// platform (virtual clock, offscreen GL window) with the real content of WYCKHOLT_HOME,
// level 1 loaded and the room entered. Prints (a) the median frame of the background, every
// object through SpyRoom::Render and the GUI (the panel with its list), rendering finished,
// batched and unbatched, with its GL draws and heap allocations, beside the batched GL floor
// of the same geometry (every triangle the frame fills, drawn again in one draw), and the
// scene alone beside its own floor (frames taken in turn); (b)
// the wall time from the start of the program to the first room frame beside the load time
// of the images that path loads.
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "bench_support.h"
#include "game/GameApp.h"
#include "game/Profile.h"
#include "game/SpyObject.h"
#include "game/SpyRoom.h"
#include "orvex/d3d/d3d8.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guistaticimage.h"
#include "orvex/gui/a_guiwidget.h"
#include "platform/double/test_clock.h"
#include "platform/double/test_display.h"
#include "platform/double/test_input.h"
#include "platform/double/test_system.h"

namespace {

const int kFrames = 60;

struct Quad {
  float x, y, w, h;
};

// The screen rectangles of the visible pictures under w (texts are not counted).
void widgetQuads(GUI::Widget* w, std::vector<Quad>& out) {
  if (!w || !w->IsShown(true)) return;
  aRect r = w->GetScreenRect();
  const bool picture = w->IsClassA("StaticImage") && w->GetPtrCast<GUI::StaticImage>()->GetNormalImage();
  if (picture && r.width && r.height) out.push_back({float(r.x), float(r.y), float(r.width), float(r.height)});
  for (unsigned i = 0; i < w->GetChildCount(); ++i) widgetQuads(w->GetChildByIndex(i), out);
}

// One way of drawing the frame, timed frame by frame in turn with the others.
struct Variant {
  std::function<void()> draw;
  bool batching = true;
  std::vector<double> ms;
  uint64_t draws = 0, allocations = 0;

  double median() const { return ms.empty() ? 0 : bench::median(ms); }
  double perFrame(uint64_t n) const { return ms.empty() ? 0 : double(n) / double(ms.size()); }
};

void timeFrames(aGraphServer* gs, std::vector<Variant*> variants) {
  IDirect3DDevice8* dev = gs->getDevice();
  for (Variant* v : variants) v->ms.reserve(kFrames);
  for (int f = 0; f < kFrames + 5; ++f)
    for (Variant* v : variants) {
      dev->SetBatching(v->batching);
      if (!gs->beginScene()) continue;
      const uint64_t draws0 = dev->GetGLDrawCount(), allocations0 = bench::allocations();
      auto t0 = bench::Clock::now();
      v->draw();
      dev->Flush();
      glFinish();
      const double frame = bench::msSince(t0);
      const uint64_t draws = dev->GetGLDrawCount() - draws0, allocations = bench::allocations() - allocations0;
      gs->endScene();
      if (f < 5) continue;
      v->ms.push_back(frame);
      v->draws += draws;
      v->allocations += allocations;
    }
  dev->SetBatching(true);
}

// The busiest loaded hidden-object room: the most objects.
SpyRoom* busiestRoom(GameApp& app) {
  SpyRoom* best = nullptr;
  for (auto& entry : app.mRoomList) {
    if (!entry.second->IsRoomA(Room::ROOM_SPY) || !entry.second->IsLoaded()) continue;
    auto* room = static_cast<SpyRoom*>(entry.second);
    if (!best || room->GetRoomObjects().size() > best->GetRoomObjects().size()) best = room;
  }
  return best;
}

}  // namespace

int main() {
  const auto start = bench::Clock::now();
  if (!std::getenv("WYCKHOLT_HOME")) {
    std::fprintf(stderr, "bench_room: set WYCKHOLT_HOME to the built demo content (<build>/home)\n");
    return 1;
  }
  // The user folders go to a scratch place, never the real ones.
  char scratch[] = "/tmp/bench_room_XXXXXX";
  if (!mkdtemp(scratch)) return 1;
  setenv("HOME", scratch, 1);
  setenv("XDG_DATA_HOME", (std::string(scratch) + "/share").c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  unsetenv("DISPLAY");
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_LoadLibrary(nullptr);

  platform::TestClock clock;
  platform::ScopedClock scopedClock(clock);
  platform::TestSystem system(&clock);
  platform::ScopedSystem scopedSystem(system);
  platform::TestDisplay display(1280, 1024);
  platform::ScopedDisplay scopedDisplay(display);
  platform::TestInput input;
  platform::ScopedInput scopedInput(input);
  Profile::Current.mFullScreen = false;
  Profile::Current.mVSync = false;

  GameApp app;
  if (app.Create("Wyckholt", nullptr, nullptr, "Glimwick Games") != 0) {
    std::fprintf(stderr, "bench_room: the application did not start\n");
    return 1;
  }
  system.ticks = 0;
  app.Run();
  // The splash screens run on the virtual clock, in the largest steps a frame takes (longer
  // ones are dropped), until the main resources are in.
  for (int i = 0; i < 5000 && !app.mMainResourcesLoaded; ++i) {
    clock.advanceSeconds(0.2);
    aApplication::MacTimerProc(&app);
  }
  if (!app.mMainResourcesLoaded) {
    std::fprintf(stderr, "bench_room: the main resources never loaded\n");
    return 1;
  }
  const double toTitle = bench::seconds(start);
  const size_t mainImages = app.mImageMan->GetImageCount();

  Profile::Current.mLevelNum = 1;
  const auto levelStart = bench::Clock::now();
  app.LoadLevel(false, false, "");
  SpyRoom* room = busiestRoom(app);
  if (!room) {
    std::fprintf(stderr, "bench_room: level 1 loads no hidden-object room\n");
    return 1;
  }
  app.GotoRoom(room->GetName());
  clock.advanceSeconds(1.0 / 60);
  aApplication::MacTimerProc(&app);
  const double toRoom = bench::seconds(start);
  const double levelTime = bench::seconds(levelStart);

  // The same image lists once more into a fresh manager: what the path pays for images.
  aImageManager images;
  auto t = bench::Clock::now();
  for (const char* group : {"title", "map", "evidences", "credits"})
    images.LoadImages(std::string("data:images/") + group + "/ImageList.txt", group);
  images.LoadImages("data:images/ImageList.txt", "");
  images.LoadImages("data:particles/ImageList.txt", "");
  const double globalImages = bench::seconds(t);
  t = bench::Clock::now();
  images.LoadImages("data:rooms/" + room->GetName() + "/images/ImageList.txt", room->GetName());
  const double roomImages = bench::seconds(t);

  aGraphServer* gs = aGraphServer::GetInstance();
  gs->setBgColor(0xFF000000u);
  Variant game, unbatched, floor;
  game.draw = unbatched.draw = [&] {
    room->Render();
    app.mGuiServer->Render();
  };
  unbatched.batching = false;

  // The floor: the frame's own geometry (every filled primitive the device sends, texts and
  // frames included) again in one batched draw with the background's texture.
  aImage* back = app.mImageMan->GetImage("background", room->GetName());
  const uint32_t tex = back ? back->GetImageValue()->iTexture[aImage::tNormal]->texture->m_texID : 0;
  IDirect3DDevice8* dev = gs->getDevice();
  auto geometryOf = [&](const std::function<void()>& draw) {
    std::vector<float> triangles;
    if (gs->beginScene()) {
      dev->SetGeometryRecorder(&triangles);
      draw();
      dev->Flush();
      dev->SetGeometryRecorder(nullptr);
      gs->endScene();
    }
    return triangles;
  };
  // The scene without the GUI beside the floor of the scene's own geometry: what is left of
  // the frame's ratio is then the GUI's share.
  Variant scene, sceneFloor;
  scene.draw = [&] { room->Render(); };
  const std::vector<float> frameGeometry = geometryOf(game.draw);
  const std::vector<float> sceneGeometry = geometryOf(scene.draw);
  // The earlier floor, kept to compare with older figures: the pictures' quads only (the
  // background, the visible objects and the GUI's pictures; no texts or frames).
  std::vector<Quad> quads = {{179, 0, 845, 768}};
  int objectsDrawn = 0;
  for (SpyObject* o : room->GetRoomObjects())
    if (o->GetVisible() == SpyObject::V_VISIBLE && o->GetWidth() > 0) {
      quads.push_back({o->GetX(), o->GetY(), o->GetWidth(), o->GetHeight()});
      ++objectsDrawn;
    }
  widgetQuads(app.mRootWidget, quads);
  std::vector<float> pictureGeometry;
  for (const Quad& q : quads) {
    const float x0 = q.x, y0 = q.y, x1 = q.x + q.w, y1 = q.y + q.h;
    pictureGeometry.insert(pictureGeometry.end(),
                           {x0, y0, 0, 1, x1, y0, 0, 1, x1, y1, 0, 1, x0, y0, 0, 1, x1, y1, 0, 1, x0, y1, 0, 1});
  }
  auto drawFloor = [&](const std::vector<float>& triangles) {
    IDirect3DDevice8::Region region(dev);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    glColor4ub(255, 255, 255, 255);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, tex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(4, GL_FLOAT, 16, triangles.data());
    glTexCoordPointer(2, GL_FLOAT, 16, triangles.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(triangles.size() / 4));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  };
  Variant pictureFloor;
  floor.draw = [&] { drawFloor(frameGeometry); };
  sceneFloor.draw = [&] { drawFloor(sceneGeometry); };
  pictureFloor.draw = [&] { drawFloor(pictureGeometry); };
  timeFrames(gs, {&game, &unbatched, &floor, &pictureFloor, &scene, &sceneFloor});

  const size_t guiPictures = quads.size() - 1 - size_t(objectsDrawn);
  std::printf("bench_room: room '%s', %zu objects (%d drawn), %zu GUI pictures, %d frames\n", room->GetName().c_str(),
              room->GetRoomObjects().size(), objectsDrawn, guiPictures, kFrames);
  std::printf("  (a) game frame (background, SpyRoom::Render, GUI): median %.2f ms/frame, %.1f GL draws, %.1f allocations\n",
              game.median(), game.perFrame(game.draws), game.perFrame(game.allocations));
  std::printf("      the same unbatched:                           median %.2f ms/frame, %.1f GL draws\n",
              unbatched.median(), unbatched.perFrame(unbatched.draws));
  std::printf("      batched GL floor, the frame's %zu triangles:     median %.2f ms/frame\n", frameGeometry.size() / 12,
              floor.median());
  std::printf("      game / floor %.2f\n", game.median() / floor.median());
  std::printf("      (the pictures' %zu quads alone, as measured before: median %.2f ms/frame, game / that %.2f)\n",
              quads.size(), pictureFloor.median(), game.median() / pictureFloor.median());
  std::printf("      the scene alone (SpyRoom::Render): median %.2f ms/frame, %.1f GL draws; its %zu triangles' floor"
              " %.2f ms; scene / floor %.2f\n",
              scene.median(), scene.perFrame(scene.draws), sceneGeometry.size() / 12, sceneFloor.median(),
              scene.median() / sceneFloor.median());
  std::printf("  (b) start to first room frame: %.3f s (main resources %.3f s, level 1 and the room %.3f s)\n", toRoom,
              toTitle, levelTime);
  std::printf("      the same images loaded alone: main lists %.3f s (%zu images), room %.3f s\n", globalImages, mainImages,
              roomImages);
  app.FinalCleanup();
  std::filesystem::remove_all(scratch);
  return 0;
}
