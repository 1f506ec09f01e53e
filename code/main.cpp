// Until the game shell lands, a small application on the engine: music and ambience, images,
// fonts, particles, a grid, the movie, a curve and the GUI script's widget pages.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "demo_images.h"
#include "orvex/audio/a_ambientsoundsystem.h"
#include "orvex/audio/a_musicmanager.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/curves/a_curve.h"
#include "orvex/gfx/a_distortiongrid.h"
#include "orvex/gfx/a_gdi.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guioptionbutton.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guistyle.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/input/a_inputserver.h"
#include "orvex/kernel/a_application.h"
#include "orvex/kernel/a_time.h"
#include "orvex/locale/a_localeserver.h"
#include "orvex/particles/a_particlesmanager.h"
#include "orvex/video/a_theoravideo.h"

namespace {

// The rooms' left strip belongs to the panel; the scene takes the rest.
const short kPanelWidth = 179;
// F2 switches pages (the space bar types into the edit box).
const int kNextPageKey = 120;
const char* const kPages[] = {"widgets", "textscreen"};

class DemoApp : public aApplication {
 public:
  int32_t Run() override {
    bool fullScreen = desktopRect.right - desktopRect.left < 1024 || desktopRect.bottom - desktopRect.top < 768;
    try {
      graph = new aGraphServer(1024, 768, fullScreen, true, nullptr, 102, false, false);
    } catch (int32_t code) {
      DisplayErrorMsg(code);
      throw;
    }
    input = new aInputServer();
    fileServer.setAssign("data", "home:gameres/");
    for (auto [image, name] : {std::pair{&backdrop, "backdrop.jpg"}, {&checker, "checker.png"},
                               {&gradient, "gradient.png"}, {&glow, "glow.png"}, {&ball, "ball.png"}})
      image->load(std::string("data:images/demo/") + name, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
    clock.start();
    showcase = new DemoImages();
    startSound();
    images = new aImageManager();
    images->LoadImages("data:particles/ImageList.txt", "");
    particles = new aParticlesManager("data:particles/config.ini", "data:particles/", images);
    particles->Add("sparkles", D3DXVECTOR2(960, 120), 0, false, true);
    particles->Add("smoke", D3DXVECTOR2(700, 740), 0, false, true);
    grid = new aDistortionGrid(9, 6);
    grid->setImage(&checker, nullptr);
    waves = new aTheoraVideo();
    waves->Play("data:video/waves.mov", true);
    path = new aCurve();
    path->SetDrawMode(CURV_DRAW_LINES);
    path->AddKnot(240, 600);
    path->AddKnot(520, 420);
    path->AddKnot(760, 640);
    path->AddKnot(1000, 460);
    path->StartMove();
    marker = new aGDI();
    startGui();
    return aApplication::Run();
  }

  int32_t FrameMove() override {
    float now = clock.getTimePeriodInSec();
    float dt = now - t;
    t = now;
    if (music) music->Update(dt);
    if (ambience) ambience->Update(dt);
    waves->Update(dt);
    if (path->UpdateMove(150 * dt) == CURV_MOVE_FINISH) path->StartMove();
    // A burst where the mouse clicks.
    if (input->isMouseButtonDownNow(0))
      particles->Add("burst", D3DXVECTOR2(float(input->mouse_x), float(input->mouse_y)), 1, true, true);
    particles->Update(dt, 0, 1, -1);
    if (input->isKeyDownNow(kNextPageKey)) showPage((page + 1) % (int(std::size(kPages)) + 1));
    gui->Update(dt);
    // A flag waving in the wind.
    for (unsigned row = 0; row < grid->getRowsCount(); ++row)
      for (unsigned col = 0; col < grid->getColsCount(); ++col)
        grid->setDisplacement(col, row, 0, float(col) * 2.0f * std::sin(t * 3.0f - float(col) * 0.8f),
                              aDistortionGrid::REF_NODE);
    return 0;
  }

  int32_t Render() override {
    if (!graph || !graph->beginScene()) return 0;
    aRect saved = graph->getClipRegion();

    // The panel: a checker sliding under a clip to the strip.
    graph->setClipRegion(aRect(0, 0, kPanelWidth, 768));
    float slide = std::fmod(t * 20.0f, 64.0f);
    for (int y = -1; y < 3; ++y) checker.drawf(-slide, float(y * 256) + slide);
    graph->setClipRegion(saved);

    backdrop.drawf(kPanelWidth, 0);

    // Normal blending: the gradient fades over the scene, tinted by a slow pulse.
    unsigned tint = 0xFF000000u | unsigned(200 + 55 * std::sin(t)) << 16 | 0xFFFFu;
    gradient.drawf(260, 80 + 10.0f * std::sin(t * 0.7f), tint);

    // A ball turning about its centre, bouncing in a clip box.
    graph->setClipRegion(aRect(560, 300, 300, 300));
    D3DXVECTOR2 centre(32, 32);
    float bounce = std::fabs(std::sin(t * 2.0f)) * 200.0f;
    ball.drawf(600 + 40.0f * std::sin(t), 520 - bounce, 0xFFFFFFFFu, nullptr, t, &centre);
    graph->setClipRegion(saved);

    // Additive glows, scaled and pulsing.
    graph->setBlendMode(BLEND_ADD);
    for (int i = 0; i < 3; ++i) {
      float s = 1.4f + 0.4f * std::sin(t * 1.5f + float(i) * 2.1f);
      D3DXVECTOR2 scale(s, s);
      glow.drawf(300 + float(i) * 180 - 64 * s, 520 - 64 * s + 20 * std::sin(t + float(i)), 0xC0FFFFFFu, &scale);
    }
    graph->setBlendMode(BLEND_NORMAL);
    if (showcase) showcase->draw(t);
    grid->draw(820, 520, 0.6f);
    particles->Render(0, 1, -1);
    waves->Draw(kPanelWidth, float(768 - waves->GetHeight()));
    // A point travelling along a curve.
    path->Draw();
    float x = 0, y = 0, angle = 0;
    path->GetMoveCoord(x, y, angle);
    marker->SetColor(0xFFFFC040u);
    marker->Ellipse(x, y, 8, 8, true);
    gui->Render();
    graph->endScene();
    return 0;
  }

  int32_t FinalCleanup() override {
    delete gui;
    gui = nullptr;
    delete locale;
    locale = nullptr;
    delete waves;
    waves = nullptr;
    delete path;
    path = nullptr;
    delete marker;
    marker = nullptr;
    if (ambience) ambience->Stop();
    delete ambience;
    ambience = nullptr;
    delete music;
    music = nullptr;
    delete sounds;
    sounds = nullptr;
    delete particles;
    particles = nullptr;
    delete images;
    images = nullptr;
    delete grid;
    grid = nullptr;
    for (aImage* image : {&backdrop, &checker, &gradient, &glow, &ball}) image->clear();
    delete showcase;
    showcase = nullptr;
    delete input;
    input = nullptr;
    delete graph;
    graph = nullptr;
    return aApplication::FinalCleanup();
  }

 private:
  // The GUI script's widget tree, with the locale strings its texts use.
  void startGui() {
    images->LoadImages("data:gui/ImageList.txt", "");
    locale = new aLocaleServer();
    locale->addLocaleFile("data:loc/main.txt");
    locale->addLocaleFile("data:loc/gui_text.txt");
    gui = new GUI::Server(images, sounds);
    gui->LoadScript("data:gui/main.agui");
    // The widget pages, shown one at a time with F2.
    images->LoadImages("data:gui/widgets/ImageList.txt", "");
    gui->LoadScript("data:gui/widgets.agui");
    gui->LoadScript("data:gui/text.agui");
    if (GUI::Widget* q = gui->GetRoot()->GetChild("widgets_quality", true))
      if (auto* option = q->GetPtrCast<GUI::OptionButton>()) {
        option->AddOption(L"Low");
        option->AddOption(L"Medium");
        option->AddOption(L"High");
        option->SetOptionIndex(1);
      }
    if (GUI::Widget* panel = gui->GetRoot()->GetChild("mainpanel", false))
      panel->SubscribeEvent(GUI::Widget::EventEndRender, GUI::Subscriber(&DemoApp::DrawPanel, this));
    // Real pointer input reaches the widgets: the end-to-end test clicks the seal.
    if (GUI::Widget* seal = gui->GetRoot()->GetChild("seal", true))
      seal->SubscribeEvent(GUI::Widget::EventClick, GUI::Subscriber(&DemoApp::LogClick, this));
    gui->Initialize();
    gui->SetActiveCursor("default");
  }

  // Page 0 is the engine's showcase alone; page n shows the widget page kPages[n - 1].
  void showPage(int n) {
    page = n;
    for (int i = 0; i < int(std::size(kPages)); ++i)
      if (GUI::Widget* w = gui->GetRoot()->GetChild(kPages[i], false)) w->SetVisible(i + 1 == n);
  }

  bool DrawPanel(const GUI::EventArgs& a) {
    aRect r = static_cast<const GUI::WidgetEventArgs&>(a).widget->GetScreenRect();
    if (GUI::Style* style = gui->GetStyle("panel")) style->Render(&r, 0xFFFFFFFF);
    return true;
  }

  bool LogClick(const GUI::EventArgs& a) {
    a_log("Demo. Click on '%s'", static_cast<const GUI::WidgetEventArgs&>(a).widget->GetName().c_str());
    return true;
  }

  // The menu music fading in and an ambience of wind and birds.
  void startSound() {
    sounds = new aSoundManager();
    sounds->LoadSounds("data:sounds/SoundList.txt", "");
    sounds->LoadSounds("data:sounds/ambient/SoundList.txt", "");
    music = new aMusicManager(false);
    music->SetDirWithMusic("data:music/");
    music->SetFadeEffectSpeed(0.5f);
    music->LoadMusic("menu_theme.ogg", 1.0f);
    music->ChangeCurrentMusic("menu_theme.ogg", 1.0f, true, true);
    ambience = new aAmbientSoundSystem("data:sounds/ambient/title_screen.ini", sounds, "");
    ambience->Play();
  }

  aGraphServer* graph = nullptr;
  DemoImages* showcase = nullptr;
  aSoundManager* sounds = nullptr;
  aMusicManager* music = nullptr;
  aAmbientSoundSystem* ambience = nullptr;
  aImageManager* images = nullptr;
  aParticlesManager* particles = nullptr;
  aDistortionGrid* grid = nullptr;
  aTheoraVideo* waves = nullptr;
  aCurve* path = nullptr;
  aGDI* marker = nullptr;
  aLocaleServer* locale = nullptr;
  GUI::Server* gui = nullptr;
  int page = 0;
  aInputServer* input = nullptr;
  aImage backdrop, checker, gradient, glow, ball;
  aTime clock;
  float t = 0;
};

}  // namespace

int main(int, char** argv) {
  DemoApp app;
  static char empty[] = "";
  if (app.Create("Wyckholt", argv, empty, "Glimwick Games") != 0) return 1;
  try {
    app.Run();
  } catch (int32_t) {
    // Already shown to the player; the servers are gone, so no cleanup runs.
    return 1;
  }
  app.FinalCleanup();
  return 0;
}
