/*
 * Checks the factory that turns a text key into a new GUI widget. The tests share one process-wide
 * registry, reached through WidgetFactory::Instance(), which static initialisers such as the one
 * for StaticProbe fill before main. Widgets that are created go into a unique_ptr, because the
 * caller owns what NewWidget returns. A key without a class gives null and a log line, and a key
 * already taken refuses a second class.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gui_test_support.h"
#include "orvex/gui/a_guiwidgetfactory.h"

namespace {

// A class of this program registered the way the game registers its own: from a static
// initialiser, before main and before any other use of the factory.
class StaticProbe : public GUI::Widget {
 public:
  explicit StaticProbe(const std::string& name) : Widget(name) {}
  static Widget* Create(const std::string& name) { return new StaticProbe(name); }
  const char* GetClassName() const override { return "StaticProbe"; }
};
GUI_REGISTER_WIDGET_CLASS("staticprobe", StaticProbe);

TEST(GuiWidgetFactory, BuiltInAndStaticallyRegisteredKeysCreateTheirClasses) {
  EXPECT_TRUE(_registered);
  struct Case {
    const char* key;
    const char* className;
  } cases[] = {
      {"widget", "Widget"},       {"Widget", "Widget"},       {"WIDGET", "Widget"},
      {"tooltip", "Tooltip"},     {"mainmenu", "MainMenu"},   {"PopupMenu", "PopupMenu"},
      {"menuitem", "MenuItem"},   {"StaticProbe", "StaticProbe"},
  };
  // Keys match without regard to case: three spellings of widget give one class, and StaticProbe
  // is found though it was registered as staticprobe.
  for (const Case& c : cases) {
    std::unique_ptr<GUI::Widget> w(GUI::WidgetFactory::Instance().NewWidget(c.key, "w"));
    ASSERT_NE(w, nullptr) << c.key;
    EXPECT_STREQ(w->GetClassName(), c.className);
    EXPECT_EQ(w->GetName(), "w");
  }
}

TEST(GuiWidgetFactory, EveryEngineClassHasItsKey) {
  for (const char* key : {"checkbox", "editbox", "imagebutton", "listbox", "mainmenu", "menuitem", "optionbutton",
                          "popupmenu", "radiobutton", "scrollbar", "shape", "slider", "spinner", "staticanim",
                          "staticimage", "statictext", "stylebutton", "tooltip", "widget"}) {
    std::unique_ptr<GUI::Widget> w(GUI::WidgetFactory::Instance().NewWidget(key, "part"));
    ASSERT_NE(w, nullptr) << key;
    EXPECT_EQ(w->GetName(), "part");
    // Keys are lower case and class names mixed, mainmenu against MainMenu, so the comparison
    // ignores case.
    EXPECT_STRCASEEQ(w->GetClassName(), key);
  }
}

TEST(GuiWidgetFactory, AWholeLinkedLibraryKeepsItsStaticRegistrations) {
  // Only the key string names ArchivedProbe here. A linker normally leaves out members of a static
  // library that nothing refers to, and their static initialisers with them, so the key exists
  // only when that library is linked whole.
  std::unique_ptr<GUI::Widget> w(GUI::WidgetFactory::Instance().NewWidget("ArchivedProbe", "w"));
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->GetClassName(), "ArchivedProbe");
}

TEST(GuiWidgetFactory, UnknownKeysGiveNullAndALogLine) {
  TestLog log;
  EXPECT_EQ(GUI::WidgetFactory::Instance().NewWidget("nosuch", "ok"), nullptr);
  EXPECT_EQ(GUI::WidgetFactory::Instance().NewWidget("menubase", "m"), nullptr) << "no key for the menu base";
  auto lines = log.take();
  EXPECT_TRUE(guitest::contains(lines, "WidgetFactory::NewWidget - cannot create widget 'ok' of unregistered class 'nosuch'"));
  EXPECT_TRUE(guitest::contains(lines, "WidgetFactory::NewWidget - cannot create widget 'm' of unregistered class 'menubase'"));
}

TEST(GuiWidgetFactory, ASecondRegistrationIsRefusedAndTheFirstStays) {
  EXPECT_FALSE(GUI::WidgetFactory::Instance().RegisterWidgetClass("WIDGET", &StaticProbe::Create));
  EXPECT_FALSE(GUI::WidgetFactory::Instance().RegisterWidgetClass("staticprobe", &GUI::Widget::Create));
  // WIDGET counts as the taken key widget. Had the refused call replaced the entry, this would
  // create a StaticProbe.
  std::unique_ptr<GUI::Widget> w(GUI::WidgetFactory::Instance().NewWidget("widget", "w"));
  EXPECT_STREQ(w->GetClassName(), "Widget");
}

TEST(GuiWidgetFactory, PlaceholderClassesAnswerForThemselvesAndTheirBases) {
  struct Case {
    const char* key;
    bool menuBase;
  } cases[] = {{"mainmenu", true}, {"popupmenu", true}, {"menuitem", false}, {"tooltip", false}, {"widget", false}};
  for (const Case& c : cases) {
    std::unique_ptr<GUI::Widget> w(GUI::WidgetFactory::Instance().NewWidget(c.key, "w"));
    EXPECT_EQ(w->IsClassA("MenuBase"), c.menuBase) << c.key;
    // IsClassA does not answer to Widget, not even for a plain widget; hence the exception for
    // that key in the next check.
    EXPECT_FALSE(w->IsClassA("Widget")) << c.key;
    EXPECT_EQ(w->IsClassA(w->GetClassName()), std::string(c.key) != "widget") << c.key;
  }
}

}  // namespace
