/*
 * Loads a fixed set of fonts, pictures and effects once, then paints them all at fixed screen
 * positions on each call of draw. The constructor does the loading and starts the animation; draw
 * takes the running time and derives every movement from it. Things are painted back to front, the
 * panel first, so the order of the calls decides what covers what. Fonts, texts and colours are
 * matched by index, as are badges and their labels.
 */
#pragma once
// The small application's showcase of the image layer: a line in each bitmap font, the
// showcase image lists (PNG, JPEG, JNG), an image with each effect, an animation strip and
// the 2D primitives, over a translucent panel at the top of the screen.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "orvex/gfx/a_anim.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_gdi.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"

class DemoImages {
 public:
  DemoImages() {
    images.LoadImages("data:images/showcase/ImageList.txt", "showcase");
    images.LoadImages("data:images/showcase/icons/ImageList.txt", "icons");
    // The order matters: draw gives font i the text and colour at index i, so a fourth font needs
    // a fourth entry in both arrays.
    for (const char* name : {"sans18", "serif28", "sansbold22"})
      fonts.push_back(std::make_unique<aFont>(std::string("data:fonts/") + name + ".txt"));
    // Effects belong to an image's value: each effect gets its own load of the badge.
    for (auto& b : badges) b.load("data:images/showcase/badge.png", D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
    // badges[0] stays without an effect; the other three follow the order of the labels in draw.
    aImage::BlurParam blur;
    blur.radius = 3;
    badges[1].setEffect(aImage::BLUR, &blur);
    aImage::BloomParam bloom;
    bloom.radius = 6;
    bloom.alpha = 0.8f;
    badges[2].setEffect(aImage::BLOOM, &bloom);
    badges[3].setEffect(aImage::GRAYSCALE);
    // The strip comes from the showcase list, so that list must be loaded before this.
    walker.create(images.GetImage("walker", "showcase"), nullptr, 64, 64, 8);
    walker.setMode(5);
    walker.setFrameTime(0.08f);
    walker.play();
  }

  void draw(float t) {
    // t is absolute time while the animation wants a step: calls with 2.00 and then 2.02 advance
    // it by 0.02. The first call advances it by the whole of t, as lastTime starts at 0.
    walker.update(t - lastTime);
    lastTime = t;
    gdi.SetColor(0xC8101020u);
    gdi.Rect(190, 8, 826, 384, true);
    gdi.SetColor(0xFFB0A070u);
    gdi.Rect(190, 8, 826, 384, false);

    const wchar_t* lines[] = {L"Wyckholt \u2014 a hidden-object game. \u0421\u044A\u0435\u0448\u044C \u0436\u0435 "
                              L"\u0435\u0449\u0451 \u044D\u0442\u0438\u0445 \u0431\u0443\u043B\u043E\u043A!",
                              L"The manor of Wyckholt, 1887: \u00E9t\u00E9, \u00DFtra\u00DFe, 12 \u20AC",
                              L"_Open the _door \u2014 \u041E\u0442\u043A\u0440\u044B\u0442\u044C _\u0434\u0432\u0435\u0440\u044C"};
    const unsigned colours[] = {0xFFFFFFFFu, 0xFFFFE0A0u, 0xFFA0E0FFu};
    float y = 16;
    for (size_t i = 0; i < fonts.size(); ++i) {
      fonts[i]->setColor(colours[i]);
      fonts[i]->print(200, y, lines[i], 0);
      // Moves down by the measured height of the text plus 4, so fonts of different sizes do not
      // overlap.
      y += fonts[i]->getTextRect(lines[i]).y + 4;
    }

    const wchar_t* labels[] = {L"normal", L"blur", L"bloom", L"grey"};
    for (int i = 0; i < 4; ++i) {
      float x = 210 + float(i) * 110;
      // The blurred badge is drawn 3 pixels higher than the rest, the same number as its blur
      // radius.
      badges[i].drawf(x, 130 - (i == 1 ? 3.0f : 0.0f));
      if (!fonts.empty()) fonts[0]->print(x + 48, 232, labels[i], aFont::ALIGN_HCENTER);
    }

    // Each picture is looked up by name on every draw, and one that is not found is left out.
    if (aImage* img = images.GetImage("lantern", "showcase")) img->drawf(660, 110);
    D3DXVECTOR2 big(1.5f, 1.5f);
    walker.drawf(770, 130, 0xFFFFFFFFu, &big, 0, nullptr);
    D3DXVECTOR2 small(0.6f, 0.6f);
    if (aImage* img = images.GetImage("stone", "showcase")) img->drawf(880, 110, 0xFFFFFFFFu, &small);
    if (aImage* img = images.GetImage("photos/sea view", "showcase")) img->drawf(880, 175, 0xFFFFFFFFu, &small);
    if (aImage* img = images.GetImage("coin", "icons")) img->drawf(890, 245, 0xFFFFFFFFu, nullptr, t);
    if (aImage* img = images.GetImage("key", "icons")) img->drawf(935, 250);

    gdi.SetSegCount(40);
    gdi.SetColor(0xFFFF8040u);
    gdi.Ellipse(250, 320, 40, 25, false);
    gdi.SetColor(0xC040C0FFu);
    gdi.Ellipse(350, 320, 30, 30, true);
    gdi.SetColor(0xFF80FF80u);
    gdi.Donut(460, 320, 18, 18, 460, 320, 34, 30);
    gdi.SetColor(0xFFFFFFFFu);
    gdi.Rect(520, 285, 70, 70, false);
    // (555, 320) is the centre of the square just drawn: 520 + 35 and 285 + 35.
    gdi.MoveTo(555, 320);
    for (int i = 0; i <= 12; ++i) {
      // 0.5236 is about a twelfth of a full turn, so the spokes stand 30 degrees apart and the
      // thirteenth falls on the first. Adding t turns them all together.
      float a = float(i) * 0.5236f + t;
      gdi.Line(555, 320, 555 + 30 * std::cos(a), 320 + 30 * std::sin(a));
    }
    std::vector<float> wave;
    for (int x = 620; x < 1000; ++x) {
      wave.push_back(float(x));
      wave.push_back(320 + 30 * std::sin(float(x) * 0.05f + t * 2));
    }
    gdi.SetColor(0xFFFFFF60u);
    // The vector holds x and y in turn, so the number of points is half its size: 760 floats for
    // 380 points.
    gdi.SetPixel(wave.data(), unsigned(wave.size() / 2));
  }

 private:
  // Declared first and so destroyed last, after the walker that was made from one of its images.
  aImageManager images;
  std::vector<std::unique_ptr<aFont>> fonts;
  aImage badges[4];
  aAnim walker;
  aGDI gdi;
  float lastTime = 0;
};
