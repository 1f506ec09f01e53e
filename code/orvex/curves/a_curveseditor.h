#pragma once
// A debug overlay for editing a curve on screen: draws the curve with its knots, opens a
// context menu at the mouse on a right-click and applies the chosen command. Loading,
// saving and leaving are left to the owner, told through Update's result.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "orvex/curves/a_curve.h"

class aFont;
class aGraphServer;
class aInputServer;

enum CURVEDITOREVENTS { CEE_PROCESS = 0, CEE_EXIT = 1, CEE_LOAD = 2, CEE_SAVE = 3 };

class aCurvesEditor : public aCurve {
 public:
  enum menuItems {
    miSplitter = 0,
    miSmoothKnot = 1,
    miDirectKnot = 2,
    miAngularKnot = 3,
    miLockKnot = 4,
    miDelKnot = 5,
    miAddCurve = 6,
    miAddBezier = 7,
    miShowAllKnots = 8,
    miNotShowKnots = 9,
    miShowSpecKnots = 10,
    miShowPath = 11,
    miClosed = 12,
    miClear = 13,
    miSave = 14,
    miLoad = 15,
    miExit = 16,
  };

  struct tContextMenu {
    float x = 0, y = 0, width = 0, hight = 0;
    uint8_t itemNum = 255;  // the highlighted row; 255 for none
    std::vector<menuItems> itemName;
    std::vector<bool> itemFlag;
    std::vector<float> itemY;
  };

  // The captions are measured and printed with debugFont (not owned); without one they
  // are measured at 7 pixels a character and not printed. Mouse and screen come from the
  // application's servers.
  explicit aCurvesEditor(aFont* debugFont = nullptr);
  ~aCurvesEditor() = default;
  aCurvesEditor(const aCurvesEditor&) = delete;
  aCurvesEditor& operator=(const aCurvesEditor&) = delete;

  CURVEDITOREVENTS Update();
  void Render();

  void ShowContextMenu(bool flagNew);
  void HideContextMenu() { FlagContextMenu = false; }
  void CreateContextMenu(std::initializer_list<menuItems> items);
  void SelectContextMenuItem(menuItems item);
  void UpdateContextMenu();
  void DrawContextMenu();
  void DrawKnots();
  // Focus follows the mouse; while a new curve is painted a left click adds a knot there
  // and a right click ends the painting.
  void UpdateField();

  static const std::wstring& Caption(menuItems item);

  bool IsContextMenuOpen() const { return FlagContextMenu; }
  const tContextMenu& GetContextMenu() const { return ContextMenu; }
  bool IsCurvePainting() const { return FlagCurvePaint; }
  menuItems GetKnotsMode() const { return KnotsMode; }
  int32_t GetFocusKnot() const { return FocusKnot; }
  void SetSelectedKnot(int32_t knot) { SelectedKnot = knot; }

 private:
  // The point whose knot square holds the mouse, or -1.
  int32_t PointUnderMouse() const;
  float CaptionWidth(menuItems item) const;

  aInputServer* is;
  aGraphServer* gs;
  aFont* font;
  bool FlagCurvePaint = false;
  bool FlagContextMenu = false;
  int32_t SelectedKnot = -1;
  int32_t FocusKnot = -1;
  KNOTTYPE FocusKnotType = KnotSmooth;
  menuItems KnotsMode = miShowAllKnots;
  CURVEDITOREVENTS UpdateEvent = CEE_PROCESS;
  int32_t MouX = 0, MouY = 0;
  tContextMenu ContextMenu;
};
