// The torn letter: its pieces lie about a background; the player picks one up with a click,
// carries it, turns it by quarter turns (right click, Space, or Control with a click) and
// puts it down with a second click. A piece put down upright near its place locks there;
// the round is done once every piece is locked.
//
// The round folder "letter_assemble/" holds "background"; the level's "Letter" names the
// sub-folder of the pieces: "ImageList.txt", "layout.txt" (triples: piece name, x and y in
// the letter) and "params.ini" (the letter's place, then each piece's start "x,y,turns").
#pragma once

#include <list>
#include <string>

#include "game/bonus/BonusRound.h"
#include "orvex/kernel/a_types.h"

class aImage;
class aSound;

namespace GUI {
class Style;
}

class AssembleLetter : public BonusRound {
 public:
  // How close to its place, on each axis and strictly, a dropped piece locks.
  static constexpr float LOCK_DISTANCE = 15.0f;
  // Where loose pieces may lie: right of the panel, on the screen.
  static constexpr int SCENE_LEFT = 179, SCREEN_WIDTH = 1024, SCREEN_HEIGHT = 768;

  struct Position {
    float x = 0, y = 0;
    int orientation = 0;  // quarter turns counter-clockwise, 0 upright
  };

  struct Piece {
    std::string name;
    Position origins;  // the start of layout 0
    aImage* image = nullptr;
    Position pos;
    int letterX = 0, letterY = 0;
    float rotAngle = 0;
    float elapsed = 0;  // the hover highlight, 0 to 1
    bool locked = false;
    bool selected = false;

    void Draw(bool inHand, unsigned long colour);
    // The picture's opaque pixels (alpha above 32), turned as the piece lies.
    bool HasPoint(int x, int y) const;
    void Select(bool select) { selected = select; }
    void Update(float frameTime);
  };

  explicit AssembleLetter(aOptionsFile& level);
  ~AssembleLetter() override;

  void Update(float elapsed) override;
  void Render() override;
  void OnCompleteMessageAppear() override;
  void ShowHint() override {}
  // Locks every loose piece at its place; the next Update completes the round.
  void SetCompleted() override;

 protected:
  void LoadLayouts();
  void Reset(int layout);
  // Drops the piece in hand: it locks, or stays on the screen where it was put.
  void PutDown(Piece* piece);
  void Turn(Piece* piece);

  std::string m_letterDir;
  std::list<Piece*> m_piecesList;  // front is the top-most
  aRect m_letterRect{229, 50, 0, 0};
  Piece* m_draggingPiece = nullptr;
  Piece* m_hoverPiece = nullptr;
  GUI::Style* m_frame = nullptr;
  int m_layoutIndex = 0;
  float m_completeFade = 0;
  aImage* m_imgBack = nullptr;
  aSound* m_sndGrab = nullptr;
  aSound* m_sndPlaceBack = nullptr;
  aSound* m_sndLock = nullptr;
  aSound* m_sndRotate = nullptr;
  aSound* m_sndCompleted = nullptr;
};
