/*
 * Loads small GUI scripts into a server and checks the widget tree, the registries, the log lines
 * and the initialization order that result. The load helper of ServerTest writes the text to a
 * file, runs it through LoadScript and keeps the log in lines; the tests then look widgets up from
 * the root. Recorder and Grabber are widget classes that scripts can name, and they add their
 * names to g_initialized when the server's Initialize reaches them. Loading does not initialize
 * widgets, so tests of that order call Initialize after load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/gui/a_guimousecursor.h"
#include "orvex/gui/a_guiregion.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guistyle.h"
#include "orvex/gui/a_guiwidgetfactory.h"
#include "test_support.h"

namespace {

// Shared by all recorders in the program; the ServerTest constructor empties it, so each of its
// tests starts with no names.
std::vector<std::string> g_initialized;

// Notes its Initialize calls.
class Recorder : public GUI::Widget {
 public:
  explicit Recorder(const std::string& name) : Widget(name) {}
  static Widget* Create(const std::string& name) { return new Recorder(name); }
  void Initialize() override {
    // The base class runs first, and the name is noted after it. Grabber calls this version before
    // it moves its part, so an owner is listed before a part that is reached through it.
    Widget::Initialize();
    g_initialized.push_back(GetName());
  }
};
GUI_REGISTER_WIDGET_CLASS("recorder", Recorder);

// Takes its part, declared beside it in the script, under itself, as a static text does with
// its scroll bar.
class Grabber : public Recorder {
 public:
  using Recorder::Recorder;
  // Hides the inherited Create, which would build a plain Recorder that moves nothing.
  static Widget* Create(const std::string& name) { return new Grabber(name); }
  void Initialize() override {
    Recorder::Initialize();
    // The part is found by name among the parent's children: "text" looks for "text_auto_vscroll".
    // Adding it here takes it away from the parent while the server is still walking the tree.
    // Without such a part nothing moves.
    if (Widget* part = GetParent()->GetChild(GetName() + "_auto_vscroll", false)) AddChildWidget(part);
  }
};
// The constant exists for its initializer, which registers the class before the tests run.
const bool kGrabberRegistered = GUI::WidgetFactory::Instance().RegisterWidgetClass("grabber", &Grabber::Create);

// Members are built in the order they are declared and destroyed in reverse, so the log is
// capturing before the server exists and until after it is gone.
class ServerTest : public ::testing::Test {
 protected:
  // The server gets neither an image manager nor a sound manager, so lookups of images and sounds
  // must cope with their absence.
  ServerTest() : server(nullptr, nullptr) { g_initialized.clear(); }
  std::string script(const std::string& text, const std::string& name = "main.agui") {
    testsupport::writeFile(dir.file(name), text);
    return dir.file(name);
  }
  void load(const std::string& text) {
    // Each load replaces main.agui and lines, so lines holds the log of the latest load only.
    server.LoadScript(script(text));
    lines = log.take();
  }
  GUI::Widget* root() { return server.GetRoot(); }
  bool logged(const std::string& line) const { return guitest::contains(lines, line); }

  testsupport::TempDir dir;
  TestLog log;
  GUI::Server server;
  std::vector<std::string> lines;
};

// An empty script still logs its start and its finish, the two lines that later tests add to the
// count of messages they expect.
TEST_F(ServerTest, TheRootCoversTheScreenAndIsTheSingleton) {
  EXPECT_EQ(aSingleton<GUI::Server>::getSingletonPtr(), &server);
  EXPECT_EQ(root()->GetName(), "__root__");
  EXPECT_EQ(root()->GetAreaRect(), aRect(0, 0, 1024, 768));
  std::string path = script("");
  server.LoadScript(path);
  auto l = log.take();
  EXPECT_TRUE(guitest::contains(l, "GUI script '" + path + "' parsing started"));
  EXPECT_TRUE(guitest::contains(l, "GUI script '" + path + "' parsing finished"));
}

// The tree under a widget: names with "#tag" when the tag is set, children in braces.
std::string dump(const GUI::Widget* w) {
  std::string s;
  for (unsigned i = 0; i < w->GetChildCount(); ++i) {
    const GUI::Widget* c = w->GetChildByIndex(i);
    // A tag of 0 is not shown, so a widget whose tag was set to 0 looks like one without a tag.
    s += (s.empty() ? "" : " ") + c->GetName() + (c->GetTag() ? "#" + std::to_string(c->GetTag()) : "");
    if (c->GetChildCount()) s += "{" + dump(c) + "}";
  }
  return s;
}

// A name needs two characters: "x" is taken as the first template parameter instead, is refused,
// and its widget gets the automatic name auto0001. Parameters count from 1 after the name, so in
// "only <red> bad <>" the refused ones are 2 and 3. The number of an automatic name is used up
// even when the widget cannot be created.
TEST(GuiServerScript, WidgetHeaders) {
  // The two templates set different tags, so the tag in the tree shows which was applied last:
  // <red> <big> ends with 1, <big> <red> with 2, and a widget's own Tag 3 replaces either.
  const std::string templates = "template big\n{\n  Tag 1\n  AreaRect 0 0 200 100\n}\ntemplate red\n{\n  Tag 2\n}\n";
  struct Case {
    const char* what;
    std::string script;
    std::string tree;
    std::vector<std::string> logged;
  } cases[] = {
      {"a name", "widget ok\n{\n}\n", "ok", {}},
      {"a name of two characters", "widget ab\n{\n}\n", "ab", {}},
      {"no name, then a one-character name",
       templates + "widget <big>\n{\n}\nwidget x\n{\n}\n",
       "auto0000#1 auto0001",
       {"Server - invalid template parameter 1"}},
      {"templates in order, the section's lines last",
       templates + "widget ok <red> <big>\n{\n}\nwidget ko <big> <red>\n{\n}\nwidget own <red>\n{\n  Tag 3\n}\n",
       "ok#1 ko#2 own#3",
       {}},
      {"invalid template parameters", templates + "widget only <red> bad <>\n{\n}\n", "only#2",
       {"Server - invalid template parameter 2", "Server - invalid template parameter 3"}},
      {"an unknown template", "widget ok <nosuch>\n{\n}\n", "ok",
       {"Server::ApplyTemplate - template 'nosuch' not found"}},
      {"nesting", "widget outer\n{\n  widget inner\n  {\n    widget deepest\n    {\n    }\n  }\n  Tag 4\n}\n",
       "outer#4{inner{deepest}}", {}},
      {"an unknown class skips its subtree and still takes an auto name",
       "nosuchclass\n{\n  Tag 5\n  widget inner\n  {\n  }\n}\nwidget\n{\n}\n",
       "auto0001",
       {"WidgetFactory::NewWidget - cannot create widget 'auto0000' of unregistered class 'nosuchclass'"}},
      {"\"style\" inside a widget is a class name",
       "widget outer\n{\n  style inside\n  {\n    Tag 3\n  }\n  Tag 6\n}\n",
       "outer#6",
       {"WidgetFactory::NewWidget - cannot create widget 'inside' of unregistered class 'style'"}},
      {"a widget inside a style is skipped",
       "style frame\n{\n  EdgeGlobal none\n  FillType none\n  widget lost\n  {\n    Tag 1\n  }\n}\n",
       "",
       {"GUI::Server::GetImage - image \"\" not found!"}},
      {"class keys without case", "WIDGET up\n{\n}\nToolTip tip\n{\n}\n", "up tip", {}},
  };
  for (const Case& c : cases) {
    // Directory, log and server are new for each case, so automatic names start at auto0000 again
    // and no widget or message carries over.
    testsupport::TempDir dir;
    TestLog log;
    GUI::Server server(nullptr, nullptr);
    testsupport::writeFile(dir.file("s.agui"), c.script);
    server.LoadScript(dir.file("s.agui"));
    std::vector<std::string> lines = log.take();
    EXPECT_EQ(dump(server.GetRoot()), c.tree) << c.what;
    // Only the start and finish lines besides those expected.
    EXPECT_EQ(lines.size(), c.logged.size() + 2) << c.what;
    for (const std::string& l : c.logged) EXPECT_TRUE(guitest::contains(lines, l)) << c.what << ": " << l;
  }
}

TEST_F(ServerTest, TemplateValuesAndTheSectionsOwnLines) {
  load("template big\n{\n  AreaRect 0 0 200 100\n  Cursor big\n}\n"
       "recorder ok <big>\n{\n  Cursor mine\n}\n");
  GUI::Widget* ok = root()->GetChild("OK", false);
  ASSERT_NE(ok, nullptr);
  // The width comes from the template's AreaRect, while the widget's own Cursor line replaces the
  // template's. The lookup as "OK" finds "ok" because names ignore case.
  EXPECT_EQ(ok->GetWidth(), 200u);
  EXPECT_EQ(ok->GetCursorName(), "mine");
  EXPECT_NE(ok->GetPtrCast<Recorder>(), nullptr);
}

TEST_F(ServerTest, ValuesAreTheTokensJoinedBySingleBlanks) {
  load("widget ww\n{\n  Text two   words\n  Cursor \"a   b\"\n  Parent\n}\n");
  GUI::Widget* w = root()->GetChild("ww", false);
  // Blanks between tokens shrink to one, but a quoted token keeps its own, so "a   b" stays whole.
  EXPECT_EQ(w->GetText(), L"two words");
  EXPECT_EQ(w->GetCursorName(), "a   b");
  EXPECT_TRUE(lines.size() == 2u) << "a key alone sets the empty text silently";
}

TEST_F(ServerTest, RegistriesKeepTheFirstOfEachNameAndFindNamesWithoutCase) {
  testsupport::writeFile(dir.file("r.bmp"), std::string("BM") + std::string(60, '\0'));
  load("style frame\n{\n  FillType tile\n  EdgeGlobal stretch\n  TopLeft 1 2 3 4\n  nested\n  {\n    TopLeft 9 9 9 9\n  }\n}\n"
       "style FRAME\n{\n  TopLeft 5 5 5 5\n}\n"
       "style\n{\n}\n"
       "cursor arrow\n{\n  HotSpot 15.9 3\n}\n"
       "cursor Arrow\n{\n  HotSpot 1 1\n}\n"
       "cursor\n{\n}\n"
       "template t\n{\n  Tag 1\n}\n"
       "template T\n{\n  Tag 2\n}\n"
       "template\n{\n}\n"
       "regionlist\n{\n  hit " + dir.file("missing.bmp") + "\n  HIT " + dir.file("r.bmp") + "\n  lonely\n}\n"
       "fontlist\n{\n  lonely\n}\n"
       "widget ww <t>\n{\n}\n");
  GUI::Style* frame = server.GetStyle("Frame");
  ASSERT_NE(frame, nullptr);
  // Neither the 9 9 9 9 of the nested section nor the 5 5 5 5 of the second FRAME may reach the
  // first style.
  EXPECT_EQ(frame->GetFragmentRect(GUI::Style::TopLeftCorner), aRect(1, 2, 3, 4));
  EXPECT_TRUE(logged("Server - style 'FRAME' already exists"));
  EXPECT_TRUE(logged("Server - style name not specified in section header"));
  GUI::MouseCursor* arrow = server.GetMouseCursor("ARROW");
  ASSERT_NE(arrow, nullptr);
  // The hot spot is a whole number with the fraction cut off, not rounded: 15.9 gives 15.
  EXPECT_EQ(arrow->GetHotSpotX(), 15);
  EXPECT_EQ(arrow->GetHotSpotY(), 3);
  EXPECT_TRUE(logged("Server - mouse cursor 'Arrow' already exists"));
  EXPECT_TRUE(logged("Server - mouse cursor name not specified in section header"));
  EXPECT_TRUE(logged("Server - template 'T' already exists"));
  EXPECT_TRUE(logged("Server. Template name not specified section header"));
  // Tag 1 shows that <t> still means the first template, not the refused T.
  EXPECT_EQ(root()->GetChild("ww", false)->GetTag(), 1);
  // A region whose file fails is registered all the same, without a mask.
  GUI::Region* hit = server.GetRegion("hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetWidth(), 0u);
  EXPECT_TRUE(logged("Server - region with name 'HIT' already exists"));
  // A list entry with a name but no path leaves no message that mentions it.
  for (const std::string& l : lines) EXPECT_EQ(l.find("lonely"), std::string::npos) << l;

  // Drops earlier lines, because the comparison below expects exactly six messages in the order of
  // the calls.
  log.take();
  EXPECT_EQ(server.GetStyle("none"), nullptr);
  EXPECT_EQ(server.GetFont("none"), nullptr);
  EXPECT_EQ(server.GetRegion("none"), nullptr);
  EXPECT_EQ(server.GetMouseCursor("none"), nullptr);
  EXPECT_EQ(server.GetImage("none"), nullptr);
  EXPECT_EQ(server.NewSound("none"), nullptr);
  EXPECT_EQ(log.take(), (std::vector<std::string>{
                            "Server::GetStyle - style 'none' not found!",
                            "Server::GetFont - font 'none' not found!",
                            "Server::GetRegion - region 'none' not found!",
                            "Server::GetMouseCursor - mouse cursor 'none' not found!",
                            "GUI::Server::GetImage - image \"none\" not found!",
                            "Server::NewSound - sound 'none' not found!",
                        }));
}

// A name that is not registered does not stop the load: the widget is created all the same, its
// getter returns null and the log names what was not found.
TEST_F(ServerTest, WidgetsUseTheRegistriesAndTheNamesTheyLack) {
  load("widget ww\n{\n  Region nowhere\n  Font nofont\n  SoundClick noclick\n}\n");
  GUI::Widget* w = root()->GetChild("ww", false);
  EXPECT_EQ(w->GetRegion(), nullptr);
  EXPECT_EQ(w->GetFont(false), nullptr);
  EXPECT_EQ(w->GetClickSound(), nullptr);
  EXPECT_TRUE(logged("Server::GetRegion - region 'nowhere' not found!"));
  EXPECT_TRUE(logged("Server::GetFont - font 'nofont' not found!"));
  EXPECT_TRUE(logged("Server::NewSound - sound 'noclick' not found!"));
}

TEST_F(ServerTest, InitializeRunsParentsFirstAndChildrenLastToFirst) {
  load("recorder pa\n{\n  recorder a1\n  {\n  }\n  recorder a2\n  {\n    recorder a21\n    {\n    }\n  }\n}\n"
       "recorder pb\n{\n}\n");
  server.Initialize();
  // The walk puts children on a stack and takes the last one first. From pa and pb it takes pb,
  // then pa, which adds a1 and a2; then a2, which adds a21; then a21, and a1 at the end.
  EXPECT_EQ(g_initialized, (std::vector<std::string>{"pb", "pa", "a2", "a21", "a1"}));
}

TEST_F(ServerTest, APartMovedDuringInitializeIsInitializedOnce) {
  // Declared after its owner, the part is initialized first, then moved under the owner and
  // met again.
  load("grabber text\n{\n}\nrecorder text_auto_vscroll\n{\n}\nrecorder zz\n{\n}\n");
  server.Initialize();
  // zz and the part come off the stack before text. When text then takes the part as its child,
  // the walk meets it a second time and must not initialize it again.
  EXPECT_EQ(g_initialized, (std::vector<std::string>{"zz", "text_auto_vscroll", "text"}));
}

TEST_F(ServerTest, APartMovedBeforeItIsReachedIsInitializedOnce) {
  // Declared before its owner, the part is moved while it still waits on the walk's stack.
  load("recorder text_auto_vscroll\n{\n}\ngrabber text\n{\n}\n");
  server.Initialize();
  // text is last, so it runs first and moves the part, which is then both on the stack and a child
  // of text. It still appears once, after its new owner.
  EXPECT_EQ(g_initialized, (std::vector<std::string>{"text", "text_auto_vscroll"}));
  EXPECT_EQ(root()->GetChild("text_auto_vscroll", true)->GetParent()->GetName(), "text");
}

// A widget made by code needs the steps in this order: begin the fill, apply the template, end the
// fill, then Initialize. The values are checked after all four.
TEST_F(ServerTest, TemplatesApplyToWidgetsMadeByCode) {
  load("template caption\n{\n  Text Hello\n  Tag 7\n}\n");
  GUI::Widget w("free");
  w.BeginFillProperties();
  server.ApplyTemplate("caption", &w);
  w.EndFillProperties();
  w.Initialize();
  EXPECT_EQ(w.GetText(), L"Hello");
  EXPECT_EQ(w.GetTag(), 7);
  // A null widget is accepted and changes nothing; the unknown template in the next call is
  // logged.
  server.ApplyTemplate("Caption", nullptr);
  server.ApplyTemplate("missing", &w);
  EXPECT_TRUE(guitest::contains(log.take(), "Server::ApplyTemplate - template 'missing' not found"));
}

TEST_F(ServerTest, ASecondScriptStartsAgainAtTheRoot) {
  load("widget one\n{\n  widget unclosed\n  {\n  }\n}\n");
  load("widget two\n{\n}\n");
  // The second load adds to the tree and does not replace it: "one" stays, and "two" becomes its
  // sibling under the root, not its child.
  EXPECT_EQ(root()->GetChildCount(), 2u);
  EXPECT_EQ(root()->GetChild("two", false)->GetParent(), root());
}

// Sections nested that deep once overflowed the stack in drawing; the tree keeps the first
// levels, and what follows the deep part loads where it belongs.
TEST_F(ServerTest, NestingDeeperThanTheLimitIsRefusedOnce) {
  // n257 is the first widget past the limit for both 257 and 60000 levels, so the message is the
  // same. The 59744 widgets too deep in the longest script still give one line.
  const char* refused = "Server::ScriptSectionBegin - widget 'n257' nested deeper than 256 levels, skipped";
  // The limit itself, one level more, and a depth far beyond it. All three rounds use the same
  // server.
  for (int levels : {GUI::Server::MaxWidgetDepth, GUI::Server::MaxWidgetDepth + 1, 60000}) {
    SCOPED_TRACE(levels);
    std::string text;
    for (int i = 1; i <= levels; ++i) text += "widget n" + std::to_string(i) + "\n{\n";
    for (int i = 0; i < levels; ++i) text += "}\n";
    // Follows the closing braces of all levels, so it lands under the root only if skipped
    // sections are still matched with their ends.
    text += "widget after\n{\n}\n";
    load(text);
    int depth = 0;
    // Counts down the chain of first children; each level holds one widget, so the length is the
    // depth that was kept.
    for (const GUI::Widget* w = root()->GetChild("n1", false); w; w = w->GetChildByIndex(0)) ++depth;
    EXPECT_EQ(depth, GUI::Server::MaxWidgetDepth);
    EXPECT_NE(root()->GetChild("after", false), nullptr);
    const int refusals = int(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("nested deeper") != std::string::npos;
    }));
    EXPECT_EQ(refusals, levels > GUI::Server::MaxWidgetDepth ? 1 : 0);
    if (refusals) {
      EXPECT_TRUE(logged(refused));
    }
    server.Initialize();
    server.Update(0.1f);
    server.Render();
    // Clears the tree between rounds. The server must still be able to draw afterwards and to load
    // the next script.
    server.DestroyWidget(root());
    server.Render();
  }
}

TEST_F(ServerTest, DeletedWidgetsAreForgotten) {
  load("widget ww\n{\n}\n");
  // Deleting a widget directly must also take it out of its parent's list, or the root would keep
  // a dangling pointer.
  delete root()->GetChild("ww", false);
  EXPECT_EQ(root()->GetChildCount(), 0u);
  EXPECT_EQ(server.GetActiveWidget(), nullptr);
  EXPECT_EQ(server.GetInputWidget(), nullptr);
}

TEST_F(ServerTest, OneCursorIsActiveAtATime) {
  load("cursor arrow\n{\n}\ncursor hand\n{\n}\n");
  GUI::MouseCursor* arrow = server.GetMouseCursor("arrow");
  GUI::MouseCursor* hand = server.GetMouseCursor("hand");
  server.SetActiveCursor("arrow");
  EXPECT_TRUE(arrow->IsActive());
  server.SetActiveCursor("HAND");
  EXPECT_FALSE(arrow->IsActive());
  EXPECT_TRUE(hand->IsActive());
  server.SetActiveCursor("");
  server.SetActiveCursor("nosuch");
  // A name that is not found leaves the current cursor active.
  EXPECT_TRUE(hand->IsActive());
  EXPECT_TRUE(guitest::contains(log.take(), "Server::GetMouseCursor - mouse cursor 'nosuch' not found!"));
  // Initialize forgets the last cursor, so it lets it go.
  server.Initialize();
  EXPECT_FALSE(hand->IsActive());
  server.SetActiveCursor("hand");
  EXPECT_TRUE(hand->IsActive());
}

// Sounds whose files are missing: registered all the same, so no sound card is needed.
TEST(GuiServerSounds, WidgetsGetClonesAndReturnEachOne) {
  testsupport::TempDir dir;
  TestLog log;
  testsupport::writeFile(dir.file("SoundList.txt"), "click.wav 1\nmove.wav 1\n");
  testsupport::writeFile(dir.file("main.agui"), "widget ww\n{\n  SoundClick click\n  SoundMove move\n}\n");
  // Declared before the server, so the sound manager outlives the widgets that give their clones
  // back to it.
  aSoundManager sounds;
  sounds.LoadSounds(dir.file("SoundList.txt"), "");
  GUI::Server server(nullptr, &sounds);
  server.LoadScript(dir.file("main.agui"));
  GUI::Widget* w = server.GetRoot()->GetChild("ww", false);
  aSound* click = w->GetClickSound();
  aSound* move = w->GetMoveSound();
  ASSERT_NE(click, nullptr);
  ASSERT_NE(move, nullptr);
  EXPECT_NE(click, sounds.GetSound("click", "")) << "a clone, not the registered sound";

  // Fills the same names in again: each sound gets a new clone, and the widget must return the old
  // one or it would stay with the manager.
  w->BeginFillProperties();
  w->SetProperty("SoundClick", "click");
  w->SetProperty("SoundMove", "move");
  w->EndFillProperties();
  EXPECT_NE(w->GetClickSound(), click);
  // DeleteClone returns false for a pointer the manager no longer holds as a clone, which proves
  // that the widget has already returned it.
  EXPECT_FALSE(sounds.DeleteClone(click)) << "the first clone went back";
  EXPECT_FALSE(sounds.DeleteClone(move));
  // Kept before the delete, since the widget cannot be asked afterwards. The pointer is only
  // passed for lookup, not used as a sound.
  click = w->GetClickSound();
  delete w;
  EXPECT_FALSE(sounds.DeleteClone(click)) << "the destructor returns its clones";
}

}  // namespace
