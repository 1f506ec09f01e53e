// The demo widget page "gameres/gui/widgets.agui", one widget of each class, with the
// pictures it names in gui/widgets/ImageList.txt: glyph strips for the image buttons, the
// faces of the style buttons, the marks of the check box and the radio buttons, an emblem for
// the static images and the frames of the static animation.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content.h"
#include "image_encode.h"

namespace {

using content::RgbaImage;
using content::unitByte;

struct Rgb {
  float r, g, b;
};

// Paints every pixel of a w x h cell at (ox, oy) whose coverage (0 .. 1, from the pixel's
// centre relative to the cell) is above 0, blending over what is there.
void paint(RgbaImage& img, int ox, int oy, int w, int h, Rgb c, const std::function<float(float, float)>& coverage) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The shapes return an unclamped distance to their edge, such as 20.5 in the middle of a
      // disc of radius 20 or a negative number far outside it, so the cut to 0 .. 1 happens here.
      const float a = std::clamp(coverage(float(x) + 0.5f, float(y) + 0.5f), 0.0f, 1.0f);
      // Besides saving work, this keeps out above 0 for the division in mix(): with a at 0 over a
      // fully transparent pixel, out would be 0 too.
      if (a <= 0) continue;
      // The cell isn't clipped to the image, so callers choose ox, oy, w and h to fit inside it.
      uint8_t* p = img.at(ox + x, oy + y);
      const float under = float(p[3]) / 255.0f;
      // Source-over blending with colours that aren't premultiplied by alpha. Half coverage over
      // an opaque pixel gives out = 1 and the mean of both colours; over a fully transparent one
      // it gives out = 0.5 and c itself, so soft edges don't pick up the colour stored under them.
      const float out = a + under * (1 - a);
      auto mix = [&](uint8_t old, float v) { return unitByte((v * a + float(old) / 255.0f * under * (1 - a)) / out); };
      p[0] = mix(p[0], c.r);
      p[1] = mix(p[1], c.g);
      p[2] = mix(p[2], c.b);
      p[3] = unitByte(out);
    }
}

// Soft-edged shapes in cell coordinates.
std::function<float(float, float)> disc(float cx, float cy, float r) {
  // Coverage is 0.5 at distance r, 1 from r - 0.5 inwards and 0 from r + 0.5 outwards: an edge one
  // pixel wide. The lambda captures by copy, as in the other shapes, because it is called after
  // this function has returned.
  return [=](float x, float y) { return r + 0.5f - std::hypot(x - cx, y - cy); };
}
std::function<float(float, float)> ring(float cx, float cy, float r, float width) {
  return [=](float x, float y) {
    const float d = std::hypot(x - cx, y - cy);
    // The first term fades at the outer radius r, the second at the inner radius r - width, and
    // the smaller one wins. For ring(12, 12, 11, 2) coverage is 0.5 at distances 9 and 11 and full
    // at 10.
    return std::min(r + 0.5f - d, d - (r - width) + 0.5f);
  };
}
// A triangle pointing right with its left side from (x0, y0) to (x0, y1).
std::function<float(float, float)> arrowRight(float x0, float y0, float y1, float tip) {
  return [=](float x, float y) {
    const float mid = (y0 + y1) / 2, half = (y1 - y0) / 2;
    // The length of the row at y: all of tip - x0 in the middle, shrinking to 0 at y0 and y1. For
    // arrowRight(6, 4, 28, 28) at y = 10, half is 12 and reach is 22 * (1 - 6 / 12) = 11, so the
    // row ends at x = 17. y0 and y1 must differ, as half is a divisor.
    const float reach = (tip - x0) * (1 - std::fabs(y - mid) / half);
    // No test of y is needed: beyond y0 or y1 reach turns negative, the two edges cross and the
    // smaller term drops below 0.
    return std::min(x - x0 + 0.5f, x0 + reach - x + 0.5f);
  };
}
std::function<float(float, float)> box(float x0, float y0, float x1, float y1) {
  // The nearest side decides. Whole coordinates give a sharp edge: box(3, 3, 45, 45) yields 0 at
  // the pixel centre 2.5 and 1 at 3.5, so it fills pixels 3 to 44. A side at 0.5 leaves the
  // outermost pixel half covered.
  return [=](float x, float y) { return std::min({x - x0, x1 - x, y - y0, y1 - y}) + 0.5f; };
}
// A stroke of the given half width along the segment.
std::function<float(float, float)> stroke(float ax, float ay, float bx, float by, float half) {
  return [=](float x, float y) {
    const float dx = bx - ax, dy = by - ay;
    // t is the place of the nearest point on the segment, 0 at its start and 1 at its end. The
    // clamp makes points past an end measure to that end, which rounds the caps. The two ends must
    // differ, or the squared length in the divisor is 0.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return half + 0.5f - std::hypot(x - (ax + t * dx), y - (ay + t * dy));
  };
}

// Four 48 x 48 round play buttons one above the other: normal, pushed (darker, the arrow
// moved down a pixel), hover (lighter), disabled (grey).
RgbaImage playStrip() {
  RgbaImage img(48, 192);
  const Rgb faces[4] = {{0.25f, 0.45f, 0.75f}, {0.15f, 0.3f, 0.55f}, {0.4f, 0.62f, 0.95f}, {0.4f, 0.4f, 0.42f}};
  for (int g = 0; g < 4; ++g) {
    const float push = g == 1 ? 1.0f : 0.0f;
    // The order matters: the face of radius 20 covers the gold disc of radius 23 except for a rim
    // three pixels wide, and the arrow goes on top of both.
    paint(img, 0, g * 48, 48, 48, {0.85f, 0.7f, 0.3f}, disc(24, 24, 23));
    paint(img, 0, g * 48, 48, 48, faces[g], disc(24, 24, 20));
    paint(img, 0, g * 48, 48, 48, g == 3 ? Rgb{0.7f, 0.7f, 0.7f} : Rgb{1, 1, 1},
          arrowRight(18 + push, 13 + push, 35 + push, 36 + push));
  }
  return img;
}

// Three 32 x 32 arrows side by side: normal, pushed, hover.
RgbaImage arrowStrip() {
  // The pushed arrow is the second cell here but the third in faces(). The script reads this strip
  // with GlyphCount 3, which has to follow the number of cells.
  RgbaImage img(96, 32);
  const Rgb colours[3] = {{0.85f, 0.7f, 0.3f}, {0.6f, 0.45f, 0.15f}, {1.0f, 0.88f, 0.5f}};
  for (int g = 0; g < 3; ++g) paint(img, g * 32, 0, 32, 32, colours[g], arrowRight(6, 4, 28, 28));
  return img;
}

// Three 48 x 48 framed faces side by side for the style buttons: normal, hover, pushed.
RgbaImage faces() {
  // The three widgets_face styles cut this picture with AutoSlice at x = 0, 48 and 96, so the
  // order and the step of 48 have to match those rectangles in kScript.
  RgbaImage img(144, 48);
  const Rgb fills[3] = {{0.18f, 0.22f, 0.34f}, {0.28f, 0.34f, 0.52f}, {0.1f, 0.12f, 0.2f}};
  for (int f = 0; f < 3; ++f) {
    paint(img, f * 48, 0, 48, 48, {0.85f, 0.7f, 0.3f}, box(0.5f, 0.5f, 47.5f, 47.5f));
    paint(img, f * 48, 0, 48, 48, fills[f], box(3, 3, 45, 45));
  }
  return img;
}

// 24 x 24 marks: the check box frame, its tick, the radio ring and its dot.
RgbaImage checkFrame() {
  RgbaImage img(24, 24);
  paint(img, 0, 0, 24, 24, {0.85f, 0.7f, 0.3f}, box(1, 1, 23, 23));
  paint(img, 0, 0, 24, 24, {0.1f, 0.12f, 0.2f}, box(3, 3, 21, 21));
  return img;
}
RgbaImage tick() {
  RgbaImage img(24, 24);
  // Both strokes share the point (10, 17), where their round caps overlap and close the corner.
  paint(img, 0, 0, 24, 24, {0.5f, 1, 0.5f}, stroke(6, 12, 10, 17, 1.8f));
  paint(img, 0, 0, 24, 24, {0.5f, 1, 0.5f}, stroke(10, 17, 18, 6, 1.8f));
  return img;
}
RgbaImage radioRing() {
  RgbaImage img(24, 24);
  // The dark disc comes first: its soft edge, at distances 9.5 to 10.5, ends up under the part of
  // the gold ring that has full coverage, so it doesn't show.
  paint(img, 0, 0, 24, 24, {0.1f, 0.12f, 0.2f}, disc(12, 12, 10));
  paint(img, 0, 0, 24, 24, {0.85f, 0.7f, 0.3f}, ring(12, 12, 11, 2));
  return img;
}
RgbaImage radioDot() {
  RgbaImage img(24, 24);
  paint(img, 0, 0, 24, 24, {1, 0.88f, 0.5f}, disc(12, 12, 5));
  return img;
}

// 64 x 64: a white diamond shaded from the centre, so that a tint shows in full.
RgbaImage emblem() {
  RgbaImage img(64, 64);
  paint(img, 0, 0, 64, 64, {1, 1, 1}, [](float x, float y) { return 31.5f - (std::fabs(x - 32) + std::fabs(y - 32)); });
  // The shading multiplies the colour bytes in place and leaves alpha alone. It has to run before
  // the gold disc is painted, or the disc would be darkened too.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = img.at(x, y);
      // Falls from 1 in the centre to 0.5 at the tips of the diamond, and to 0 in the corner at
      // (0, 0), so it is never negative.
      const float shade = 1.0f - 0.5f * (std::fabs(float(x) - 32) + std::fabs(float(y) - 32)) / 32.0f;
      for (int c = 0; c < 3; ++c) p[c] = unitByte(float(p[c]) / 255.0f * shade);
    }
  paint(img, 0, 0, 64, 64, {0.85f, 0.7f, 0.3f}, disc(32, 32, 8));
  return img;
}

// Eight 32 x 32 frames in a row: a dot going round a faint ring.
RgbaImage spinner() {
  RgbaImage img(256, 32);
  for (int f = 0; f < 8; ++f) {
    // Steps of 45 degrees. As y grows downwards, the dot is at the right in frame 0 and at the
    // bottom in frame 2, so it runs clockwise. Frame 7 is one step short of frame 0, so a loop
    // repeats no position.
    const float a = float(f) * 6.2831853f / 8;
    paint(img, f * 32, 0, 32, 32, {0.4f, 0.45f, 0.6f}, ring(16, 16, 12, 1.5f));
    // The path radius 11, the dot's radius 4 and half a pixel of softness add up to 15.5, just
    // inside the cell's half width of 16, so the dot isn't cut off.
    paint(img, f * 32, 0, 32, 32, {1, 0.88f, 0.5f}, disc(16 + 11 * std::cos(a), 16 + 11 * std::sin(a), 4));
  }
  return img;
}

// The gui_widgets names after Image and NormalImage are those of the table in generate(), and
// NumFrames and FrameSize describe spinner(); change them together. The pieces are joined by
// literal concatenation, so the arguments of WIDGETS_RADIO must be string literals as well.
const char* const kScript =
    "; One widget of each class, on a page of its own that starts hidden. Load\n"
    "; data:gui/widgets/ImageList.txt into the image manager first; the fonts are main.agui's.\n"
    "style widgets_face_normal\n"
    "{\n"
    "  Image       gui_widgets_faces\n"
    "  AutoSlice   0 0 48 48\n"
    "  EdgeGlobal  stretch\n"
    "  FillType    stretch\n"
    "}\n"
    "style widgets_face_hover\n"
    "{\n"
    "  Image       gui_widgets_faces\n"
    "  AutoSlice   48 0 48 48\n"
    "  EdgeGlobal  stretch\n"
    "  FillType    stretch\n"
    "}\n"
    "style widgets_face_pushed\n"
    "{\n"
    "  Image       gui_widgets_faces\n"
    "  AutoSlice   96 0 48 48\n"
    "  EdgeGlobal  stretch\n"
    "  FillType    stretch\n"
    "}\n"
    "\n"
    "template widgets_label\n"
    "{\n"
    "  Font           sans\n"
    "  TextHorzAlign  left\n"
    "  Static         1\n"
    "}\n"
    "\n"
    "widget widgets\n"
    "{\n"
    "  AreaRect  0 0 1024 768\n"
    "  Visible   0\n"
    "  Font      sans\n"
    "  shape widgets_backdrop\n"
    "  {\n"
    "    AreaRect   16 16 992 736\n"
    "    PenWidth   3\n"
    "    PenColor   FFD9B24C\n"
    "    FillColor  FF141C2C\n"
    "    Static     1\n"
    "  }\n"
    "\n"
    "  ; Image buttons: a vertical strip of four that cross-fades its hover look, a horizontal\n"
    "  ; strip of three, and a disabled one.\n"
    "  imagebutton widgets_play\n"
    "  {\n"
    "    AreaRect     48 48 0 0\n"
    "    Image        gui_widgets_play\n"
    "    FadeInTime   0.25\n"
    "    FadeOutTime  0.25\n"
    "  }\n"
    "  imagebutton widgets_next\n"
    "  {\n"
    "    AreaRect    120 56 0 0\n"
    "    Image       gui_widgets_arrow\n"
    "    Layout      horizontal\n"
    "    GlyphCount  3\n"
    "  }\n"
    "  imagebutton widgets_locked\n"
    "  {\n"
    "    AreaRect  176 48 0 0\n"
    "    Image     gui_widgets_play\n"
    "    Enabled   0\n"
    "  }\n"
    "\n"
    "  ; Style buttons with captions: one fading to its hover face, one switching at once.\n"
    "  stylebutton widgets_ok\n"
    "  {\n"
    "    AreaRect        48 128 200 48\n"
    "    NormalStyle     widgets_face_normal\n"
    "    HoverStyle      widgets_face_hover\n"
    "    PushedStyle     widgets_face_pushed\n"
    "    FadeInTime      0.3\n"
    "    FadeOutTime     0.3\n"
    "    Text            \"Fading face\"\n"
    "    TextColor       FFFFFFFF FFFFE080 FFC0C0C0 FF808080\n"
    "    TextPushOffset  1 2\n"
    "  }\n"
    "  stylebutton widgets_cancel\n"
    "  {\n"
    "    AreaRect       272 128 200 48\n"
    "    NormalStyle    widgets_face_normal\n"
    "    HoverStyle     widgets_face_hover\n"
    "    PushedStyle    widgets_face_pushed\n"
    "    Text           \"Instant face\"\n"
    "    TextHorzAlign  right\n"
    "    TextExtent     12 0\n"
    "  }\n"
    "\n"
    "  ; A check box made of its parts; the mark is the \"_auto_check\" child.\n"
    "  checkbox widgets_sound\n"
    "  {\n"
    "    AreaRect  48 208 200 24\n"
    "    Checked   1\n"
    "    staticimage widgets_sound_frame\n"
    "    {\n"
    "      AreaRect     0 0 0 0\n"
    "      NormalImage  gui_widgets_checkframe\n"
    "      Static       1\n"
    "    }\n"
    "    staticimage widgets_sound_auto_check\n"
    "    {\n"
    "      AreaRect     0 0 0 0\n"
    "      NormalImage  gui_widgets_tick\n"
    "      Static       1\n"
    "    }\n"
    "    imagebutton widgets_sound_label <widgets_label>\n"
    "    {\n"
    "      AreaRect  32 0 168 24\n"
    "      Text      \"Sound effects\"\n"
    "    }\n"
    "  }\n"
    "\n"
    "  ; A radio group of three; checking one unchecks the others.\n"
    "  widget widgets_level\n"
    "  {\n"
    "    AreaRect  48 256 420 24\n"
#define WIDGETS_RADIO(name, x, label, checked)            \
  "    radiobutton " name "\n"                            \
  "    {\n"                                               \
  "      AreaRect  " x " 0 140 24\n"                      \
  "      GroupID   1\n"                                   \
  checked                                                 \
  "      staticimage " name "_ring\n"                     \
  "      {\n"                                             \
  "        AreaRect     0 0 0 0\n"                        \
  "        NormalImage  gui_widgets_radio\n"              \
  "        Static       1\n"                              \
  "      }\n"                                             \
  "      staticimage " name "_auto_check\n"               \
  "      {\n"                                             \
  "        AreaRect     0 0 0 0\n"                        \
  "        NormalImage  gui_widgets_dot\n"                \
  "        Static       1\n"                              \
  "      }\n"                                             \
  "      imagebutton " name "_label <widgets_label>\n"    \
  "      {\n"                                             \
  "        AreaRect  30 0 110 24\n"                       \
  "        Text      \"" label "\"\n"                     \
  "      }\n"                                             \
  "    }\n"
    WIDGETS_RADIO("widgets_easy", "0", "Easy", "")
    WIDGETS_RADIO("widgets_normal", "140", "Normal", "      Checked   1\n")
    WIDGETS_RADIO("widgets_hard", "280", "Hard", "")
#undef WIDGETS_RADIO
    "  }\n"
    "\n"
    "  ; The option list is filled by code; a scripted one shows its caption.\n"
    "  optionbutton widgets_quality\n"
    "  {\n"
    "    AreaRect    48 304 420 28\n"
    "    Font        sansbold\n"
    "    Text        \"Quality\"\n"
    "    TextExtent  8 0\n"
    "    TextColor   FFFFFFFF FFFFE080 FFC0C0C0 FF808080\n"
    "    FadeInTime  0.2\n"
    "  }\n"
    "\n"
    "  ; Static images: as drawn, and tinted, turned and faded.\n"
    "  staticimage widgets_emblem\n"
    "  {\n"
    "    AreaRect     560 48 0 0\n"
    "    NormalImage  gui_widgets_emblem\n"
    "  }\n"
    "  staticimage widgets_emblem_tinted\n"
    "  {\n"
    "    AreaRect     680 56 96 48\n"
    "    NormalImage  gui_widgets_emblem\n"
    "    Color        FF60A0FF\n"
    "    RotAngle     20\n"
    "    Alpha        0.75\n"
    "  }\n"
    "\n"
    "  ; Static animations: looping, ping-pong backwards at twice the size, once only.\n"
    "  staticanim widgets_spin\n"
    "  {\n"
    "    AreaRect     560 160 0 0\n"
    "    NormalImage  gui_widgets_spinner\n"
    "    NumFrames    8\n"
    "    FrameSize    32 32\n"
    "    FPS          12\n"
    "  }\n"
    "  staticanim widgets_swing\n"
    "  {\n"
    "    AreaRect     624 144 64 64\n"
    "    NormalImage  gui_widgets_spinner\n"
    "    NumFrames    8\n"
    "    FrameSize    32 32\n"
    "    FPS          8\n"
    "    AnimType     pingpong back\n"
    "    Color        FF80FF80\n"
    "  }\n"
    "  staticanim widgets_once\n"
    "  {\n"
    "    AreaRect     720 160 0 0\n"
    "    NormalImage  gui_widgets_spinner\n"
    "    NumFrames    8\n"
    "    FrameSize    32 32\n"
    "    FPS          4\n"
    "    StartFrame   0\n"
    "    AnimType     noloop\n"
    "  }\n"
    "\n"
    "  ; Shapes: a framed rectangle, an ellipse, and an outline with no fill.\n"
    "  shape widgets_box\n"
    "  {\n"
    "    AreaRect   560 240 120 64\n"
    "    PenWidth   2\n"
    "    PenColor   FFD9B24C\n"
    "    FillColor  FF2E4A7A\n"
    "  }\n"
    "  shape widgets_oval\n"
    "  {\n"
    "    AreaRect    704 240 120 64\n"
    "    ShapeStyle  ellipse\n"
    "    PenWidth    4\n"
    "    PenColor    FFFFFFFF\n"
    "    FillColor   C0A03030\n"
    "  }\n"
    "  shape widgets_outline\n"
    "  {\n"
    "    AreaRect   848 240 120 64\n"
    "    PenWidth   1\n"
    "    PenColor   FF80FF80\n"
    "    FillColor  00000000\n"
    "  }\n"
    "}\n";

void generate(const std::string& root) {
  const std::string dir = "gameres/gui/widgets/";
  // One entry per picture: the name gives both the file name and the line in the list, so the two
  // can't drift apart. Building the array paints every picture before the first one is written.
  const struct {
    const char* name;
    RgbaImage image;
  } images[] = {
      {"gui_widgets_play", playStrip()},    {"gui_widgets_arrow", arrowStrip()}, {"gui_widgets_faces", faces()},
      {"gui_widgets_checkframe", checkFrame()}, {"gui_widgets_tick", tick()},    {"gui_widgets_radio", radioRing()},
      {"gui_widgets_dot", radioDot()},      {"gui_widgets_emblem", emblem()},    {"gui_widgets_spinner", spinner()},
  };
  std::string list;
  for (const auto& i : images) {
    content::write(root, dir + i.name + ".png", content::encodePng(i.image));
    list += std::string(i.name) + ".png 8888 8888\n";
  }
  content::write(root, dir + "ImageList.txt", list);
  content::write(root, "gameres/gui/widgets.agui", kScript);
}

}  // namespace

// The generators here all call their entry point generate(). The unnamed namespace gives each one
// internal linkage, so they don't clash when linked together, and the first argument tells them
// apart.
CONTENT_GENERATOR(gui_widgets, generate);
