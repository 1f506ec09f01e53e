// The generated showcase images and fonts read through the image manager and the font class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_test_fixture.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_anim.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_imagemanager.h"

using imagetest::ImageTest;

TEST_F(ImageTest, ShowcaseListsLoadInTheirGroups) {
  // The lists are named with a data: prefix, so the assign has to point at the generated folder
  // before either list is opened.
  app.fileServer.setAssign("data", "home:gameres/");
  aImageManager mgr;
  const std::string main = "data:images/showcase/ImageList.txt", icons = "data:images/showcase/icons/ImageList.txt";
  ASSERT_EQ(mgr.GetCountOfFilesInList(main), 6u);
  mgr.LoadImages(main, "showcase");
  mgr.LoadImages(icons, "icons");
  struct Case {
    const char* name;
    const char* group;
    int w, h;
  } cases[] = {
      {"badge", "showcase", 96, 96},      {"sky", "showcase", 256, 128},    {"lantern", "showcase", 96, 128},
      {"stone", "showcase", 128, 96},     {"walker", "showcase", 256, 128}, {"photos/sea view", "showcase", 160, 100},
      {"coin", "icons", 32, 32},          {"key", "icons", 48, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aImage* img = mgr.GetImage(c.name, c.group);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getWidth(), c.w);
    EXPECT_EQ(img->getHeight(), c.h);
  }
  // The lantern's halo fades out to nothing; the stone has no alpha.
  aImage* lantern = mgr.GetImage("lantern", "showcase");
  // getColorAt gives 0xAARRGGBB, so the shift by 24 leaves the alpha byte.
  EXPECT_EQ(lantern->getColorAt(0, 0) >> 24, 0u);
  EXPECT_EQ(lantern->getColorAt(48, 70) >> 24, 0xFFu);
  EXPECT_EQ(mgr.GetImage("stone", "showcase")->getColorAt(5, 5) >> 24, 0xFFu);
  // Failed lookups are logged under the manager's name too, so these checks come after the
  // GetImage calls above and cover them as well as the loading.
  EXPECT_FALSE(logHas("aImageManager"));
  EXPECT_FALSE(logHas("load failed"));

  aAnim walk;
  // A 256 x 128 sheet cut into 64 x 64 cells gives 4 columns and 2 rows, which is exactly the 8
  // frames asked for.
  walk.create(mgr.GetImage("walker", "showcase"), nullptr, 64, 64, 8);
  EXPECT_EQ(walk.getFrameCount(), 8);
}

TEST_F(ImageTest, ShowcaseFontsCoverLatinAndCyrillic) {
  for (const char* name : {"sans18", "serif28", "sansbold22"}) {
    SCOPED_TRACE(name);
    aFont font(std::string("home:gameres/fonts/") + name + ".txt");
    EXPECT_GT(font.getFontHeight(), 10);
    EXPECT_GT(font.getImage()->getWidth(), 0);
    // Accented Latin, Cyrillic and the euro sign must have glyphs, while the Chinese character
    // below must be reported as absent.
    for (wchar_t c : std::wstring(L"Aa\u00e9\u00df\u0416\u044f\u20ac")) EXPECT_TRUE(font.isCharValid(c)) << int(c);
    EXPECT_FALSE(font.isCharValid(L'\u4e2d'));
    EXPECT_GT(font.getTextRect(L"Wyckholt").x, font.getTextRect(L"Wyck").x);
  }
  EXPECT_FALSE(logHas("aFont"));
  EXPECT_FALSE(logHas("aOptionsFile"));
}
