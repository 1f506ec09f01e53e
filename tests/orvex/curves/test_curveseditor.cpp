/*
 * Drives aCurvesEditor through a scripted mouse and checks its context menu, curve painting, knot
 * editing and drawing. A test writes the position and button states into aInputServer, calls
 * Update() for one frame, then reads the menu, the points or the returned event. EditorTest works
 * without a window and checks layout and state; EditorRender opens a graph server offscreen and
 * checks pixels read back from it. Because focus comes from hovering, a click on a knot is
 * preceded by a frame that only moves the mouse there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "orvex/curves/a_curveseditor.h"
#include "orvex/d3d/gl_test_window.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/input/a_inputserver.h"
#include "platform/double/test_display.h"
#include "platform/double/test_input.h"
#include "support/test_support.h"

namespace {

using E = aCurvesEditor;
using Items = std::vector<E::menuItems>;
// The editor acts on ks_up, the release of a button, for choosing rows, painting knots and opening
// the menu; ks_down over free space closes an open menu.
const aInputServer::KEY_STATE kNone = aInputServer::ks_none, kUp = aInputServer::ks_up,
                              kDown = aInputServer::ks_down;

// The editor over a scripted mouse; no window, so nothing is drawn and without a font
// every caption measures 7 pixels a character.
class EditorTest : public ::testing::Test {
 protected:
  EditorTest() {
    a_logOpen(tmp.file("orvex.log"));
    ed = std::make_unique<aCurvesEditor>();
  }
  ~EditorTest() override {
    // The editor goes before the log closes; left to the member destructors, it would be destroyed
    // only after a_logClose().
    ed.reset();
    a_logClose();
  }
  // Runs one editor frame. Buttons left out are set to kNone, so a click from the previous call
  // does not carry over.
  CURVEDITOREVENTS frame(int x, int y, aInputServer::KEY_STATE left = kNone, aInputServer::KEY_STATE right = kNone) {
    is.mouse_x = x;
    is.mouse_y = y;
    is.mouStateBuffer[0] = left;
    is.mouStateBuffer[1] = right;
    is.mouStateBuffer[2] = kNone;
    return ed->Update();
  }
  // Hovers the mouse over a knot (focusing it), then right-clicks there.
  void menuAt(int x, int y) {
    frame(x, y);
    frame(x, y, kNone, kUp);
  }
  // Releases the left button over the row of the item.
  CURVEDITOREVENTS choose(E::menuItems item) {
    const E::tContextMenu& m = ed->GetContextMenu();
    auto it = std::find(m.itemName.begin(), m.itemName.end(), item);
    EXPECT_NE(it, m.itemName.end()) << item;
    size_t row = size_t(it - m.itemName.begin());
    // Ten pixels in and eight down lands in the middle of a 16-pixel row.
    int x = int(m.x) + 10, y = int(m.itemY[row]) + 8;
    frame(x, y);
    // The hover frame must already have marked the row before the release picks it.
    EXPECT_EQ(ed->GetContextMenu().itemNum, row);
    return frame(x, y, kUp);
  }
  // Lists the items that carry a check mark, in row order.
  Items flagged() const {
    Items out;
    const E::tContextMenu& m = ed->GetContextMenu();
    for (size_t i = 0; i < m.itemName.size(); ++i)
      if (m.itemFlag[i]) out.push_back(m.itemName[i]);
    return out;
  }

  // Members are built in this order: input has to exist before scopedInput binds it, and ed stays
  // empty until the constructor body has opened the log.
  testsupport::TempDir tmp;
  platform::TestInput input;
  platform::ScopedInput scopedInput{input};
  aApplication app;
  aInputServer is;
  std::unique_ptr<aCurvesEditor> ed;
};

const Items kCurveMenu = {E::miClosed,       E::miSplitter, E::miShowPath,    E::miSplitter, E::miShowAllKnots,
                          E::miNotShowKnots, E::miShowSpecKnots, E::miSplitter, E::miClear,  E::miSplitter,
                          E::miLoad,         E::miSave,     E::miSplitter,    E::miExit};

TEST_F(EditorTest, MenuRowsFollowWhatIsUnderTheMouse) {
  struct Case {
    const char* name;
    CURVTYPE type;
    bool closed;
    // The locked-knot case clicks at (101, 99), one pixel off the knot at (100, 100), so focusing
    // has to allow some distance.
    int focusX, focusY;  // where the right-click happens
    Items rows, marks;
    // Width is the longest caption at 7 pixels a character plus 22. Height is 16 per row and 8 per
    // splitter plus 6 for the borders: the full curve menu has 9 rows and 5 splitters, 144 + 40 +
    // 6 = 190.
    float width, hight;
  } cases[] = {
      {"empty curve", CURV_TYPE_NORMAL, false, 500, 300,
       {E::miAddCurve, E::miAddBezier, E::miSplitter, E::miLoad, E::miSplitter, E::miExit}, {}, 23 * 7 + 22, 86},
      {"curve", CURV_TYPE_NORMAL, true, 500, 300, kCurveMenu, {E::miClosed, E::miShowPath, E::miShowAllKnots},
       26 * 7 + 22, 190},
      {"locked knot", CURV_TYPE_NORMAL, false, 101, 99, {E::miLockKnot, E::miSplitter, E::miDelKnot},
       {E::miLockKnot}, 13 * 7 + 22, 46},
      {"bezier knot", CURV_TYPE_BEZIERS, false, 200, 100,
       {E::miSmoothKnot, E::miDirectKnot, E::miAngularKnot, E::miSplitter, E::miLockKnot, E::miSplitter, E::miDelKnot},
       {E::miAngularKnot}, 13 * 7 + 22, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ed->SetType(c.type);
    ed->Clear();
    // Only the case named "empty curve" starts with an e; it gets no knots and so is offered the
    // menu for creating a curve.
    if (c.name[0] != 'e') {
      ed->AddKnot(100, 100);
      ed->AddKnot(200, 100);
    }
    // Set after Clear(), which resets the closed flag.
    ed->SetClosed(c.closed);
    if (c.type == CURV_TYPE_NORMAL && ed->GetPointCount()) ed->GetParameters(0)->locked = true;
    // In a Bezier curve two control points lie between neighbouring knots, so the second knot has
    // index 3.
    if (c.type == CURV_TYPE_BEZIERS) ed->GetParameters(3)->type = KnotAngular;
    menuAt(c.focusX, c.focusY);
    ASSERT_TRUE(ed->IsContextMenuOpen());
    const E::tContextMenu& m = ed->GetContextMenu();
    EXPECT_EQ(m.itemName, c.rows);
    EXPECT_EQ(flagged(), c.marks);
    EXPECT_EQ(m.width, c.width);
    EXPECT_EQ(m.hight, c.hight);
    EXPECT_EQ(m.x, float(c.focusX));
    // The first row starts below a 3-pixel border. With the menu at y 300 the rows begin at 303,
    // 319 and 327, the middle one being a splitter.
    float top = float(c.focusY) + 3;
    for (size_t i = 0; i < m.itemName.size(); ++i) {
      EXPECT_EQ(m.itemY[i], top) << i;
      top += m.itemName[i] == E::miSplitter ? 8 : 16;
    }
    // A left click outside the menu closes it without a command.
    EXPECT_EQ(frame(10, 10, kDown), CEE_PROCESS);
    EXPECT_FALSE(ed->IsContextMenuOpen());
    frame(10, 10, kUp);
  }
  // A control point opens no menu.
  frame(150, 100);
  // The curve left by the last case has control points 1 and 2 both at (150, 100); the first of
  // them takes the focus.
  EXPECT_EQ(ed->GetFocusKnot(), 1);
  frame(150, 100, kNone, kUp);
  EXPECT_FALSE(ed->IsContextMenuOpen());
  // The arrow cursor is set on a right-click.
  EXPECT_FALSE(input.themeCursors.empty());
  EXPECT_EQ(input.themeCursors.back(), 0);
}

TEST_F(EditorTest, MenuOpensAwayFromTheScreenEdges) {
  // The empty curve's menu is 183 x 86; the screen without a graph server is 1024 x 768.
  struct Case {
    // A menu that does not fit opens on the other side of the mouse instead of being pushed back
    // to the edge: at x 900, 900 + 183 passes 1024, so it opens at 900 - 183 = 717. At (841, 682)
    // it ends exactly at 1024 and 768 and still fits.
    int x, y;
    float menuX, menuY;
  } cases[] = {
      {100, 100, 100, 100}, {900, 100, 717, 100}, {100, 700, 100, 614},
      {1000, 760, 817, 674}, {841, 682, 841, 682},
      // Well inside a 1024 x 768 screen, though past 800 x 600.
      {700, 550, 700, 550},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    menuAt(c.x, c.y);
    const E::tContextMenu& m = ed->GetContextMenu();
    EXPECT_EQ(m.x, c.menuX);
    EXPECT_EQ(m.y, c.menuY);
    EXPECT_EQ(m.itemY.front(), c.menuY + 3);
    ed->HideContextMenu();
  }
}

TEST_F(EditorTest, CommandsOnTheCurve) {
  struct Case {
    E::menuItems item;
    CURVEDITOREVENTS result;
    // The knot display choices keep the menu open so that the new mark can be seen; the other
    // commands here close it.
    bool stillOpen;
  } cases[] = {
      {E::miClosed, CEE_PROCESS, false},        {E::miShowPath, CEE_PROCESS, false},
      {E::miNotShowKnots, CEE_PROCESS, true},   {E::miShowSpecKnots, CEE_PROCESS, true},
      {E::miSave, CEE_SAVE, false},             {E::miLoad, CEE_LOAD, false},
      {E::miExit, CEE_EXIT, false},             {E::miClear, CEE_PROCESS, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ed->Clear();
    ed->AddKnot(100, 100);
    ed->AddKnot(200, 100);
    // Gives miShowPath a known mode to leave, since it is checked by the change to
    // CURV_DRAW_LINES.
    ed->SetDrawMode(CURV_DRAW_POINTS);
    menuAt(500, 300);
    EXPECT_EQ(choose(c.item), c.result);
    EXPECT_EQ(ed->IsContextMenuOpen(), c.stillOpen);
    // The next frame reports nothing.
    EXPECT_EQ(frame(600, 600), CEE_PROCESS);
    switch (c.item) {
      case E::miClosed:
        EXPECT_TRUE(ed->GetClosed());
        break;
      case E::miShowPath:
        EXPECT_EQ(ed->GetDrawMode(), CURV_DRAW_LINES);
        break;
      case E::miNotShowKnots:
      case E::miShowSpecKnots:
        // Rebuilt in place with the new mark.
        EXPECT_EQ(ed->GetKnotsMode(), c.item);
        EXPECT_EQ(flagged(), (Items{E::miShowPath, c.item}));
        EXPECT_EQ(ed->GetContextMenu().x, 500.0f);
        ed->HideContextMenu();
        break;
      case E::miClear:
        EXPECT_EQ(ed->GetPointCount(), 0u);
        break;
      default:
        // Save, load and exit are only reported to the caller; the editor leaves the curve
        // untouched.
        EXPECT_EQ(ed->GetPointCount(), 2u);
    }
  }
}

TEST_F(EditorTest, KnotCommandsAndPainting) {
  // A new Bezier curve painted with left clicks; the right click ends the painting
  // without opening the menu.
  menuAt(500, 300);
  choose(E::miAddBezier);
  EXPECT_TRUE(ed->IsCurvePainting());
  EXPECT_EQ(ed->GetType(), CURV_TYPE_BEZIERS);
  // While painting, each left release adds a knot at the mouse.
  frame(0, 0, kUp);
  frame(60, 30, kUp);
  frame(120, 0, kUp);
  frame(300, 300, kNone, kUp);
  EXPECT_FALSE(ed->IsCurvePainting());
  EXPECT_FALSE(ed->IsContextMenuOpen());
  // Three knots and two control points for each of the two segments.
  ASSERT_EQ(ed->GetPointCount(), 7u);
  // The middle knot's arms reach 20 to each side, a sixth of the 120 between its neighbours: 60 -
  // 20 = 40.
  EXPECT_EQ(ed->GetPoints()[2].X, 40);

  struct Step {
    int x, y;
    E::menuItems item;
  } steps[] = {{60, 30, E::miAngularKnot}, {60, 30, E::miLockKnot}, {60, 30, E::miDirectKnot}};
  // The knot types exclude one another, so Direct replaces Angular, while the lock is a separate
  // flag and survives the change of type.
  for (const Step& s : steps) {
    menuAt(s.x, s.y);
    EXPECT_EQ(ed->GetFocusKnot(), 3);
    choose(s.item);
    EXPECT_FALSE(ed->IsContextMenuOpen());
  }
  EXPECT_EQ(ed->GetParameters(3)->type, KnotDirect);
  EXPECT_TRUE(ed->GetParameters(3)->locked);
  menuAt(60, 30);
  EXPECT_EQ(flagged(), (Items{E::miDirectKnot, E::miLockKnot}));
  choose(E::miDelKnot);
  // Deleting a middle knot takes its two control points with it, 7 - 3 = 4, and the remaining
  // points form one segment.
  EXPECT_EQ(ed->GetPointCount(), 4u);
  // The focus is dropped because index 3 now belongs to a different knot.
  EXPECT_EQ(ed->GetFocusKnot(), -1);
  // Deleting the last knot of the last segment leaves an empty curve, whose menu offers
  // new curves again.
  menuAt(120, 0);
  choose(E::miDelKnot);
  EXPECT_EQ(ed->GetPointCount(), 0u);
  menuAt(500, 300);
  EXPECT_EQ(ed->GetContextMenu().itemName.front(), E::miAddCurve);
  // Rendering without a window draws nothing and does not fail.
  ed->Render();
}

// The editor drawn on a real device.
class EditorRender : public ::testing::Test {
 protected:
  EditorRender() : display(1280, 1024), scopedDisplay(display), scopedInput(input) {
    gltest::useOffscreenVideo();
    // The desktop size is static and outlives the fixture, so the destructor puts it back to zero
    // for later tests.
    aApplication::desktopRect = {0, 0, 1280, 1024};
    a_logOpen(tmp.file("orvex.log"));
    app = std::make_unique<aApplication>();
    is = std::make_unique<aInputServer>();
    gs = std::make_unique<aGraphServer>(1024, 768, false, true, nullptr, 102, false, false);
    ed = std::make_unique<aCurvesEditor>();
  }
  ~EditorRender() override {
    // Torn down in reverse order of creation, so the editor goes while the graph and input servers
    // it works with still exist, and the log closes after them all.
    ed.reset();
    gs.reset();
    is.reset();
    app.reset();
    a_logClose();
    aApplication::desktopRect = {0, 0, 0, 0};
  }
  void frame(int x, int y, aInputServer::KEY_STATE left = kNone, aInputServer::KEY_STATE right = kNone) {
    is->mouse_x = x;
    is->mouse_y = y;
    is->mouStateBuffer[0] = left;
    is->mouStateBuffer[1] = right;
    ed->Update();
  }
  // Draws one frame on black and copies it into px before the scene ends. On this background a
  // pixel of 0 means that nothing was drawn there.
  void render() {
    gs->setBgColor(0xFF000000u);
    ASSERT_TRUE(gs->beginScene());
    ed->Render();
    int w = 0, h = 0;
    ASSERT_TRUE(gs->getDevice()->ReadBackBuffer(px, w, h));
    width = w;
    gs->endScene();
  }
  // Reads the last rendered picture, row by row from the top, with the alpha byte masked off;
  // render() must have run first.
  uint32_t at(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFFu; }

  testsupport::TempDir tmp;
  platform::TestDisplay display;
  platform::ScopedDisplay scopedDisplay;
  platform::TestInput input;
  platform::ScopedInput scopedInput;
  std::unique_ptr<aApplication> app;
  std::unique_ptr<aInputServer> is;
  std::unique_ptr<aGraphServer> gs;
  std::unique_ptr<aCurvesEditor> ed;
  std::vector<uint32_t> px;
  int width = 0;
};

TEST_F(EditorRender, CurveKnotsAndMenuOnScreen) {
  ed->AddKnot(100, 100);
  ed->AddKnot(200, 100);
  ed->SetDrawMode(CURV_DRAW_LINES);
  frame(700, 500, kNone, kUp);
  const E::tContextMenu& m = ed->GetContextMenu();
  ASSERT_TRUE(ed->IsContextMenuOpen());
  // Inside the 1024 x 768 screen the menu opens where it was asked for.
  EXPECT_EQ(m.x, 700.0f);
  EXPECT_EQ(m.y, 500.0f);
  // Highlight the "Показать путь" row.
  frame(720, int(m.itemY[2]) + 8);
  // Row 2 is miShowPath, after miClosed and a splitter.
  ASSERT_EQ(m.itemNum, 2);
  render();
  EXPECT_EQ(at(150, 100), 0xFFFFFFu);  // the path
  // A knot's square reaches 3 pixels up and left of its point; the next probe tests 2 pixels down
  // and right.
  EXPECT_EQ(at(97, 97), 0xFFFFFFu);    // the knots' squares
  EXPECT_EQ(at(202, 102), 0xFFFFFFu);
  EXPECT_EQ(at(150, 110), 0u);
  // Stepping in from the corner, pixels 0 and 1 are the two frames and pixel 2 is already the
  // face, which fills out the 3-pixel border above the first row.
  int x = int(m.x), y = int(m.y);
  EXPECT_EQ(at(x, y), 0x404040u);                         // frame
  EXPECT_EQ(at(x + 1, y + 1), 0x808080u);                 // inner frame
  EXPECT_EQ(at(x + 50, y + 2), 0xD4D0C8u);                // face
  EXPECT_EQ(at(x + 50, int(m.itemY[2]) + 8), 0x808080u);  // highlight
  EXPECT_EQ(at(x + 8, int(m.itemY[4]) + 8), 0x404040u);   // the mark of "show all knots"
  EXPECT_EQ(at(x + 50, int(m.itemY[1]) + 4), 0x808080u);  // etched separator
  EXPECT_EQ(at(x + 50, int(m.itemY[1]) + 5), 0xFFFFFFu);
}

TEST_F(EditorRender, KnotDisplayModes) {
  // Points 0 (100,300) 1 (160,330) 2 (170,360) 3 (220,360) 4 (270,360) 5 (335,330) 6 (400,300).
  ed->SetType(CURV_TYPE_BEZIERS);
  ed->AddKnot(100, 300);
  ed->AddKnot(220, 360);
  ed->AddKnot(400, 300);
  // With the last point selected, control points 2 and 1 are 4 and 5 indices away, one on each
  // side of the limit that miShowSpecKnots applies.
  ed->SetSelectedKnot(6);
  struct Case {
    E::menuItems mode;
    bool knot, nearControl, farControl;
  } cases[] = {
      {E::miShowAllKnots, true, true, true},
      {E::miShowSpecKnots, true, true, false},
      {E::miNotShowKnots, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    frame(600, 100, kNone, kUp);
    const E::tContextMenu& m = ed->GetContextMenu();
    size_t row = size_t(std::find(m.itemName.begin(), m.itemName.end(), c.mode) - m.itemName.begin());
    ASSERT_LT(row, m.itemName.size());
    // Position and release arrive in the same frame here, so the row is picked from the current
    // mouse position without a hover frame first.
    frame(int(m.x) + 10, int(m.itemY[row]) + 8, kUp);
    ASSERT_EQ(ed->GetKnotsMode(), c.mode);
    // Choosing a display mode leaves the menu open, so it is hidden to keep it out of the picture
    // and to let the next round open a new one.
    ed->HideContextMenu();
    render();
    // Each probe lies 3 pixels up and left of its point, on the corner of the square, as with
    // (170, 360) and (167, 357).
    EXPECT_EQ(at(97, 297), c.knot ? 0xFFFFFFu : 0u);          // knot 0's square
    EXPECT_EQ(at(167, 357), c.nearControl ? 0xFFFFFFu : 0u);  // control point 2, 4 from the selection
    EXPECT_EQ(at(157, 327), c.farControl ? 0xFFFFFFu : 0u);   // control point 1, 5 from it
    // Control point 4's arm runs back to knot 3.
    EXPECT_EQ(at(245, 360), c.nearControl ? 0x1010FFu : 0u);
  }
}

}  // namespace
