#include <gtest/gtest.h>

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

std::vector<std::string> g_initialized;

// Notes its Initialize calls.
class Recorder : public GUI::Widget {
 public:
  explicit Recorder(const std::string& name) : Widget(name) {}
  static Widget* Create(const std::string& name) { return new Recorder(name); }
  void Initialize() override {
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
  static Widget* Create(const std::string& name) { return new Grabber(name); }
  void Initialize() override {
    Recorder::Initialize();
    if (Widget* part = GetParent()->GetChild(GetName() + "_auto_vscroll", false)) AddChildWidget(part);
  }
};
const bool kGrabberRegistered = GUI::WidgetFactory::Instance().RegisterWidgetClass("grabber", &Grabber::Create);

class ServerTest : public ::testing::Test {
 protected:
  ServerTest() : server(nullptr, nullptr) { g_initialized.clear(); }
  std::string script(const std::string& text, const std::string& name = "main.agui") {
    testsupport::writeFile(dir.file(name), text);
    return dir.file(name);
  }
  void load(const std::string& text) {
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

TEST_F(ServerTest, WidgetHeadersNameTheirWidgetsAndApplyTemplates) {
  EXPECT_TRUE(kGrabberRegistered);
  load("template big\n{\n  AreaRect 0 0 200 100\n  Tag 1\n}\n"
       "template red\n{\n  Tag 2\n  Cursor red\n}\n"
       "widget <big>\n{\n}\n"
       "widget x\n{\n}\n"
       "recorder ok <big> <red>\n{\n  Cursor mine\n}\n"
       "widget only <red> bad <>\n{\n}\n"
       "widget <nosuch>\n{\n}\n");
  ASSERT_EQ(root()->GetChildCount(), 5u);
  EXPECT_EQ(root()->GetChildByIndex(0)->GetName(), "auto0000");
  EXPECT_EQ(root()->GetChildByIndex(0)->GetWidth(), 200u);
  EXPECT_EQ(root()->GetChildByIndex(1)->GetName(), "auto0001") << "a one-character name is no name";
  EXPECT_TRUE(logged("Server - invalid template parameter 1"));
  GUI::Widget* ok = root()->GetChild("OK", false);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->GetWidth(), 200u);
  EXPECT_EQ(ok->GetTag(), 2) << "the later template wins";
  EXPECT_EQ(ok->GetCursorName(), "mine") << "the section's own line wins";
  GUI::Widget* only = root()->GetChild("only", false);
  EXPECT_EQ(only->GetTag(), 2);
  EXPECT_TRUE(logged("Server - invalid template parameter 2"));
  EXPECT_TRUE(logged("Server - invalid template parameter 3"));
  EXPECT_EQ(root()->GetChildByIndex(4)->GetName(), "auto0002");
  EXPECT_TRUE(logged("Server::ApplyTemplate - template 'nosuch' not found"));
}

TEST_F(ServerTest, AnUnknownClassSkipsItsSubtreeAndStillCountsTheAutoName) {
  load("nosuchclass\n{\n  Tag 5\n  widget inner\n  {\n  }\n}\n"
       "widget outer\n{\n  style inside\n  {\n    Tag 3\n  }\n  widget kid\n  {\n    Tag 4\n  }\n  Tag 6\n}\n"
       "widget\n{\n}\n");
  EXPECT_TRUE(logged("WidgetFactory::NewWidget - cannot create widget 'auto0000' of unregistered class 'nosuchclass'"));
  EXPECT_EQ(root()->GetChild("inner", true), nullptr);
  EXPECT_TRUE(logged("WidgetFactory::NewWidget - cannot create widget 'inside' of unregistered class 'style'"));
  GUI::Widget* outer = root()->GetChild("outer", false);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->GetTag(), 6);
  ASSERT_EQ(outer->GetChildCount(), 1u);
  EXPECT_EQ(outer->GetChildByIndex(0)->GetTag(), 4);
  EXPECT_EQ(root()->GetChildByIndex(1)->GetName(), "auto0001");
  EXPECT_EQ(server.GetStyle("inside"), nullptr);
}

TEST_F(ServerTest, ValuesAreTheTokensJoinedBySingleBlanks) {
  load("widget ww\n{\n  Text two   words\n  Cursor \"a   b\"\n  Parent\n}\n");
  GUI::Widget* w = root()->GetChild("ww", false);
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
  EXPECT_EQ(frame->GetFragmentRect(GUI::Style::TopLeftCorner), aRect(1, 2, 3, 4));
  EXPECT_TRUE(logged("Server - style 'FRAME' already exists"));
  EXPECT_TRUE(logged("Server - style name not specified in section header"));
  GUI::MouseCursor* arrow = server.GetMouseCursor("ARROW");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->GetHotSpotX(), 15);
  EXPECT_EQ(arrow->GetHotSpotY(), 3);
  EXPECT_TRUE(logged("Server - mouse cursor 'Arrow' already exists"));
  EXPECT_TRUE(logged("Server - mouse cursor name not specified in section header"));
  EXPECT_TRUE(logged("Server - template 'T' already exists"));
  EXPECT_TRUE(logged("Server. Template name not specified section header"));
  EXPECT_EQ(root()->GetChild("ww", false)->GetTag(), 1);
  // A region whose file fails is registered all the same, without a mask.
  GUI::Region* hit = server.GetRegion("hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetWidth(), 0u);
  EXPECT_TRUE(logged("Server - region with name 'HIT' already exists"));
  for (const std::string& l : lines) EXPECT_EQ(l.find("lonely"), std::string::npos) << l;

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
  EXPECT_EQ(g_initialized, (std::vector<std::string>{"pb", "pa", "a2", "a21", "a1"}));
}

TEST_F(ServerTest, APartMovedDuringInitializeIsInitializedOnce) {
  // Declared after its owner, the part is initialized first, then moved under the owner and
  // met again.
  load("grabber text\n{\n}\nrecorder text_auto_vscroll\n{\n}\nrecorder zz\n{\n}\n");
  server.Initialize();
  EXPECT_EQ(g_initialized, (std::vector<std::string>{"zz", "text_auto_vscroll", "text"}));
}

TEST_F(ServerTest, APartMovedBeforeItIsReachedIsInitializedOnce) {
  // Declared before its owner, the part is moved while it still waits on the walk's stack.
  load("recorder text_auto_vscroll\n{\n}\ngrabber text\n{\n}\n");
  server.Initialize();
  EXPECT_EQ(g_initialized, (std::vector<std::string>{"text", "text_auto_vscroll"}));
  EXPECT_EQ(root()->GetChild("text_auto_vscroll", true)->GetParent()->GetName(), "text");
}

TEST_F(ServerTest, TemplatesApplyToWidgetsMadeByCode) {
  load("template caption\n{\n  Text Hello\n  Tag 7\n}\n");
  GUI::Widget w("free");
  w.BeginFillProperties();
  server.ApplyTemplate("caption", &w);
  w.EndFillProperties();
  w.Initialize();
  EXPECT_EQ(w.GetText(), L"Hello");
  EXPECT_EQ(w.GetTag(), 7);
  server.ApplyTemplate("Caption", nullptr);
  server.ApplyTemplate("missing", &w);
  EXPECT_TRUE(guitest::contains(log.take(), "Server::ApplyTemplate - template 'missing' not found"));
}

TEST_F(ServerTest, ASecondScriptStartsAgainAtTheRoot) {
  load("widget one\n{\n  widget unclosed\n  {\n  }\n}\n");
  load("widget two\n{\n}\n");
  EXPECT_EQ(root()->GetChildCount(), 2u);
  EXPECT_EQ(root()->GetChild("two", false)->GetParent(), root());
}

TEST_F(ServerTest, DeletedWidgetsAreForgotten) {
  load("widget ww\n{\n}\n");
  delete root()->GetChild("ww", false);
  EXPECT_EQ(root()->GetChildCount(), 0u);
  EXPECT_EQ(server.GetActiveWidget(), nullptr);
  EXPECT_EQ(server.GetInputWidget(), nullptr);
}

// Sounds whose files are missing: registered all the same, so no sound card is needed.
TEST(GuiServerSounds, WidgetsGetClonesAndReturnEachOne) {
  testsupport::TempDir dir;
  TestLog log;
  testsupport::writeFile(dir.file("SoundList.txt"), "click.wav 1\nmove.wav 1\n");
  testsupport::writeFile(dir.file("main.agui"), "widget ww\n{\n  SoundClick click\n  SoundMove move\n}\n");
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

  w->BeginFillProperties();
  w->SetProperty("SoundClick", "click");
  w->SetProperty("SoundMove", "move");
  w->EndFillProperties();
  EXPECT_NE(w->GetClickSound(), click);
  EXPECT_FALSE(sounds.DeleteClone(click)) << "the first clone went back";
  EXPECT_FALSE(sounds.DeleteClone(move));
  click = w->GetClickSound();
  delete w;
  EXPECT_FALSE(sounds.DeleteClone(click)) << "the destructor returns its clones";
}

}  // namespace
