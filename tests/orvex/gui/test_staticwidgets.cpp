/*
 * Builds static image, animation and shape widgets from lists of script keys, draws them in a test
 * window and reads pixels back to compare with expected colours. Table-driven cases share one
 * pattern: common keys, then the case's own keys, then make, draw or update, check and delete. The
 * log is checked too, for a missing image and for bad frame counts. Image handle counts are
 * compared before, during and after an animation's life, so a leaked frame shows up as a
 * difference.
 */
#include <gtest/gtest.h>

#include <string>

#include "orvex/d3d/gl_test_window.h"
#include "orvex/gui/a_guishape.h"
#include "orvex/gui/a_guistaticanim.h"
#include "orvex/gui/a_guistaticimage.h"
#include "widget_test_fixture.h"

namespace {

using namespace widgettest;
using imagetest::rgb;

class StaticWidgetTest : public WidgetTest {};

TEST_F(StaticWidgetTest, StaticImagesTakeTheirPictureAndSize) {
  const aRect none(0, 0, 0, 0);
  // A zero width or height in AreaRect is filled from the picture, each on its own: "0 0 0 9" with
  // a 64 x 256 image becomes 64 x 9. Without an image there is nothing to fill from, so zeros stay
  // zero and NormalRect is dropped.
  struct Case {
    const char* what;
    Keys keys;
    bool hasImage;
    aRect rect, area;
  } cases[] = {
      {"a part of the image", {{"AreaRect", "3 4 0 0"}, {"NormalImage", "strip"}, {"NormalRect", "0 64 40 30"}}, true,
       aRect(0, 64, 40, 30), aRect(3, 4, 40, 30)},
      {"the whole image", {{"AreaRect", "0 0 0 9"}, {"NormalImage", "strip"}}, true, aRect(0, 0, 64, 256),
       aRect(0, 0, 64, 9)},
      {"a rectangle without an image", {{"NormalRect", "0 0 3 2"}}, false, none, aRect(0, 0, 1, 1)},
      {"a missing image", {{"NormalImage", "nowhere"}, {"AreaRect", "0 0 0 0"}}, false, none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* s = make<GUI::StaticImage>("s", c.keys);
    EXPECT_EQ(s->GetNormalImage() != nullptr, c.hasImage);
    EXPECT_EQ(s->GetNormalImageRect(), c.rect);
    EXPECT_EQ(s->GetAreaRect(), c.area);
    delete s;
  }
  EXPECT_TRUE(logHas("GUI::Server::GetImage - image \"nowhere\" not found!"));

  auto* s = make<GUI::StaticImage>("s", {{"NormalImage", "strip"}});
  aImage* copy = s->GetNormalImage();
  EXPECT_NE(copy, image("strip")) << "the widget's own copy";
  aRect crop(1, 2, 3, 4);
  // The pointer passed in is the copy the widget already holds, so the setter has to recognise it
  // and change the rectangle alone.
  s->SetNormalImage(s->GetNormalImage(), &crop);
  EXPECT_EQ(s->GetNormalImage(), copy) << "cropping keeps the picture";
  EXPECT_EQ(s->GetNormalImageRect(), crop);
  aRect other(9, 9, 9, 9);
  // A null image makes the whole call a no-op: the rectangle that comes with it is ignored too.
  s->SetNormalImage(nullptr, &other);
  EXPECT_EQ(s->GetNormalImage(), copy);
  EXPECT_EQ(s->GetNormalImageRect(), crop);
  // A null rectangle stands for the whole image, here 4 x 4, and replaces the earlier crop.
  s->SetNormalImage(image("red"), nullptr);
  EXPECT_EQ(s->GetNormalImageRect(), aRect(0, 0, 4, 4));
}

TEST_F(StaticWidgetTest, StaticImagesTintByColourAndFadeByTheWidgetsAlpha) {
  // The picture is solid red on black, so the red channel shows the factor applied: a tint of 80
  // and an alpha of 0.5 both leave about 0x80, and a tolerance of 2 absorbs rounding. The disabled
  // case uses a black tint, which would blacken the blue picture if it were applied.
  struct Case {
    const char* what;
    Keys keys;
    float parentAlpha;
    bool enabled;
    uint32_t expected;
  } cases[] = {
      {"plain", {}, 1, true, 0xFF0000},
      {"the colour's alpha is ignored", {{"Color", "00FFFFFF"}}, 1, true, 0xFF0000},
      {"tinted", {{"Color", "FF808080"}}, 1, true, 0x800000},
      {"own alpha", {{"Alpha", "0.5"}}, 1, true, 0x800000},
      {"inherited alpha 0", {}, 0, true, 0},
      {"disabled: the disabled picture untinted", {{"DisabledImage", "blue"}, {"Color", "FF000000"}}, 1, false, 0x0000FF},
      {"disabled without one: the tinted normal picture", {{"Color", "FF808080"}}, 1, false, 0x800000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GUI::Widget* parent = make<GUI::Widget>("p", {{"AreaRect", "0 0 200 200"}});
    parent->SetAlpha(c.parentAlpha);
    Keys keys = {{"AreaRect", "10 10 20 20"}, {"NormalImage", "red"}};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    auto* s = make<GUI::StaticImage>("s", keys, parent);
    s->SetEnabled(c.enabled);
    draw(*parent);
    EXPECT_TRUE(gltest::near(rgb(pixel(20, 20)), c.expected, 2)) << std::hex << pixel(20, 20);
    delete parent;
  }
  // A quarter turn about the corner: a 20 x 10 picture covers 10 x 20.
  auto* s = make<GUI::StaticImage>("s", {{"AreaRect", "50 50 20 10"}, {"NormalImage", "red"}, {"RotAngle", "90"}});
  draw(*s);
  // Unturned, the picture would cover x 50 to 69 and y 50 to 59. The probe at (65, 55) lies inside
  // that area and has to be dark after the turn.
  aRect lit = litArea(20, 20, 100, 100);
  EXPECT_EQ(lit.width, 10);
  EXPECT_EQ(lit.height, 20);
  EXPECT_EQ(rgb(pixel(65, 55)), 0u);
}

TEST_F(StaticWidgetTest, StaticAnimationsStartAndPlayAsScripted) {
  // "frames" holds four 8 x 8 frames: red, green, blue, yellow.
  struct Case {
    // Cases name a StartFrame because without one the start is random; the zero-count case can
    // omit it, since a single frame leaves only frame 0.
    const char* what;
    Keys keys;
    // The mode numbers add up from parts: 1 for looping, 2 for backwards, 4 for ping-pong. So
    // "back" alone gives 3 because looping is the default, "NOLOOP Back" gives 2 and "pingpong"
    // gives 5.
    int frames, start, mode, afterQuarterSecond;
    const char* logLine;
  } cases[] = {
      {"a start frame", {{"StartFrame", "2"}}, 4, 2, 1, 3, nullptr},
      {"a start past the count stays on frame 0", {{"StartFrame", "12"}}, 4, 0, 1, 1, nullptr},
      {"a negative start likewise", {{"StartFrame", "-1"}}, 4, 0, 1, 1, nullptr},
      {"backwards once, in capitals", {{"StartFrame", "1"}, {"AnimType", "NOLOOP Back"}}, 4, 1, 2, 0, nullptr},
      {"backwards loops round", {{"StartFrame", "0"}, {"AnimType", "back"}}, 4, 0, 3, 3, nullptr},
      {"once forwards stops on the last", {{"StartFrame", "3"}, {"AnimType", "noloop"}}, 4, 3, 0, 3, nullptr},
      {"ping-pong", {{"StartFrame", "0"}, {"AnimType", "pingpong"}}, 4, 0, 5, 1, nullptr},
      {"a misspelt word changes nothing", {{"StartFrame", "0"}, {"AnimType", "pingpnog"}}, 4, 0, 1, 1, nullptr},
      {"only three words count", {{"StartFrame", "0"}, {"AnimType", "loop loop loop back"}}, 4, 0, 1, 1, nullptr},
      {"no frames is one frame", {{"NumFrames", "0"}}, 1, 0, 1, 0,
       "StaticAnim::EndFillProperties - invalid NumFrames = 0 in 'a', using 1"},
      {"a negative count likewise", {{"NumFrames", "-5"}, {"StartFrame", "0"}}, 1, 0, 1, 0,
       "StaticAnim::EndFillProperties - invalid NumFrames = -5 in 'a', using 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Keys keys = {{"AreaRect", "0 0 0 0"}, {"NormalImage", "frames"}, {"NumFrames", "4"},
                 {"FrameSize", "8.9 8"}, {"FPS", "4"}};
    // The case's keys go last so that they override the common ones, as NumFrames "0" does over
    // "4".
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    auto* a = make<GUI::StaticAnim>("a", keys);
    EXPECT_EQ(a->GetNormalAnim().getFrameCount(), c.frames);
    EXPECT_EQ(a->GetNormalAnim().getCurrentFrameNumber(), c.start);
    EXPECT_EQ(a->GetNormalAnim().getMode(), c.mode);
    EXPECT_EQ(a->GetAreaRect(), aRect(0, 0, 8, 8)) << "the frame's size, truncated";
    // At 4 frames a second a quarter of a second is exactly one frame: start 2 moves to 3, and
    // backwards from 0 wraps to 3.
    a->Update(0.25f);
    EXPECT_EQ(a->GetNormalAnim().getCurrentFrameNumber(), c.afterQuarterSecond);
    if (c.logLine) {
      EXPECT_TRUE(logHas(c.logLine)) << log();
    }
    delete a;
  }
  // The log runs on through all cases, so the two bad counts must have left one line each and the
  // good ones none.
  EXPECT_EQ(logCount("invalid NumFrames"), 2u);
  // Defaults: one 1 x 1 frame at 40 frames a second, started at a random frame of one.
  auto* d = make<GUI::StaticAnim>("d", {{"NormalImage", "frames"}, {"AreaRect", "0 0 0 0"}});
  EXPECT_EQ(d->GetNormalAnim().getFrameCount(), 1);
  EXPECT_EQ(d->GetAreaRect(), aRect(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(d->GetNormalAnim().getFrameTime(), 1.0f / 40);
  auto* none = make<GUI::StaticAnim>("n", {{"NormalImage", "nowhere"}, {"AreaRect", "0 0 0 0"}});
  EXPECT_EQ(none->GetAreaRect(), aRect(0, 0, 0, 0));
  // With no picture loaded, drawing only has to get through without failing.
  draw(*none);
}

TEST_F(StaticWidgetTest, StaticAnimationsCutNoMoreFramesThanTheImageHolds) {
  // 70000 frames of 1 x 1 would hand out more image handles than a 16-bit count holds.
  aImage::ImageValue* value = image("frames")->GetImageValue();
  // Taken before the widget exists, as the baseline for both later comparisons.
  const uint32_t handles = value->refCount;
  auto* a = make<GUI::StaticAnim>("a", {{"AreaRect", "10 10 0 0"}, {"NormalImage", "frames"}, {"NumFrames", "70000"},
                                        {"FrameSize", "1 1"}, {"StartFrame", "0"}});
  // The image is 32 x 8, so 1 x 1 frames run out after 256, far below the 70000 asked for. Each
  // frame holds one handle on the shared picture, and deleting the widget must give all 256 back.
  EXPECT_EQ(a->GetNormalAnim().getFrameCount(), 32 * 8);
  EXPECT_EQ(value->refCount, handles + 32 * 8);
  draw(*a);
  EXPECT_EQ(rgb(pixel(10, 10)), rgb(image("frames")->getColorAt(0, 0)));
  delete a;
  EXPECT_EQ(value->refCount, handles);
}

TEST_F(StaticWidgetTest, StaticAnimationsDrawTheirFrameAndRunInStep) {
  // The normal picture uses the left half of the image, red then green, and the disabled one the
  // right half, blue then yellow. The colour read back therefore tells both which picture was
  // drawn and which frame it was on.
  auto* a = make<GUI::StaticAnim>("a", {{"AreaRect", "10 10 20 20"}, {"NormalImage", "frames"},
                                        {"NormalRect", "0 0 16 8"}, {"DisabledImage", "frames"},
                                        {"DisabledRect", "16 0 16 8"}, {"NumFrames", "2"}, {"FrameSize", "8 8"},
                                        {"FPS", "4"}, {"StartFrame", "0"}, {"Color", "00FFFFFF"}});
  struct Step {
    float elapsed;
    bool enabled, paused;
    uint32_t expected;
  } steps[] = {
      {0, true, false, 0xFF0000},     {0.25f, true, false, 0x00FF00}, {0, false, false, 0xFFFF00},
      {0.25f, false, false, 0x0000FF}, {0.25f, false, true, 0x0000FF}, {0, true, true, 0xFF0000},
  };
  for (const Step& s : steps) {
    a->SetPaused(s.paused);
    // Update runs before SetEnabled, so a step's time passes in the enabled state left by the step
    // before it.
    a->Update(s.elapsed);
    a->SetEnabled(s.enabled);
    draw(*a);
    EXPECT_EQ(rgb(pixel(20, 20)), s.expected) << std::hex << s.expected;
    // The area spans x 10 to 29, so column 30 is the first outside it and must stay dark.
    EXPECT_EQ(rgb(pixel(30, 20)), 0u);
  }
  a->SetEnabled(true);
  a->SetAlpha(0);
  draw(*a);
  EXPECT_EQ(rgb(pixel(20, 20)), 0u) << "the widget's alpha hides it";
}

TEST_F(StaticWidgetTest, ShapesDrawOutlineAndFill) {
  struct Probe {
    int x, y;
    uint32_t expected;
  };
  struct Case {
    const char* what;
    Keys keys;
    // The area covers x 10 to 109 and y 10 to 59, and the pen is drawn inside it: a width of 3
    // colours columns 10 to 12 and the fill begins at 13. With width 0 the fill reaches the edge
    // itself. Probes near the corners tell the ellipse from a rectangle.
    std::vector<Probe> probes;
  } cases[] = {
      {"rectangle",
       {},
       {{10, 10, 0xFF0000}, {109, 59, 0xFF0000}, {10, 35, 0xFF0000}, {109, 35, 0xFF0000}, {60, 10, 0xFF0000},
        {60, 59, 0xFF0000}, {11, 11, 0x0000FF}, {108, 58, 0x0000FF}, {9, 9, 0}, {110, 60, 0}}},
      {"a transparent fill", {{"FillColor", "00FFFFFF"}}, {{10, 10, 0xFF0000}, {60, 35, 0}}},
      {"pen width 0", {{"PenWidth", "0"}}, {{10, 10, 0x0000FF}, {109, 59, 0x0000FF}, {110, 60, 0}}},
      {"a thick pen", {{"PenWidth", "3"}}, {{12, 30, 0xFF0000}, {13, 30, 0x0000FF}}},
      {"ellipse", {{"ShapeStyle", "Ellipse"}, {"PenWidth", "3"}},
       {{60, 35, 0x0000FF}, {11, 35, 0xFF0000}, {60, 11, 0xFF0000}, {12, 12, 0}, {107, 57, 0}}},
      {"another word is a rectangle", {{"ShapeStyle", "circle"}}, {{10, 10, 0xFF0000}}},
      {"the widget's alpha plays no part", {{"Alpha", "0"}}, {{10, 10, 0xFF0000}, {60, 35, 0x0000FF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Keys keys = {{"AreaRect", "10 10 100 50"}, {"PenColor", "FFFF0000"}, {"FillColor", "FF0000FF"}};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    auto* s = make<GUI::Shape>("s", keys);
    draw(*s);
    for (const Probe& p : c.probes)
      EXPECT_EQ(rgb(pixel(p.x, p.y)), p.expected) << p.x << "," << p.y << " " << std::hex << pixel(p.x, p.y);
    delete s;
  }
  // Made without any script keys, so these are the constructor's defaults.
  GUI::Shape fresh("f");
  EXPECT_EQ(fresh.GetShapeStyle(), GUI::Shape::ShapeRectangle);
  EXPECT_EQ(fresh.GetPenColor(), 0xFFFFFFFFu);
  EXPECT_EQ(fresh.GetFillColor(), 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(fresh.GetPenWidth(), 1.0f);
}

}  // namespace
