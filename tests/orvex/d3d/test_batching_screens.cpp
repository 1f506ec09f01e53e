// The demo's interface screens (pictures, texts in its fonts, every widget class, outlines)
// drawn through the graph server batched and unbatched: pixel for pixel the same, at one
// pixel a unit and scaled into a smaller window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gl_test_window.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guistyle.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/locale/a_localeserver.h"
#include "platform/double/test_display.h"
#include "support/test_support.h"

namespace {

class ScreenBatchTest : public ::testing::Test {
 protected:
  ScreenBatchTest() : display(1280, 1024), scopedDisplay(display) {
    gltest::useOffscreenVideo();
    aApplication::desktopRect = {0, 0, 1280, 1024};
    a_logOpen(tmp.file("orvex.log"));
    gs = std::make_unique<aGraphServer>(1024, 768, false, true, nullptr, 102, false, false);
    app.fileServer.setAssign("data", "home:gameres/");
  }
  ~ScreenBatchTest() override {
    gs.reset();
    a_logClose();
    aApplication::desktopRect = {0, 0, 0, 0};
  }

  // The root's children drawn, only `page` of them shown; the frame and its GL draws.
  std::vector<uint32_t> draw(GUI::Server& server, GUI::Widget* page, bool batching, uint64_t& draws) {
    IDirect3DDevice8* dev = gs->getDevice();
    dev->SetBatching(batching);
    GUI::Widget* root = server.GetRoot();
    for (unsigned i = 0; i < root->GetChildCount(); ++i) root->GetChildByIndex(i)->SetVisible(root->GetChildByIndex(i) == page);
    // No time passes: the animated widgets show the same frame both times.
    server.Update(0);
    gs->setBgColor(0xFF000000u);
    EXPECT_TRUE(gs->beginScene());
    const uint64_t before = dev->GetGLDrawCount();
    server.Render();
    std::vector<uint32_t> frame;
    int w = 0, h = 0;
    EXPECT_TRUE(dev->ReadBackBuffer(frame, w, h));
    draws = dev->GetGLDrawCount() - before;
    gs->endScene();
    width = w;
    dev->SetBatching(true);
    return frame;
  }

  // Writes the frame as a TGA under $WYCKHOLT_SHOT_DIR when that is set, for looking at.
  static void saveShot(const std::string& name, const std::vector<uint32_t>& frame, int w, int h) {
    const char* dir = std::getenv("WYCKHOLT_SHOT_DIR");
    if (!dir) return;
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = char(w & 0xFF);
    tga[13] = char(w >> 8);
    tga[14] = char(h & 0xFF);
    tga[15] = char(h >> 8);
    tga[16] = 32;
    tga[17] = 0x28;  // 8 alpha bits, rows from the top
    for (uint32_t c : frame) {
      c |= 0xFF000000u;
      tga.append(reinterpret_cast<const char*>(&c), 4);
    }
    testsupport::writeFile(std::string(dir) + "/" + name + ".tga", tga);
  }

  testsupport::TempDir tmp;
  platform::TestDisplay display;
  platform::ScopedDisplay scopedDisplay;
  aApplication app;
  std::unique_ptr<aGraphServer> gs;
  int width = 0;
};

TEST_F(ScreenBatchTest, TheDemoScreensDrawTheSameBatchedAndUnbatched) {
  aLocaleServer locale;
  locale.addLocaleFile("data:loc/demo.txt");
  locale.addLocaleFile("data:loc/gui_text.txt");
  aImageManager images;
  images.LoadImages("data:gui/ImageList.txt", "");
  images.LoadImages("data:gui/widgets/ImageList.txt", "");
  GUI::Server server(&images, nullptr);
  for (const char* script : {"data:gui/demo.agui", "data:gui/text.agui", "data:gui/widgets.agui"})
    server.LoadScript(script);
  server.Initialize();
  server.Update(0.1f);
  // The panel's frame, drawn at its EndRender as the demo application draws it.
  struct Frame {
    GUI::Style* style;
    bool Draw(const GUI::EventArgs& args) {
      aRect r = static_cast<const GUI::WidgetEventArgs&>(args).widget->GetScreenRect();
      style->Render(&r, 0xFFFFFFFF);
      return true;
    }
  } frame{server.GetStyle("panel")};
  ASSERT_NE(frame.style, nullptr);
  server.GetRoot()->GetChild("mainpanel", false)->SubscribeEvent("EndRender", GUI::Subscriber(&Frame::Draw, &frame));

  struct Size {
    int w, h;
  } sizes[] = {{1024, 768}, {800, 600}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    SDL_SetWindowSize(static_cast<SDL_Window*>(gs->hWnd), size.w, size.h);
    for (const char* name : {"mainpanel", "textscreen", "widgets"}) {
      SCOPED_TRACE(name);
      GUI::Widget* page = server.GetRoot()->GetChild(name, false);
      ASSERT_NE(page, nullptr) << testsupport::readFile(tmp.file("orvex.log"));
      uint64_t batchedDraws = 0, unbatchedDraws = 0;
      const std::vector<uint32_t> batched = draw(server, page, true, batchedDraws);
      const std::vector<uint32_t> unbatched = draw(server, page, false, unbatchedDraws);
      ASSERT_EQ(batched.size(), size_t(size.w) * size_t(size.h));
      ASSERT_EQ(batched.size(), unbatched.size());
      size_t lit = 0, differing = 0, first = 0;
      for (size_t i = 0; i < batched.size(); ++i) {
        if (batched[i] & 0xFFFFFFu) ++lit;
        if (batched[i] != unbatched[i] && differing++ == 0) first = i;
      }
      EXPECT_EQ(differing, 0u) << "first at " << first % size_t(width) << "," << first / size_t(width);
      EXPECT_GT(lit, batched.size() / 20) << "the page draws something";
      EXPECT_LT(batchedDraws, unbatchedDraws / 2) << batchedDraws << " of " << unbatchedDraws;
      saveShot(std::string("batched_") + name + "_" + std::to_string(size.w), batched, size.w, size.h);
    }
  }
}

}  // namespace
