/*
 * Exercises the map's room button from the script that creates it to the pixels it leaves on an
 * offscreen window. The fixture writes the picture, icon sheet and hit mask to a temporary folder;
 * load() then writes a script, has the GUI server read it and initialises the widgets. Tests read
 * the result back as rectangles, mouse hits, events, log lines or pixels. The blinking times are
 * checked on a bare button, stepped by Update alone. The data assignment and the desktop rectangle
 * are shared by the process, so the fixture's destructor sets them again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bmp_encode.h"
#include "game/GameApp.h"
#include "game/RoomButton.h"
#include "image_encode.h"
#include "orvex/d3d/gl_test_window.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gfx/image_test_fixture.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guistaticimage.h"
#include "orvex/gui/a_guiwidgetfactory.h"
#include "orvex/gui/widget_test_fixture.h"
#include "platform/double/test_display.h"
#include "support/test_support.h"

namespace {

// Opaque grey and opaque blue, so a pixel tells which picture drew it. The grey is dark enough to
// be brightened without reaching full white.
constexpr uint32_t kPicture = 0xFF404040u, kIcons = 0xFF0000FFu;

// Counts "Click" on a widget and keeps the widget the event named.
struct Clicks {
  bool hit(const GUI::EventArgs& e) {
    ++count;
    widget = static_cast<const GUI::WidgetEventArgs&>(e).widget;
    return true;
  }
  int count = 0;
  GUI::Widget* widget = nullptr;
};

// The map as the game has it: the application's image manager with the 40 x 20 grey
// picture "kitchen" in group "map" and a 300 x 200 icon sheet "mapicons", the hit mask
// of "kitchen" (its left half) under data:images/map/regions/, a GUI server, and frames
// drawn on an offscreen window.
class RoomButtonTest : public ::testing::Test {
 protected:
  RoomButtonTest() : display(1280, 1024), scopedDisplay(display) {
    gltest::useOffscreenVideo();
    aApplication::desktopRect = {0, 0, 1280, 1024};
    a_logOpen(tmp.file("orvex.log"));
    aFileServer::instance()->setAssign("data", tmp.path() + "/data/");
    gs = std::make_unique<aGraphServer>(1024, 768, false, true, nullptr, 102, false, false);
    put("img/kitchen.png", content::encodePng(imagetest::solid(40, 20, kPicture)));
    put("img/mapicons.png", content::encodePng(imagetest::solid(300, 200, kIcons)));
    images.LoadImages(put("img/map.txt", "kitchen.png 8888 8888\n"), "map");
    images.LoadImages(put("img/icons.txt", "mapicons.png 8888 8888\n"), "");
    // Pixels with x from 0 to 19 are in the shape, so the right half of the 40 wide picture is
    // visible but takes no mouse.
    put("data/images/map/regions/kitchen.bmp", content::encodeBmp1(40, 20, [](int x, int) { return x < 20; }));
    game.mImageMan = &images;
  }
  ~RoomButtonTest() override {
    // The widgets go first, while the image manager they were given still exists. The game only
    // borrows that manager, a member of the fixture, so its pointer is cleared before the members
    // are destroyed.
    server.reset();
    game.mImageMan = nullptr;
    gs.reset();
    aFileServer::instance()->setAssign("data", "home:gameres/");
    a_logClose();
    aApplication::desktopRect = {0, 0, 0, 0};
  }

  std::string put(const std::string& rel, const std::string& bytes) {
    testsupport::writeFile(tmp.file(rel), bytes);
    return tmp.file(rel);
  }
  std::string log() { return testsupport::readFile(tmp.file("orvex.log")); }
  // A button from the script at map position (100, 50) with its icon (and the icon's own
  // picture), mark and caption placed in map coordinates, initialised.
  RoomButton* load(const std::string& name, const std::string& extra = "") {
    // Only a position is given for the button, with 0 by 0 as its size, because it takes the size
    // of its map picture. The result is null when the root has no such widget.
    server->LoadScript(put("gui/map.agui",
                           "roombutton " + name + "\n{\n  AreaRect 100 50 0 0\n" + extra +
                               "  staticimage icon\n  {\n    NormalImage mapicons\n    NormalRect 110 60 20 10\n"
                               "    staticimage icon_face\n    {\n      NormalImage mapicons\n"
                               "      NormalRect 112 62 4 4\n    }\n  }\n"
                               "  staticimage mark\n  {\n    NormalImage mapicons\n    NormalRect 130 55 8 8\n  }\n"
                               "  statictext caption\n  {\n    AreaRect 105 80 30 10\n  }\n}\n"));
    server->Initialize();
    GUI::Widget* w = server->GetRoot()->GetChild(name, false);
    return w ? w->GetPtrCast<RoomButton>() : nullptr;
  }
  // The button's subtree drawn on black and read back.
  void draw(GUI::Widget& w) {
    // A fatal gtest assertion needs a function returning void, so the pixels go into members. It
    // also ends only this helper, not the calling test. The frame is read back before endScene.
    gs->setBgColor(0xFF000000u);
    ASSERT_TRUE(gs->beginScene());
    w.Render();
    int width = 0, height = 0;
    ASSERT_TRUE(gs->getDevice()->ReadBackBuffer(frame, width, height));
    frameWidth = width;
    gs->endScene();
  }
  // The frame is stored row by row: at a width of 1024, (120, 60) is element 60 * 1024 + 120 =
  // 61560. The alpha byte is masked off, so colours are compared as 0xRRGGBB.
  uint32_t pixel(int x, int y) const { return frame[size_t(y) * size_t(frameWidth) + size_t(x)] & 0xFFFFFFu; }

  testsupport::TempDir tmp;
  platform::TestDisplay display;
  platform::ScopedDisplay scopedDisplay;
  GameApp game;
  std::unique_ptr<aGraphServer> gs;
  aImageManager images;
  std::unique_ptr<GUI::Server> server = std::make_unique<GUI::Server>(&images, nullptr);
  std::vector<uint32_t> frame;
  int frameWidth = 0;
};

TEST_F(RoomButtonTest, TheScriptKeyMakesAButtonWhoseChildrenMoveIntoItsOwnCoordinates) {
  EXPECT_TRUE(GUI::WidgetFactory::Instance().IsRegistered("RoomButton"));
  RoomButton* b = load("kitchen");
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->GetClassName(), "RoomButton");
  EXPECT_TRUE(b->IsClassA("RoomButton"));
  EXPECT_TRUE(b->IsClassA("StaticImage"));
  EXPECT_FALSE(b->IsClassA("CrossButton"));
  EXPECT_EQ(b->GetAreaRect(), aRect(100, 50, 40, 20)) << "the size of its map picture";
  EXPECT_NE(b->GetNormalImage(), nullptr);
  // Each child ends up relative to its parent: the icon's 110, 60 less the button's 100, 50 gives
  // 10, 10, and the icon's own picture at 112, 62 gives 2, 2 inside the icon.
  EXPECT_EQ(b->GetChild("icon", false)->GetAreaRect(), aRect(10, 10, 20, 10));
  EXPECT_EQ(b->GetChild("icon_face", true)->GetAreaRect(), aRect(2, 2, 4, 4)) << "relative to the icon's picture";
  EXPECT_EQ(b->GetChild("mark", false)->GetAreaRect(), aRect(30, 5, 8, 8));
  GUI::Widget* caption = b->GetChild("caption", false);
  EXPECT_EQ(caption->GetX(), 5);
  EXPECT_EQ(caption->GetY(), 30);
}

TEST_F(RoomButtonTest, TheNightButtonSharesTheMaskAndPictureInAnyLetterCase) {
  for (const char* name : {"kitchen", "kitchen_night", "kitchen_NIGHT", "kitchen_Night"}) {
    SCOPED_TRACE(name);
    server.reset();
    server = std::make_unique<GUI::Server>(&images, nullptr);
    RoomButton* b = load(name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetBaseName(), "kitchen");
    EXPECT_EQ(b->GetWidth(), 40u);
    EXPECT_TRUE(b->Contains(5, 10)) << "the mask is loaded";
  }
  // Checked before hall is loaded, since that name has no picture and would put this very message
  // into the log.
  EXPECT_EQ(log().find("Cannot find image"), std::string::npos) << log();
  server.reset();
  server = std::make_unique<GUI::Server>(&images, nullptr);
  // Four letters against the six characters of _night: the suffix must not be looked for before
  // the start of the name.
  RoomButton* shortName = load("hall");
  EXPECT_EQ(shortName->GetBaseName(), "hall") << "shorter than the suffix";
}

TEST_F(RoomButtonTest, OnlyTheMaskedShapeTakesTheMouse) {
  RoomButton* b = load("kitchen");
  GUI::Widget* root = server->GetRoot();
  // The mask covers x 100 to 119 on the map. (120, 50) and (139, 69) lie inside the button's 40 x
  // 20 area but outside the mask, and (99, 50) outside both. (119, 69) is also within the icon's
  // area, yet the button is the one found.
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{100, 50, true}, {119, 69, true}, {120, 50, false}, {139, 69, false}, {99, 50, false}};
  for (const Case& c : cases) {
    GUI::Widget* under = root->GetChildAtPos(c.x, c.y, false, true);
    EXPECT_EQ(under == b, c.hit) << c.x << "," << c.y;
  }
}

TEST_F(RoomButtonTest, AMissingMaskIsLoggedAndLeavesAButtonNothingHits) {
  server->LoadScript(put("gui/map.agui", "roombutton cellar\n{\n  AreaRect 0 0 10 10\n}\n"));
  server->Initialize();
  auto* b = server->GetRoot()->GetChild("cellar", false)->GetPtrCast<RoomButton>();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(log().find("Region::LoadFromBitmap - invalid bitmap file"), std::string::npos) << log();
  EXPECT_NE(log().find("aImageManager. Cannot find image: cellar : map"), std::string::npos) << log();
  EXPECT_FALSE(b->Contains(0, 0));
  b->Update(0.1f);
  draw(*b);
}

TEST_F(RoomButtonTest, BlinkingLightsForTheFadeInTimeOfEachPeriodAndHoverAlwaysLights) {
  // The period is fadeIn + fadeOut, and without hover the overlay is 0.4 while the position is
  // below fadeIn. With halves of 0.5, the first row's steps land on 0.25 (lit), 0.75 (dark) and
  // 1.25, which wraps to 0.25. A step of 2.7 wraps to 0.7, and 1000.5 more makes 1001.2, so 0.2.
  // Hovering keeps it lit while the position runs on; a period of 0 stays at 0.
  struct Case {
    const char* what;
    float fadeIn, fadeOut;
    bool hover;
    float steps[3];
    float lit[3];      // overlay alpha after each step
    float elapsed[3];  // position in the period after each step
  } cases[] = {
      {"half and half", 0.5f, 0.5f, false, {0.25f, 0.5f, 0.5f}, {0.4f, 0, 0.4f}, {0.25f, 0.75f, 0.25f}},
      {"a step longer than the period", 0.5f, 0.5f, false, {2.7f, 1000.5f, 0}, {0, 0.4f, 0.4f}, {0.7f, 0.2f, 0.2f}},
      {"hover", 0.5f, 0.5f, true, {0.75f, 0.5f, 0.5f}, {0.4f, 0.4f, 0.4f}, {0.75f, 0.25f, 0.75f}},
      {"period 0", 0, 0, false, {1.0f, 1e6f, 0}, {0, 0, 0}, {0, 0, 0}},
      {"period 0, hover", 0, 0, true, {1.0f, 0, 0}, {0.4f, 0.4f, 0.4f}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    widgettest::Probe<RoomButton> b("kitchen");
    b.SetFadeInTime(c.fadeIn);
    b.SetFadeOutTime(c.fadeOut);
    if (c.hover) b.enter();
    b.SetBlinking(true);
    for (int i = 0; i < 3; ++i) {
      b.Update(c.steps[i]);
      EXPECT_FLOAT_EQ(b.GetOverlayAlpha(), c.lit[i]) << "step " << i;
      EXPECT_NEAR(b.GetBlinkingElapsed(), c.elapsed[i], 0.02f) << "step " << i;
      EXPECT_GE(b.GetBlinkingElapsed(), 0.0f);
      // The position stays strictly below the period; the tiny minimum lets the zero period pass,
      // where the position is 0 as well.
      EXPECT_LT(b.GetBlinkingElapsed(), std::max(c.fadeIn + c.fadeOut, 1e-6f));
    }
  }
  widgettest::Probe<RoomButton> b("kitchen");
  b.SetFadeInTime(0.5f);
  b.SetFadeOutTime(0.5f);
  b.SetBlinking(true);
  b.Update(0.7f);
  b.SetBlinking(true);
  EXPECT_NEAR(b.GetBlinkingElapsed(), 0.7f, 1e-5f) << "switching on again keeps the period";
  b.SetBlinking(false);
  b.Update(0.1f);
  EXPECT_EQ(b.GetOverlayAlpha(), 0) << "off at once";
  b.SetBlinking(true);
  EXPECT_EQ(b.GetBlinkingElapsed(), 0) << "switched on, the period restarts";
}

TEST_F(RoomButtonTest, ALitButtonAddsItsPictureOnceMoreAtTheOverlayAlpha) {
  RoomButton* b = load("kitchen", "  FadeInTime 0.5\n  FadeOutTime 0.5\n");
  // The icon covers the probed pixel (120, 60) and is hidden so that only the button's picture is
  // measured there.
  b->GetChild("icon", false)->SetVisible(false);
  b->GetChild("mark", false)->SetVisible(false);
  draw(*b);
  EXPECT_EQ(pixel(120, 60), 0x404040u);
  EXPECT_EQ(pixel(99, 60), 0u);
  b->SetBlinking(true);
  b->Update(0.1f);
  draw(*b);
  // 0x40 plus 0.4 of it.
  EXPECT_TRUE(gltest::near(pixel(120, 60), 0x595959u, 2)) << std::hex << pixel(120, 60);
  // The additive pass must leave blend mode and alpha as they were, or later drawing would be
  // affected.
  EXPECT_EQ(gs->getBlendMode(), BLEND_NORMAL);
  EXPECT_EQ(b->GetAlpha(true), 1.0f);
  b->Update(0.5f);
  draw(*b);
  EXPECT_EQ(pixel(120, 60), 0x404040u) << "dark part of the period";
}

TEST_F(RoomButtonTest, ADisabledButtonDrawsNothingOfItsOwnAndItsIconTakesNoInput) {
  RoomButton* b = load("kitchen");
  GUI::Widget* icon = b->GetChild("icon", false);
  b->GetChild("mark", false)->SetVisible(false);
  b->SetEnabled(false);
  EXPECT_FLOAT_EQ(icon->GetAlpha(true), 0.32f);
  EXPECT_TRUE(icon->IsStatic());
  draw(*b);
  EXPECT_EQ(pixel(102, 52), 0u) << "no picture";
  // (125, 67) lies on the icon but off the small picture inside it. 0.32 of the blue 255 is 81.6,
  // about 0x52, over black because the button's own picture isn't drawn.
  const uint32_t dimmed = pixel(125, 67);
  EXPECT_TRUE(gltest::near(dimmed, 0x000052u, 2)) << std::hex << dimmed << ": the icon at 0.32";
  b->SetEnabled(true);
  EXPECT_FLOAT_EQ(icon->GetAlpha(true), 1.0f);
  EXPECT_FALSE(icon->IsStatic());
  draw(*b);
  EXPECT_EQ(pixel(102, 52), 0x404040u);
  EXPECT_EQ(pixel(125, 67), 0x0000FFu);
}

TEST_F(RoomButtonTest, ClicksOnTheIconAndTheCaptionAreClicksOnTheButton) {
  RoomButton* b = load("kitchen");
  Clicks clicks;
  b->SubscribeEvent(GUI::Widget::EventClick, GUI::Subscriber(&Clicks::hit, &clicks));
  for (const char* part : {"icon", "caption"}) {
    GUI::Widget* w = b->GetChild(part, false);
    // The args name the child, but the subscriber on the button must get the button as the event's
    // widget.
    GUI::MouseEventArgs args(w);
    w->LaunchEvent(GUI::Widget::EventClick, args);
  }
  EXPECT_EQ(clicks.count, 2);
  EXPECT_EQ(clicks.widget, b);
  GUI::Widget* mark = b->GetChild("mark", false);
  GUI::MouseEventArgs args(mark);
  mark->LaunchEvent(GUI::Widget::EventClick, args);
  EXPECT_EQ(clicks.count, 2) << "the mark is no part of the click";
}

}  // namespace
