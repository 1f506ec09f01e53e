/*
 * Runs one editing step for each Update: reads the mouse, opens the menu if asked, then hands the
 * step to either the menu or the field. The field pass finds the knot under the mouse, and that
 * FocusKnot later decides which menu ShowContextMenu builds and which knot its commands change.
 * Curve commands are applied at once through aCurve, while load, save and exit only set
 * UpdateEvent for the owner. Render uses the same state and draws the menu last, over the curve.
 */
#include "orvex/curves/a_curveseditor.h"

#include <cstdlib>

#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/input/a_inputserver.h"

namespace {

// Row heights and padding of the menu; hit testing, layout and drawing share them and must agree.
const float kRow = 16, kSplitterRow = 8, kMenuPad = 3;
// The logical screen when no graph server says otherwise.
const float kDefaultScreenW = 1024, kDefaultScreenH = 768;

}  // namespace

// The table is indexed by the enum value, so its order must follow menuItems. A value out of
// range, negative ones included through the unsigned cast, gets the splitter's empty caption.
const std::wstring& aCurvesEditor::Caption(menuItems item) {
  static const std::wstring captions[] = {
      L"",
      L"Гладкий узел",
      L"Прямой узел",
      L"Угловой узел",
      L"Зафиксировать",
      L"Удалить узел",
      L"Добавить простую кривую",
      L"Добавить кривую Безье",
      L"Показать все узлы",
      L"Не показывать узлы",
      L"Показывать выделенные узлы",
      L"Показать путь",
      L"Замкнутая кривая",
      L"Очистить",
      L"Сохранить",
      L"Загрузить",
      L"Выйти",
  };
  return captions[unsigned(item) <= unsigned(miExit) ? item : miSplitter];
}

aCurvesEditor::aCurvesEditor(aFont* debugFont)
    : is(nullptr), gs(aGraphServer::GetInstance()), font(debugFont) {
  // Looked up once, here: an editor built before the input server exists keeps a null pointer and
  // takes no mouse input.
  if (aApplication* app = aApplication::GetInstance()) is = dynamic_cast<aInputServer*>(app->kernel_is);
  // The editor draws the knots itself, in its display mode.
  FlagShowKnots = false;
}

CURVEDITOREVENTS aCurvesEditor::Update() {
  // Reset each time, so a load, save or exit request is returned by one Update only.
  UpdateEvent = CEE_PROCESS;
  if (is) is->getMouseCursorPos(MouX, MouY);
  // During painting the right button ends the painting instead. The flag is still set at this
  // point in that call, so the same click does not also open the menu.
  if (is && is->isMouseButtonUpNow(1) && !FlagCurvePaint) ShowContextMenu(true);
  // One or the other, never both: the click that picks an add command is spent on the menu and
  // does not also place the first knot.
  if (FlagContextMenu)
    UpdateContextMenu();
  else
    UpdateField();
  return UpdateEvent;
}

void aCurvesEditor::Render() {
  if (KnotsMode != miNotShowKnots) DrawKnots();
  aCurve::Draw();
  if (FlagContextMenu) DrawContextMenu();
}

// With flagNew the menu moves to the mouse; without it the menu is rebuilt where it stands, as
// after a change of knot mode.
void aCurvesEditor::ShowContextMenu(bool flagNew) {
  if (flagNew) {
    ContextMenu.x = float(MouX);
    ContextMenu.y = float(MouY);
  }
  if (is) is->setSystemCursor(0);
  // The index is checked against the size because knots may have been removed since it was found.
  if (FocusKnot >= 0 && size_t(FocusKnot) < vPoints.size()) {
    // Control points have no menu of their own, so nothing opens.
    if (FocusKnotType == KnotControl) return;
    const tParameters& param = vPointsParam[size_t(FocusKnot)];
    if (Type == CURV_TYPE_BEZIERS) {
      CreateContextMenu({miSmoothKnot, miDirectKnot, miAngularKnot, miSplitter, miLockKnot, miSplitter, miDelKnot});
      static const menuItems byType[] = {miSmoothKnot, miDirectKnot, miAngularKnot};
      if (param.type >= KnotSmooth && param.type <= KnotAngular) SelectContextMenuItem(byType[param.type]);
    } else {
      CreateContextMenu({miLockKnot, miSplitter, miDelKnot});
    }
    // Marks are set after CreateContextMenu, which clears the flags.
    if (param.locked) SelectContextMenuItem(miLockKnot);
  } else if (!vPoints.empty()) {
    CreateContextMenu({miClosed, miSplitter, miShowPath, miSplitter, miShowAllKnots, miNotShowKnots, miShowSpecKnots,
                       miSplitter, miClear, miSplitter, miLoad, miSave, miSplitter, miExit});
    // KnotsMode is stored as a menu item, so it names the row to mark directly.
    SelectContextMenuItem(KnotsMode);
    if (Closed) SelectContextMenuItem(miClosed);
    if (DrawMode == CURV_DRAW_POINTS) SelectContextMenuItem(miShowPath);
  } else {
    CreateContextMenu({miAddCurve, miAddBezier, miSplitter, miLoad, miSplitter, miExit});
  }
  FlagContextMenu = true;
}

float aCurvesEditor::CaptionWidth(menuItems item) const {
  const std::wstring& caption = Caption(item);
  return font ? font->getTextRect(caption).x : 7.0f * float(caption.size());
}

// Lays the rows out downwards from the menu's corner. Lock, splitter, delete at y 100 get the tops
// 103, 119 and 127, and the height is 3 + 16 + 8 + 16 + 3 = 46. The width comes from the caption
// with the most characters, not from measuring each one.
void aCurvesEditor::CreateContextMenu(std::initializer_list<menuItems> items) {
  tContextMenu& m = ContextMenu;
  m.itemName.clear();
  m.itemFlag.clear();
  m.itemY.clear();
  m.itemNum = 255;
  float offset = kMenuPad;
  menuItems longest = miSplitter;
  for (menuItems item : items) {
    if (Caption(item).size() > Caption(longest).size()) longest = item;
    m.itemName.push_back(item);
    m.itemFlag.push_back(false);
    m.itemY.push_back(m.y + offset);
    offset += item == miSplitter ? kSplitterRow : kRow;
  }
  m.hight = offset + kMenuPad;
  // Captions start 16 in from the left edge, which leaves 6 on the right.
  m.width = CaptionWidth(longest) + 22;
  // The menu opens away from the screen's right and bottom edges.
  float screenW = gs ? float(gs->getScreenWidth()) : kDefaultScreenW;
  float screenH = gs ? float(gs->getScreenHeight()) : kDefaultScreenH;
  // A menu 150 wide opened at x 1000 on a 1024 screen moves to 850. Rows store no x, but their
  // tops are absolute, so a vertical flip has to shift them as well.
  if (m.x + m.width > screenW) m.x -= m.width;
  if (m.y + m.hight > screenH) {
    m.y -= m.hight;
    for (float& top : m.itemY) top -= m.hight;
  }
}

void aCurvesEditor::SelectContextMenuItem(menuItems item) {
  for (size_t i = ContextMenu.itemName.size(); i-- > 0;)
    if (ContextMenu.itemName[i] == item) {
      ContextMenu.itemFlag[i] = true;
      return;
    }
}

void aCurvesEditor::UpdateContextMenu() {
  tContextMenu& m = ContextMenu;
  m.itemNum = 255;
  float mx = float(MouX), my = float(MouY);
  // The top and bottom padding counts as outside, so a left press there closes the menu.
  bool inside = m.x < mx && mx < m.x + m.width && m.y + kMenuPad <= my && my <= m.y + m.hight - kMenuPad;
  if (inside)
    for (size_t i = 0; i < m.itemName.size(); ++i)
      if (m.itemName[i] != miSplitter && m.itemY[i] < my && my < m.itemY[i] + kRow) m.itemNum = uint8_t(i);
  if (!is) return;
  if (!inside && is->isMouseButtonDownNow(0)) {
    HideContextMenu();
    return;
  }
  // Commands run on button-up over a real row; over a splitter nothing happens and the menu stays
  // open.
  if (!is->isMouseButtonUpNow(0) || m.itemNum == 255) return;

  menuItems item = m.itemName[m.itemNum];
  // Points into the parameter vector, so it must not be used after DelKnot or Clear. It is null
  // when no knot has the focus.
  tParameters* focused = FocusKnot >= 0 ? GetParameters(unsigned(FocusKnot)) : nullptr;
  switch (item) {
    case miSmoothKnot:
    case miDirectKnot:
    case miAngularKnot:
      // Both enums list the three kinds in the same order: miAngularKnot 3 less miSmoothKnot 1
      // gives 2, KnotAngular.
      if (focused) focused->type = KNOTTYPE(item - miSmoothKnot);
      break;
    case miLockKnot:
      if (focused) focused->locked = !focused->locked;
      break;
    case miDelKnot:
      if (focused) DelKnot(unsigned(FocusKnot));
      // After the removal the old index would name a different knot or none.
      FocusKnot = -1;
      break;
    case miAddCurve:
    case miAddBezier:
      SetType(item == miAddCurve ? CURV_TYPE_NORMAL : CURV_TYPE_BEZIERS);
      FlagCurvePaint = true;
      break;
    case miShowAllKnots:
    case miNotShowKnots:
    case miShowSpecKnots:
      KnotsMode = item;
      // Rebuilt in place to show the new mark.
      ShowContextMenu(false);
      // Returns without reaching HideContextMenu, so several modes can be tried in a row.
      return;
    case miShowPath:
      SetDrawMode(DrawMode == CURV_DRAW_LINES ? CURV_DRAW_POINTS : CURV_DRAW_LINES);
      break;
    case miClosed:
      SetClosed(!Closed);
      break;
    case miClear:
      Clear();
      break;
    case miSave:
      UpdateEvent = CEE_SAVE;
      break;
    case miLoad:
      UpdateEvent = CEE_LOAD;
      break;
    case miExit:
      UpdateEvent = CEE_EXIT;
      break;
    case miSplitter:
      break;
  }
  HideContextMenu();
}

void aCurvesEditor::DrawContextMenu() {
  const tContextMenu& m = ContextMenu;
  aGDI& g = Primitive;
  g.SetColor(0xFFD4D0C8u);
  g.Rect(m.x, m.y, m.width, m.hight, true);
  g.SetColor(0xFF404040u);
  g.Rect(m.x, m.y, m.width, m.hight, false);
  g.SetColor(0xFF808080u);
  g.Rect(m.x + 1, m.y + 1, m.width - 2, m.hight - 2, false);
  // The highlight goes over the background but under the captions, which are printed afterwards.
  if (m.itemNum != 255) g.Rect(m.x + 3, m.itemY[m.itemNum], m.width - 6, kRow, true);
  if (font) font->setColor(0xFF000000u);
  for (size_t i = m.itemName.size(); i-- > 0;) {
    float top = m.itemY[i];
    if (m.itemName[i] == miSplitter) {
      // An etched line: dark with a light one under it.
      g.SetColor(0xFF808080u);
      g.Line(m.x + 4, top + 4, m.x + m.width - 4, top + 4);
      g.SetColor(0xFFFFFFFFu);
      g.Line(m.x + 4, top + 5, m.x + m.width - 4, top + 5);
    } else if (font) {
      font->print(m.x + 16, top + kRow / 2, Caption(m.itemName[i]), aFont::ALIGN_VCENTER);
    }
    // The mark sits in the 16 units left free before the caption.
    if (m.itemFlag[i]) {
      g.SetColor(0xFF404040u);
      g.Ellipse(m.x + 8, top + 8, 4, 4, true);
    }
  }
}

// Hides aCurve's version rather than overriding it, so aCurve::Draw would call the plain one; that
// is why the constructor turns FlagShowKnots off.
void aCurvesEditor::DrawKnots() {
  aGDI& g = Primitive;
  for (size_t i = vPoints.size(); i-- > 0;) {
    const Gdiplus::Point& p = vPoints[i];
    if (Type == CURV_TYPE_BEZIERS && vPointsParam[i].type == KnotControl) {
      // Leaves out control points five or more places from the selected one: with 6 selected,
      // those from 2 to 10 are drawn. The signed 64-bit difference keeps lower indices from
      // wrapping.
      if (KnotsMode == miShowSpecKnots && (SelectedKnot < 0 || std::abs(int64_t(i) - SelectedKnot) >= 5)) continue;
      // The arm runs to the knot this control point belongs to.
      bool nextIsKnot = i + 1 < vPoints.size() && vPointsParam[i + 1].type != KnotControl;
      // Control point 2 is followed by knot 3 and joins to it; control point 1 is followed by
      // another control point and joins back to knot 0. Index 0 is a knot, so i - 1 exists.
      const Gdiplus::Point& knot = nextIsKnot ? vPoints[i + 1] : vPoints[i - 1];
      g.SetColor(0xFF1010FFu);
      g.Line(float(p.X), float(p.Y), float(knot.X), float(knot.Y));
    }
    g.SetColor(0xFFFFFFFFu);
    g.Rect(float(p.X - 3), float(p.Y - 3), 6, 6, false);
  }
  // Drawn after the outlines, so the filled square of the focused knot covers them.
  if (FocusKnot >= 0 && size_t(FocusKnot) < vPoints.size()) {
    const Gdiplus::Point& p = vPoints[size_t(FocusKnot)];
    g.SetColor(0xFFFFFFFFu);
    g.Rect(float(p.X - 3), float(p.Y - 3), 6, 6, true);
  }
}

int32_t aCurvesEditor::PointUnderMouse() const {
  // Index 0 is drawn last, on top: the lowest index under the mouse wins.
  for (size_t i = 0; i < vPoints.size(); ++i)
    if (vPoints[i].X - 3 <= MouX && MouX < vPoints[i].X + 3 && vPoints[i].Y - 3 <= MouY && MouY < vPoints[i].Y + 3)
      return int32_t(i);
  return -1;
}

void aCurvesEditor::UpdateField() {
  if (FlagCurvePaint) {
    FocusKnot = -1;
    if (is && is->isMouseButtonUpNow(0)) AddKnot(MouX, MouY);
    if (is && is->isMouseButtonUpNow(1)) FlagCurvePaint = false;
    return;
  }
  FocusKnot = PointUnderMouse();
  // Stored beside the index so that the menu can tell a control point from a knot.
  FocusKnotType = FocusKnot >= 0 ? vPointsParam[size_t(FocusKnot)].type : KnotSmooth;
}
