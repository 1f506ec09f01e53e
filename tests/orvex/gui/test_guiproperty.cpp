/*
 * Checks how property text is read as integers, booleans, rectangles, colours, floats and vectors,
 * and how a property set finds its properties by name. The reading tests build a property from
 * text through withValue and compare what the typed getters return; text that cannot be read gives
 * zeros. The set works on pointers to properties the tests own, so a value written through the set
 * can be read back from the property itself.
 */
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "orvex/gui/a_guiproperty.h"
#include "orvex/gui/a_guipropertyset.h"

namespace {

GUI::Property withValue(const std::string& text) {
  GUI::Property p;
  p.Set(text);
  return p;
}

// The prefix picks the base: "010" is octal 8 and "0x10" is 16. Reading stops at the first
// character that does not fit, so "12abc" is 12. The boolean is true for a nonzero integer, which
// makes the word "true" read as false.
TEST(GuiProperty, IntegerAndBooleanReadings) {
  struct Case {
    const char* text;
    int value;
    bool flag;
  } cases[] = {
      {"010", 8, true},    {"0x10", 16, true}, {"0X1f", 31, true}, {"12abc", 12, true}, {"abc", 0, false},
      {"", 0, false},      {"  -7", -7, true}, {"1", 1, true},     {"-1", -1, true},    {"0", 0, false},
      {"true", 0, false},
  };
  for (const Case& c : cases) {
    GUI::Property p = withValue(c.text);
    EXPECT_EQ(p.GetInt(), c.value) << c.text;
    EXPECT_EQ(p.GetBool(), c.flag) << c.text;
  }
}

// A number that cannot be read ends the reading: "1 x 3 4" gives 1, 0, 0, 0, and the 3 and 4 are
// not used.
TEST(GuiProperty, RectangleReadings) {
  struct Case {
    const char* text;
    aRect rect;
  } cases[] = {
      {"10 20 30 40", aRect(10, 20, 30, 40)},
      {"10 20", aRect(10, 20, 0, 0)},
      {"-5 -6 65535 7", aRect(-5, -6, 65535, 7)},
      {"0x10 010 1 2", aRect(16, 8, 1, 2)},
      {"1 x 3 4", aRect(1, 0, 0, 0)},
      {"", aRect(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    // Filled with 99 so that a field GetRect leaves unwritten fails the comparison.
    aRect r(99, 99, 99, 99);
    withValue(c.text).GetRect(r);
    EXPECT_EQ(r, c.rect) << c.text;
  }
}

// Colours are hexadecimal with or without the prefix, so "80" is 128, not 80.
TEST(GuiProperty, ColourFloatAndVectorReadings) {
  EXPECT_EQ(withValue("0x80").GetColor(), 128u);
  EXPECT_EQ(withValue("80").GetColor(), 128u);
  EXPECT_EQ(withValue("FF00FF00").GetColor(), 0xFF00FF00u);
  EXPECT_EQ(withValue("zz").GetColor(), 0u);
  unsigned long four[4] = {9, 9, 9, 9};
  withValue("1 0x2 ff").GetColor4(four);
  EXPECT_EQ(four[0], 1u);
  EXPECT_EQ(four[1], 2u);
  EXPECT_EQ(four[2], 255u);
  EXPECT_EQ(four[3], 0u);
  EXPECT_FLOAT_EQ(withValue("2.5s").GetFloat(), 2.5f);
  EXPECT_FLOAT_EQ(withValue("x").GetFloat(), 0.0f);
  D3DXVECTOR2 v = withValue("3.5").GetVector();
  EXPECT_FLOAT_EQ(v.x, 3.5f);
  EXPECT_FLOAT_EQ(v.y, 0.0f);
  v = withValue("1 -2").GetVector();
  EXPECT_FLOAT_EQ(v.y, -2.0f);
}

TEST(GuiProperty, ModifiedFlagFollowsSetAndTheFill) {
  GUI::Property p;
  EXPECT_FALSE(p.IsModified());
  EXPECT_EQ(p.Get(), "");
  p.Set("a");
  EXPECT_TRUE(p.IsModified());
  GUI::PropertySet set;
  set.AddProperty("AreaRect", &p);
  set.BeginFillProperties();
  // Starting a fill clears the flag, so afterwards IsModified tells which properties this fill has
  // set.
  EXPECT_FALSE(p.IsModified());
  EXPECT_EQ(p.Get(), "a") << "the old text stays";
  set.SetProperty("arearect", "1 2 3 4");
  EXPECT_TRUE(p.IsModified());
  EXPECT_EQ(set.GetProperty("AREARECT"), "1 2 3 4");
}

TEST(GuiProperty, SetLogsUnknownNamesAndKeepsTheFirstRegistration) {
  TestLog log;
  GUI::Property first, second;
  GUI::PropertySet set;
  set.AddProperty("Text", &first);
  set.AddProperty("TEXT", &second);
  // A null property is not registered: the lookup below finds nothing under its name.
  set.AddProperty("Null", nullptr);
  set.SetProperty("text", "x");
  EXPECT_EQ(first.Get(), "x");
  EXPECT_EQ(second.Get(), "");
  set.SetProperty("Missing", "y");
  EXPECT_EQ(set.GetProperty("Missing"), "");
  EXPECT_EQ(set.GetProperty("Null"), "");
  auto lines = log.take();
  EXPECT_TRUE(guitest::contains(lines, "PropertySet::AddProperty - property 'TEXT' already exists"));
  EXPECT_TRUE(guitest::contains(lines, "PropertySet::Set - property 'Missing' not found"));
  EXPECT_TRUE(guitest::contains(lines, "PropertySet::Get - property 'Missing' not found"));
  EXPECT_TRUE(guitest::contains(lines, "PropertySet::Get - property 'Null' not found"));
}

}  // namespace
