// The engine's demo GUI script "gameres/gui/demo.agui" with what it names: the frame picture its
// styles are cut from, the animated arrow of the "default" cursor (both in the list
// gui/ImageList.txt, which is loaded before the script), and the 1-bit disc mask of its hit
// region. The fonts are those the font generator writes.
#include <algorithm>
#include <cmath>
#include <string>

#include "bmp_encode.h"
#include "content.h"
#include "image_encode.h"

namespace {

using content::RgbaImage;
using content::unitByte;

// 48 x 48, three by three pieces of 16: a gold rim with rounded corners, shaded edges and a
// translucent dark interior, so that stretching and tiling both show.
RgbaImage frame() {
  RgbaImage img(48, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      // Distance from the picture's edge, with the corners rounded off.
      float cx = std::clamp(float(x) + 0.5f, 8.0f, 40.0f), cy = std::clamp(float(y) + 0.5f, 8.0f, 40.0f);
      float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
      float inset = 8.0f - std::sqrt(dx * dx + dy * dy);
      if (inset < 0) {
        img.set(x, y, 0, 0, 0, 0);
      } else if (inset < 5) {
        float shade = 0.7f + 0.3f * std::sin(inset * 0.6f) + 0.05f * float((x + y) % 4);
        img.set(x, y, unitByte(0.95f * shade), unitByte(0.75f * shade), unitByte(0.3f * shade),
                unitByte(std::min(1.0f, inset)));
      } else {
        float v = float(y) / 47.0f;
        img.set(x, y, unitByte(0.1f + 0.1f * v), unitByte(0.12f + 0.1f * v), unitByte(0.2f + 0.15f * v), 210);
      }
    }
  return img;
}

// Four frames of 32 x 32: an arrow whose outline pulses from white to gold.
RgbaImage cursor() {
  RgbaImage img(128, 32);
  for (int f = 0; f < 4; ++f) {
    float glow = 0.5f + 0.5f * std::sin(float(f) * 1.5708f);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x <= y / 2 + 1 && x < 16; ++x) {
        bool rim = x == 0 || x >= y / 2 || y == 23;
        if (rim)
          img.set(f * 32 + x, y, 255, unitByte(1.0f - 0.2f * glow), unitByte(1.0f - 0.7f * glow), 255);
        else
          img.set(f * 32 + x, y, 20, 20, 30, 230);
      }
  }
  return img;
}

bool inDisc(int x, int y) {
  const float dx = float(x) + 0.5f - 32, dy = float(y) + 0.5f - 32;
  return dx * dx + dy * dy <= 30.0f * 30.0f;
}

const char* const kScript =
    "; The demo interface. Load data:gui/ImageList.txt into the image manager first.\n"
    "fontlist\n"
    "{\n"
    "  sans      data:fonts/sans18.txt\n"
    "  serif     data:fonts/serif28.txt\n"
    "  sansbold  data:fonts/sansbold22.txt\n"
    "}\n"
    "\n"
    "regionlist\n"
    "{\n"
    "  disc  data:gui/regions/disc.bmp\n"
    "}\n"
    "\n"
    "; Cut in nine by itself; the edges tiled, the interior stretched.\n"
    "style panel\n"
    "{\n"
    "  Image       gui_frame\n"
    "  AutoSlice   all\n"
    "  EdgeGlobal  tile\n"
    "  FillType    stretch\n"
    "}\n"
    "\n"
    "; The same picture cut by hand, every piece stretched.\n"
    "style button\n"
    "{\n"
    "  Image        gui_frame\n"
    "  TopLeft      0 0 16 16\n"
    "  Top          16 0 16 16\n"
    "  TopRight     32 0 16 16\n"
    "  Left         0 16 16 16\n"
    "  Interior     16 16 16 16\n"
    "  Right        32 16 16 16\n"
    "  BottomLeft   0 32 16 16\n"
    "  Bottom       16 32 16 16\n"
    "  BottomRight  32 32 16 16\n"
    "  EdgeGlobal   stretch\n"
    "  FillType     tile\n"
    "}\n"
    "\n"
    "cursor default\n"
    "{\n"
    "  Image      gui_cursor\n"
    "  NumFrames  4\n"
    "  FrameSize  32 32\n"
    "  FPS        8\n"
    "  HotSpot    1 1\n"
    "}\n"
    "\n"
    "template caption\n"
    "{\n"
    "  Font      sans\n"
    "  FontSize  1\n"
    "  Cursor    default\n"
    "}\n"
    "\n"
    "; Centred on the screen; the application draws the panel style at its EndRender.\n"
    "widget mainpanel\n"
    "{\n"
    "  AreaRect         -300 -200 600 400\n"
    "  HorizontalAlign  center\n"
    "  VerticalAlign    center\n"
    "  NotifyRender     1\n"
    "  Font             serif\n"
    "  widget title <caption>\n"
    "  {\n"
    "    AreaRect  20 20 560 40\n"
    "    Text      menu.play\n"
    "    Static    1\n"
    "  }\n"
    "  popupmenu menu\n"
    "  {\n"
    "    AreaRect  20 80 240 150\n"
    "    menuitem play <caption>\n"
    "    {\n"
    "      AreaRect  0 0 240 50\n"
    "      Text      menu.play\n"
    "      Hotkey    enter\n"
    "    }\n"
    "    menuitem options <caption>\n"
    "    {\n"
    "      AreaRect  0 50 240 50\n"
    "      Text      menu.options\n"
    "    }\n"
    "    menuitem quit <caption>\n"
    "    {\n"
    "      AreaRect  0 100 240 50\n"
    "      Text      menu.quit\n"
    "      Hotkey    esc\n"
    "    }\n"
    "  }\n"
    "  widget seal\n"
    "  {\n"
    "    AreaRect         -84 -84 64 64\n"
    "    HorizontalAlign  right\n"
    "    VerticalAlign    bottom\n"
    "    Region           disc\n"
    "    Cursor           default\n"
    "  }\n"
    "  tooltip tip\n"
    "  {\n"
    "    AreaRect     300 80 260 30\n"
    "    AlwaysOnTop  1\n"
    "    Visible      0\n"
    "    Font         sansbold\n"
    "    Text         \"A hidden-object game\"\n"
    "  }\n"
    "}\n";

void generate(const std::string& root) {
  const std::string dir = "gameres/gui/";
  content::write(root, dir + "gui_frame.png", content::encodePng(frame()));
  content::write(root, dir + "gui_cursor.png", content::encodePng(cursor()));
  content::write(root, dir + "ImageList.txt", "gui_frame.png 8888 8888\ngui_cursor.png 8888 8888\n");
  content::write(root, dir + "regions/disc.bmp", content::encodeBmp1(64, 64, inDisc));
  content::write(root, dir + "demo.agui", kScript);
}

}  // namespace

CONTENT_GENERATOR(gui, generate);
