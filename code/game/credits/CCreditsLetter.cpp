/*
 * Moves and draws one credits tile. The two knots of its path hold the start and end of a slide,
 * Update advances along them by speed times elapsed time, and the render methods draw at the
 * current path point. The pictures and font are static, so one ResInit call serves all tiles.
 */
#include "game/credits/CCreditsLetter.h"

#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_image.h"
#include "orvex/util/a_random.h"

aImage* CCreditsLetter::tileImage = nullptr;
aImage* CCreditsLetter::tileShadow = nullptr;
aFont* CCreditsLetter::font = nullptr;

namespace {
// The atlas cells and the tile inside each, one pixel in.
const int kCellWidth = 27, kCellHeight = 28, kTileWidth = 25, kTileHeight = 26;
}  // namespace

// Both knots must exist from the start, since SetPos and MoveTo only overwrite knots 0 and 1.
CCreditsLetter::CCreditsLetter() {
  path.AddKnot(0, 0);
  path.AddKnot(0, 0);
  SetRandTileImage();
}

void CCreditsLetter::ResInit(aImage* tiles, aImage* shadow, aFont* glyphs) {
  tileImage = tiles;
  tileShadow = shadow;
  font = glyphs;
}

bool CCreditsLetter::HasGlyph(wchar_t c) { return !font || font->isCharValid(c); }

void CCreditsLetter::SetRandTileImage() { tileNum = uint8_t(a_rand(16u)); }

void CCreditsLetter::SetPos(int x, int y, float angle) {
  path.SetKnot(0, x, y);
  path.SetKnot(1, x, y);
  startAngle = destAngle = angle;
  distance = 0;
}

void CCreditsLetter::MoveTo(int destX, int destY, float angle) {
  int x = 0, y = 0;
  // The slide starts from knot 1, the end of the previous placement or slide. The state is left
  // alone here and becomes LETTER_MOVE only in a later Update.
  path.GetKnot(1, x, y);
  path.SetKnot(0, x, y);
  path.SetKnot(1, destX, destY);
  path.StartMove();
  destAngle = angle;
  distance = path.GetLength();
}

void CCreditsLetter::GetCurrPos(float& x, float& y) const {
  float angle = 0;
  path.GetMoveCoord(x, y, angle);
}

CCreditsLetter::LETTER_STATE CCreditsLetter::Update(float elapsedTime) {
  if (!path.IsMoving()) return state = LETTER_STOPED;
  if (path.UpdateMove(float(speedMove) * elapsedTime) != CURV_MOVE_FINISH) return state = LETTER_MOVE;
  // The tile keeps its old tilt for the whole slide and takes the new one on arrival.
  startAngle = destAngle;
  return state = LETTER_FINISH;
}

void CCreditsLetter::RenderShadow() {
  if (!tileShadow) return;
  float x = 0, y = 0;
  GetCurrPos(x, y);
  tileShadow->drawf(x - 3, y - 3, 0xFFFFFFFFu, nullptr, startAngle);
}

void CCreditsLetter::RenderTile() {
  float x = 0, y = 0;
  GetCurrPos(x, y);
  if (tileImage) {
    const int tilesHor = tileImage->getWidth() / kCellWidth;
    if (tilesHor > 0) {
      // Cells are numbered row by row. With four columns, tile 10 is column 2, row 2, so its
      // source corner is (2 * 27 + 1, 2 * 28 + 1) = (55, 57).
      aRect src(short(tileNum % tilesHor * kCellWidth + 1), short(tileNum / tilesHor * kCellHeight + 1), kTileWidth,
                kTileHeight);
      tileImage->drawRectf(x + 1, y + 1, src, 0xFFFFFFFFu, nullptr, startAngle);
    }
  }
  if (!font || !font->getImage()) return;
  aRect glyph = font->getCharRect(symbol);
  if (glyph.width == 0 || glyph.height == 0) return;
  font->getImage()->drawRectf(x + float((kCellWidth - int(glyph.width)) / 2), y - 1, glyph, 0xFF000000u, nullptr,
                              startAngle);
}
