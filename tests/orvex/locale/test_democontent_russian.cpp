// The Russian install beside the English one: every text of a room's item list is Russian
// and fits one line of the panel's list, measured with the advances of the list's face; the
// pictures with painted words are its own, the others links to the English ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "orvex/file/a_fileserver.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/locale/a_localeserver.h"
#include "test_log.h"

namespace {

// The text is built from the byte count, not up to a terminator, so pictures with zero bytes in
// them can be compared whole. The buffer belongs to the caller and is released with delete[],
// whatever the reader's name suggests.
std::string readAll(const std::string& file) {
  unsigned size = 0;
  unsigned char* bytes = file_readFullAndMalloc(file, &size);
  std::string text(reinterpret_cast<char*>(bytes), size);
  delete[] bytes;
  return text;
}

// What the list's buttons take from the interface script: the face (its file) and size of
// the "listitem" template and the width of the first item button.
struct ListLook {
  std::string fontFile;
  // Stays 1, the face's own scale, when the template gives no "FontSize".
  float fontSize = 1;
  float width = 0;
};

// Scans the script line by line, looking only at the first two words of each, and remembers in
// "block" which header it saw last.
ListLook listLook(const std::string& script) {
  std::istringstream lines(script);
  std::map<std::string, std::string> fonts;
  std::string fontName, block;
  ListLook look;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (first == "fontlist" || first == "template" || first == "crossbutton") {
      block = first == "fontlist" ? first : first + " " + second;
      continue;
    }
    if (first == "}") {
      // Only the font list ends at a brace. A template or button stays current until the next
      // header, so the closing brace of a block nested in it does not cut it short.
      if (block == "fontlist") block.clear();
      continue;
    }
    // A lone brace has no second word and is not taken for a font.
    if (block == "fontlist" && !second.empty()) fonts[first] = second;
    if (block == "template listitem" && first == "Font") fontName = second;
    if (block == "template listitem" && first == "FontSize") look.fontSize = std::stof(second);
    // The zero width marks "not found yet", so the first rectangle wins and later ones cannot
    // replace it.
    if (block == "crossbutton item_1" && first == "AreaRect" && look.width == 0) {
      int x, y, w;
      words.str(line.substr(line.find("AreaRect") + 8));
      // str() replaces the text but keeps the stream's state, so an end reached by the reads above
      // would make the next ones fail. From "AreaRect 10 20 200 30" the width is 200.
      words.clear();
      words >> x >> y >> w;
      look.width = float(w);
    }
  }
  // Looked up after the whole scan, so the font list may stand before or after the template. An
  // unknown name gives an empty file name, which the test checks for.
  look.fontFile = fonts[fontName];
  return look;
}

// A face's advances as its description holds them, summed the way the game's font measures.
class Advances {
 public:
  // Reads "CharSpacing" if there is one, then a glyph for each key of "Charlist". Without that
  // section the face stays empty.
  explicit Advances(const std::string& file) {
    aOptionsFile f(file);
    if (f.goSectionByName("General") && f.isKeyExistInCurrentSection("CharSpacing"))
      spacing_ = std::stof(f.getFromCurrentSection("CharSpacing"));
    if (!f.goSectionByName("Charlist") || !f.firstKeyInCurrentSection()) return;
    for (; !f.isEndOfKeysInCurrentSection(); f.nextKeyInCurrentSection()) {
      Glyph g;
      std::istringstream v(f.getCurrentKeyValueInCurrentSection());
      int x, y, h;
      // The position and height are read only to reach the numbers behind them: "5 7 12 18 1 2"
      // gives w 12, da 1, dc 2.
      v >> x >> y >> g.w >> h >> g.da >> g.dc;
      // Keys are character codes in hexadecimal: "410" is U+0410.
      glyphs_[std::stoul(f.getCurrentKeyNameInCurrentSection(), nullptr, 16)] = g;
    }
  }
  bool empty() const { return glyphs_.empty(); }
  // The first glyph leaves out its da, the last its dc and the spacing, so nothing is added at the
  // text's ends. Two glyphs of w 10, da 1, dc 2 with spacing 1 give 13 + 11 = 24, or 12 at scale
  // 0.5. A character the face lacks adds nothing.
  float width(const std::wstring& text, float scale) const {
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      auto g = glyphs_.find(unsigned(text[i]));
      if (g == glyphs_.end()) continue;
      w += g->second.w + (i > 0 ? g->second.da : 0) + (i + 1 < text.size() ? g->second.dc + spacing_ : 0);
    }
    return scale * w;
  }

 private:
  struct Glyph {
    float w = 0, da = 0, dc = 0;
  };
  std::map<unsigned, Glyph> glyphs_;
  float spacing_ = 0;
};

// Finds the Russian install next to the home directory and gives it the assign "ru", so a test can
// read the same relative path from "ru:" and from "data:".
class RussianInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.setAssign("data", "home:gameres/");
    std::string home = aFileServer::getHomeDir();
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    // The trailing slashes must be gone by now: "/games/demo/" has to become
    // "/games/demo-ru/gameres/", not a "-ru" directory inside the home.
    ruRoot_ = home + "-ru/gameres/";
    ASSERT_TRUE(std::filesystem::is_directory(ruRoot_)) << ruRoot_;
    files_.setAssign("ru", ruRoot_);
  }
  void TearDown() override { EXPECT_EQ(log_.take(), std::vector<std::string>{}); }

  // Declared first, so it exists before the file server and outlives it.
  TestLog log_;
  aFileServer files_;
  std::string ruRoot_;
};

TEST_F(RussianInstall, EveryItemOfEveryRoomHasARussianListTextOfOneLine) {
  const ListLook look = listLook(readAll("data:gui/main.agui"));
  ASSERT_FALSE(look.fontFile.empty());
  ASSERT_GT(look.width, 0);
  const Advances face(look.fontFile);
  ASSERT_FALSE(face.empty()) << look.fontFile;

  aLocaleServer texts;
  size_t rooms = 0;
  for (const auto& dir : std::filesystem::directory_iterator(ruRoot_ + "rooms")) {
    const std::string room = dir.path().filename().string();
    // A directory without an item list is not counted as a room.
    if (!std::filesystem::exists(dir.path() / "items.ini")) continue;
    ++rooms;
    // Both languages go into one server; the prefixes keep the two texts of a key apart, and the
    // room's name in them keeps rooms apart.
    texts.addLocaleFile("ru:loc/room_" + room + ".txt", "ru." + room + ".");
    texts.addLocaleFile("data:loc/room_" + room + ".txt", "en." + room + ".");
    aOptionsFile items("ru:rooms/" + room + "/items.ini");
    for (items.firstSection(); !items.isEndOfSections(); items.nextSection()) {
      const std::string item = items.getCurrentSectionName();
      // A bonus item waits in a wrapping balloon, not on the list.
      if (items.isKeyExistInCurrentSection("Bonus") && items.getIntFromCurrentSection("Bonus") != 0) continue;
      std::list<std::string> objects;
      items.getList(&objects, item, "Object");
      // One text for the item, or one for each count of its pieces left.
      std::vector<std::string> keys = {item};
      if (!texts.isStringExist("ru." + room + "." + item)) {
        keys.clear();
        // An item of three objects needs "_1", "_2" and "_3"; a gap in the row fails the test
        // below.
        for (size_t n = 1; n <= objects.size(); ++n) keys.push_back(item + "_" + std::to_string(n));
      }
      for (const std::string& key : keys) {
        const std::string where = room + "." + key;
        const std::wstring* ru = texts.isStringExist("ru." + where);
        ASSERT_NE(ru, nullptr) << where;
        const std::wstring* en = texts.isStringExist("en." + where);
        // A missing English text fails here as well, since there would be nothing to compare with.
        EXPECT_TRUE(en && *en != *ru) << where << " is the English text";
        // The width is measured at the template's font size, so it is in the same units as the
        // button's rectangle.
        EXPECT_LE(face.width(*ru, look.fontSize), look.width) << where << " takes two lines of the list";
      }
    }
  }
  // Without this the test would pass on a directory that holds no rooms.
  EXPECT_GT(rooms, 0u);
}

TEST_F(RussianInstall, PicturesWithPaintedWordsAreItsOwnAndTheOthersLinkToEnglish) {
  const struct {
    const char* picture;
    bool words;
  } cases[] = {
      {"images/map_back.jpg", true},
      {"images/map_icons.png", true},
      {"images/map_icons_night.png", true},
      {"images/pause.png", true},
      {"images/level_completed.png", true},
      {"images/preload/load_image.jpg", true},
      {"images/bonus_continue.png", true},
      {"images/bonus_continue_glow.png", true},
      {"images/bonus_round.png", true},
      {"images/bonus/chocolates/background.jpg", true},
      {"images/bonus/circular/background_open.jpg", true},
      {"images/bonus/trick_watch/background_open.jpg", true},
      // The map's rooms are cut from the plan where it has no words.
      {"images/map/study.png", false},
      {"images/map_marks.png", false},
      {"images/bonus/chocolates/candies.png", false},
      {"images/bonus/circular/01.png", false},
      {"images/bonus/safe/background.jpg", false},
      {"images/bonus/trick_watch/background.jpg", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    const std::filesystem::path own = ruRoot_ + c.picture;
    // exists() follows links, so a link whose target is gone fails here.
    ASSERT_TRUE(std::filesystem::exists(own));
    EXPECT_EQ(std::filesystem::is_symlink(own), !c.words);
    // The bytes are compared besides the link check: a picture with words may be a plain file and
    // still be a copy of the English one, and a link may lead to some other picture.
    const bool same = readAll(std::string("ru:") + c.picture) == readAll(std::string("data:") + c.picture);
    EXPECT_EQ(same, !c.words);
  }
}

}  // namespace
