#pragma once
// The widget class tests: a GUI server on an offscreen graph server with a few named images
// (solid colours, glyph strips, an animation strip) and a bitmap font, widgets filled from
// key lines, and the frame they draw read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "image_encode.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gfx/image_test_fixture.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guiwidget.h"

namespace widgettest {

using Keys = std::vector<std::pair<const char*, const char*>>;

const uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kYellow = 0xFFFFFF00u;

// Bands of the given colours side by side (horizontal) or one above the other.
inline content::RgbaImage bands(int w, int h, const std::vector<uint32_t>& colours, bool horizontal) {
  content::RgbaImage img(w, h);
  const int n = int(colours.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t c = colours[size_t(horizontal ? x * n / w : y * n / h)];
      img.set(x, y, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24));
    }
  return img;
}

// The protected handlers of a widget, reached from a test.
class Driven {
 public:
  virtual ~Driven() {}
  virtual void press(GUI::MouseButton button) = 0;
  virtual void enter() = 0;
};

// Lets tests call the protected handlers of any widget class.
template <class W>
class Probe : public W, public Driven {
 public:
  explicit Probe(const std::string& name) : W(name) {}
  void press(GUI::MouseButton button) override {
    GUI::MouseEventArgs args = mouse(button);
    this->OnMouseDown(args);
  }
  void release(GUI::MouseButton button) {
    GUI::MouseEventArgs args = mouse(button);
    this->OnMouseUp(args);
  }
  void click(GUI::MouseButton button) {
    GUI::MouseEventArgs args = mouse(button);
    this->OnMouseClick(args);
  }
  void doubleClick(GUI::MouseButton button) {
    GUI::MouseEventArgs args = mouse(button);
    this->OnMouseDoubleClick(args);
  }
  void tripleClick(GUI::MouseButton button) {
    GUI::MouseEventArgs args = mouse(button);
    this->OnMouseTripleClick(args);
  }
  void enter() override {
    GUI::WidgetEventArgs args(this);
    this->OnMouseEnter(args);
  }
  void leave() {
    GUI::WidgetEventArgs args(this);
    this->OnMouseLeave(args);
  }

 private:
  GUI::MouseEventArgs mouse(GUI::MouseButton button) {
    GUI::MouseEventArgs args(this);
    args.mouseButton = button;
    return args;
  }
};

class WidgetTest : public imagetest::ImageTest {
 protected:
  WidgetTest() : server(&images, nullptr) {
    std::string list;
    auto add = [&](const std::string& name, const content::RgbaImage& img) {
      put("img/" + name + ".png", content::encodePng(img));
      list += name + ".png 8888 8888\n";
    };
    add("red", imagetest::solid(4, 4, kRed));
    add("green", imagetest::solid(4, 4, kGreen));
    add("blue", imagetest::solid(4, 4, kBlue));
    add("yellow", imagetest::solid(4, 4, kYellow));
    add("strip", bands(64, 256, {kRed, kGreen, kBlue, kYellow}, false));
    add("hstrip", bands(300, 40, {kRed, kGreen, kBlue}, true));
    add("frames", bands(32, 8, {kRed, kGreen, kBlue, kYellow}, true));
    images.LoadImages(put("img/ImageList.txt", list), "");
    putPng("fonts/glyphs.png", 64, 20, 0xFFFFFFFFu);
    // "A" is a 10 x 20 block; no spacing, so a line is as wide as its glyphs.
    font = std::make_unique<aFont>(
        put("fonts/font.txt", "[General]\nTexture=glyphs.png\nFormat16=8888\nFormat32=8888\nCharSpacing=0\n"
                              "[Charlist]\n41=0 0 10 20 0 0\n"));
  }

  // A widget of the class under the server's root, filled from the key lines.
  template <class W>
  W* make(const std::string& name, const Keys& keys, GUI::Widget* parent = nullptr) {
    W* w = new W(name);
    (parent ? parent : server.GetRoot())->AddChildWidget(w);
    fill(*w, keys);
    return w;
  }
  static void fill(GUI::PropertySet& target, const Keys& keys) {
    target.BeginFillProperties();
    for (const auto& kv : keys) target.SetProperty(kv.first, kv.second);
    target.EndFillProperties();
  }
  // Draws the widget's subtree on black; the frame stays readable until the next draw.
  void draw(GUI::Widget& w) {
    begin();
    w.Render();
    pixel(0, 0);
    end();
  }
  // The lit part of the frame within a window.
  aRect litArea(int x0, int y0, int x1, int y1) {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (imagetest::rgb(pixel(x, y))) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    if (maxX < 0) return aRect(0, 0, 0, 0);
    return aRect(short(minX), short(minY), (unsigned short)(maxX - minX + 1), (unsigned short)(maxY - minY + 1));
  }
  aImage* image(const char* name) { return images.GetImage(name, ""); }

  aImageManager images;
  GUI::Server server;
  std::unique_ptr<aFont> font;
};

}  // namespace widgettest
