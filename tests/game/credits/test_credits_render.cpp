// The credits drawn on offscreen GL: a tile's atlas cell, shadow and glyph, the background
// with and without screens, and the characters the credits font lacks.
#include <cstdlib>
#include <memory>

#include "credits_fixture.h"
#include "game/credits/CCreditsLettersHeap.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiserver.h"
#include "screen_fixture.h"

namespace {

using screentest::near;

const uint32_t kBackground = 0xFF204060u, kShadow = 0xFF101010u, kBlack = 0xFF000000u;

// Atlas cell k of the 4x4 grid: its own colour.
uint32_t cellColour(int k) { return 0xFF000000u | uint32_t(40 + k * 12) << 16 | uint32_t(200 - k * 10) << 8 | 0x30u; }

class CreditsDrawTest : public screentest::ScreenTest {
 protected:
  CreditsDrawTest() {
    std::srand(5);
    aFileServer::instance()->setAssign("data", tmp.path() + "/data/");
    put("data/credits/tiles.tga", screentest::tga(108, 112, [](int x, int y) { return cellColour(y / 28 * 4 + x / 27); }));
    put("data/credits/tile_shadow.tga", screentest::solidTga(32, 34, kShadow));
    put("data/credits/background.tga", screentest::solidTga(64, 48, kBackground));
    put("data/credits/light.tga", screentest::solidTga(64, 48, 0xFF404040u));
    put("data/credits/ImageList.txt",
        "tiles.tga 8888 8888\ntile_shadow.tga 8888 8888\nbackground.tga 8888 8888\nlight.tga 8888 8888\n");
    images.LoadImages("data:credits/ImageList.txt", "credits");
    // A font of two white glyphs, A and B, 10 x 20.
    put("data/fonts/glyphs.tga", screentest::solidTga(32, 20, 0xFFFFFFFFu));
    put("data/fonts/credits.txt",
        "[General]\nTexture=glyphs.tga\nFormat16=8888\nFormat32=8888\nCharSpacing=0\n"
        "[Charlist]\n41=0 0 10 20 0 0\n42=12 0 10 20 0 0\n20=0 0 10 20 0 0\n");
    put("data/gui.agui", "fontlist\n{\n  CreditsFont  data:fonts/credits.txt\n}\n");
    gui = std::make_unique<GUI::Server>(&images, nullptr);
    gui->LoadScript("data:gui.agui");
  }
  ~CreditsDrawTest() override {
    credits.reset();
    gui.reset();
    CCreditsLetter::ResInit(nullptr, nullptr, nullptr);
  }

  template <class Draw>
  void draw(Draw fn) {
    gs->setBgColor(kBlack);
    ASSERT_TRUE(gs->beginScene());
    fn();
    readFrame();
    gs->endScene();
  }
  void make(const std::string& texts, const std::string& screens) {
    put("data/loc/credits.txt", "\xEF\xBB\xBF" + texts);
    locale = std::make_unique<aLocaleServer>();
    locale->addLocaleFile("data:loc/credits.txt");
    put("data/credits.ini", creditstest::globalSection() + screens);
    credits = std::make_unique<CCreditsMain>(locale.get(), &images, "credits", "data:credits.ini");
  }

  aImageManager images;
  std::unique_ptr<GUI::Server> gui;
  std::unique_ptr<aLocaleServer> locale;
  std::unique_ptr<CCreditsMain> credits;
};

TEST_F(CreditsDrawTest, ATileShowsItsAtlasCellOverItsShadowWithTheGlyphInBlack) {
  aFont* font = gui->GetFont("CreditsFont");
  ASSERT_NE(font, nullptr);
  CCreditsLetter::ResInit(images.GetImage("tiles", "credits"), images.GetImage("tile_shadow", "credits"), font);
  CCreditsLetter letter;
  while (letter.GetTileNum() != 6) letter.SetRandTileImage();
  letter.SetSymbol(L'A');
  letter.SetPos(200, 300, 0);
  draw([&] {
    letter.RenderShadow();
    letter.RenderTile();
  });
  // The tile at (201, 301), 25 x 26, from the cell at (55, 29): cell 6.
  EXPECT_TRUE(near(pixel(203, 303), cellColour(6))) << std::hex << pixel(203, 303);
  EXPECT_TRUE(near(pixel(224, 325), cellColour(6))) << std::hex << pixel(224, 325);
  EXPECT_TRUE(near(pixel(198, 298), kShadow)) << "the shadow at (197, 297)";
  EXPECT_TRUE(near(pixel(228, 300), kShadow));
  // The glyph, 10 wide, at (200 + 17 / 2, 299).
  EXPECT_TRUE(near(pixel(209, 305), kBlack)) << std::hex << pixel(209, 305);
  EXPECT_TRUE(near(pixel(217, 317), kBlack));
  EXPECT_TRUE(near(pixel(220, 305), cellColour(6))) << "right of the glyph";
}

// A credits file without a screen indexed the empty set of screens.
TEST_F(CreditsDrawTest, WithoutAScreenOnlyTheBackgroundIsDrawn) {
  make("", "[NoScreen]\nTitle=a\n");
  for (int i = 0; i < 30; ++i) credits->FrameMove(0.1f);
  draw([&] { credits->Render(); });
  for (auto [x, y] : {std::pair{5, 5}, {512, 384}, {1000, 760}})
    EXPECT_TRUE(near(pixel(x, y), kBackground)) << std::hex << pixel(x, y);

  // With a screen the light adds over the whole of it.
  make("a \"AB\"\n", "[Screen]\nTitle=a\n");
  draw([&] { credits->Render(); });
  uint32_t lit = pixel(5, 5);
  EXPECT_GT(lit & 0xFFu, kBackground & 0xFFu) << std::hex << lit;
}

// A character the font lacks came out as a blank tile; now it is skipped and logged once.
TEST_F(CreditsDrawTest, ACharacterMissingFromTheFontIsSkippedWithOneLogLine) {
  make("a \"A\xE2\x82\xAC" "B\xE2\x82\xAC\"\nb \"BA\"\n", "[Screen]\nTitle=a\n[Screen]\nTitle=b\n");
  EXPECT_EQ(credits->GetScreens()[0].title, L"AB");
  std::map<wchar_t, int> tiles = creditstest::countTiles(*credits);
  EXPECT_EQ(tiles, (std::map<wchar_t, int>{{L'A', 1}, {L'B', 1}}));
  const std::string text = log();
  const std::string line = "character U+20AC is not in the font \"CreditsFont\": skipped";
  size_t at = text.find(line);
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.find(line, at + 1), std::string::npos) << "once";
  for (int i = 0; i < 300 && credits->GetState() != CCreditsMain::CreditsState_Wait; ++i) credits->FrameMove(0.05f);
  ASSERT_EQ(credits->GetState(), CCreditsMain::CreditsState_Wait) << "the title is complete";
  EXPECT_EQ(credits->GetCurrLines()[0].GetSlots().size(), 2u);
}

}  // namespace
