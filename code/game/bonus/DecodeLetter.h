// The letter decoding: a letter with blanked-out words on the play area and cut-out word
// pieces scattered below it. A piece is picked up with one click and put down with the
// next; put down over its own blank it locks and the word shows, anywhere else it flies
// back. Decoys fit no blank. The words are found by scanning the letter's "layout"
// picture, in which every word's rectangle is painted (green for a blank, not for a decoy).
#pragma once

#include <string>
#include <vector>

#include "game/bonus/BonusRound.h"
#include "orvex/d3d/d3dx_math.h"
#include "orvex/kernel/a_types.h"

class aImage;
class aSound;

namespace GUI {
class Style;
}

class DecodeLetter : public BonusRound {
 public:
  struct LetterWord {
    explicit LetterWord(DecodeLetter* owner) : owner(owner) {}

    // Left and top edges inside, right and bottom outside.
    bool HasPoint(int x, int y) const { return wordRect.isPointInRect(short(x), short(y)); }
    void MouseOver(bool over) { mouseOver = over; }
    // The highlight fades in or out over 0.3 s with the mouse.
    void Update(float dt);
    // The loose piece: shadow, paper and writing, green-tinted while highlighted.
    void Draw();

    D3DXVECTOR2 origins[1];  // the start of each layout
    D3DXVECTOR2 pos;
    aRect wordRect{0, 0, 0, 0};  // in the layout picture's pixels
    bool required = false;
    bool locked = false;
    bool mouseOver = false;
    float elapsed = 0;
    DecodeLetter* owner;
  };

  // The options stand at the level's "BonusRound" section ("Letter": the letter's folder).
  explicit DecodeLetter(aOptionsFile& options);
  ~DecodeLetter() override;

  void Update(float elapsed) override;
  void Render() override;
  void ShowHint() override {}
  // Every blank filled at once; decoys stay where they lie.
  void SetCompleted() override;

  // The starting positions: random below the text, or those of "params.ini".
  void LoadLayouts();
  void Reset(int layout);

  // The play area right of the interface panel: clicks elsewhere do not put a piece down.
  static constexpr int PLAY_LEFT = 179, PLAY_TOP = 0, PLAY_WIDTH = 845, PLAY_HEIGHT = 768;

 protected:
  void ScanLayout(aImage* layout);
  // A blank the player can never fill leaves the round to the skip button: said in the log.
  void LogUnplaceableWords() const;

  std::vector<LetterWord> m_wordsList;
  int m_letterX = 229;
  int m_letterY = 50;
  int m_layoutIndex = 0;
  std::string m_letterDir;
  int m_validTextHeight = -1;
  int m_dragWordIndex = -1;
  GUI::Style* m_shadowStyle = nullptr;
  aImage* m_imgBack = nullptr;
  aImage* m_imgPaper = nullptr;
  aImage* m_imgPlacement = nullptr;
  aImage* m_imgText = nullptr;
  aSound* m_sndGrab = nullptr;
  aSound* m_sndLock = nullptr;
  aSound* m_sndPlaceBack = nullptr;
  // The mouse of the previous frame: a carried piece moves with the difference.
  int m_lastMouseX = 0, m_lastMouseY = 0;
};
