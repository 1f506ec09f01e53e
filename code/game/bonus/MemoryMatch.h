// The memory match: 24 tiles lie face up on a 5 x 5 grid round an empty middle cell, 12
// pairs in shuffled order. Two clicked tiles of one pair flip over to their back and are out
// of play; a wrong pair is let go. Every pair found completes the round.
//
// One picture, the level's "Image" in the round folder "memory/", holds 5 x 6 equal cells:
// the faces in reading order (cells 2k and 2k + 1 are pair k), the back in cell 24, the
// shadow and the selection highlight in the first two cells of the last row.
#pragma once

#include <vector>

#include "game/bonus/BonusRound.h"
#include "orvex/kernel/a_types.h"

class aImage;
class aSound;

class MemoryMatch : public BonusRound {
 public:
  static constexpr float TILE_ROTATE_TIME = 0.25f;  // a flip from face to back
  static constexpr int GRID_X = 600, GRID_Y = 384;  // the grid's centre
  static constexpr int SHADOW_OFFSET = 4;
  static constexpr int SHEET_COLUMNS = 5, SHEET_ROWS = 6;

  struct Tile {
    MemoryMatch* owner = nullptr;
    int npair = 0;
    int x = 0, y = 0;  // top-left on the screen
    aImage* image = nullptr;
    aRect tileRect;  // the face cell in the sheet
    bool selected = false;
    bool matched = false;
    float rotAngle = 0;  // 0 face up, pi back up

    void Update(float elapsed);
    void Draw();
    void DrawShadow();
  };

  explicit MemoryMatch(aOptionsFile& level);
  ~MemoryMatch() override;

  void Update(float elapsed) override;
  void Render() override;
  void ShowHint() override {}

  // The first tile whose cell on the screen holds the point; null for none.
  Tile* GetTileAt(int x, int y);

 protected:
  std::vector<Tile> m_tilesArray;
  int m_nTiles = 24, m_nTilePairs = 12;
  int m_tileWidth = 0, m_tileHight = 0;
  Tile* m_tile1 = nullptr;
  Tile* m_tile2 = nullptr;
  aRect m_backRect, m_hlRect, m_shadowRect;
  aImage* m_imgBack = nullptr;
  aImage* m_imgTiles = nullptr;  // owned
  aSound* m_sndPairBad = nullptr;
  aSound* m_sndPairGood = nullptr;
  aSound* m_sndSelect = nullptr;
};
