// One letter tile of the credits: a cell of the tile atlas with a glyph of the credits font
// on it and a shadow under it, standing still or sliding along a two-knot path.
#pragma once

#include <cstdint>

#include "orvex/curves/a_curve.h"

class aFont;
class aImage;

class CCreditsLetter {
 public:
  enum LETTER_STATE { LETTER_MOVE = 0, LETTER_STOPED = 1, LETTER_FINISH = 2 };

  CCreditsLetter();

  // The atlas, the shadow and the glyph font every letter draws with.
  static void ResInit(aImage* tileImage, aImage* tileShadow, aFont* font);
  // False for a character the font has no glyph for; with no font every character passes.
  static bool HasGlyph(wchar_t symbol);

  void SetSymbol(wchar_t symbol) { this->symbol = symbol; }
  wchar_t GetSymbol() const { return symbol; }
  LETTER_STATE GetState() const { return state; }
  void SetSpeed(int speed) { speedMove = speed; }
  int GetSpeed() const { return speedMove; }
  int GetWidth() const { return 26; }
  int GetHeight() const { return 28; }
  double GetMoveDistance() const { return distance; }
  uint8_t GetTileNum() const { return tileNum; }
  // The tilt the tile is drawn with now.
  float GetAngle() const { return startAngle; }

  void SetRandTileImage();
  // Stands at (x, y); no move runs.
  void SetPos(int x, int y, float angle);
  // Slides from where it rests to the destination, taking destAngle on arrival.
  void MoveTo(int destX, int destY, float destAngle);
  void GetCurrPos(float& x, float& y) const;
  // LETTER_FINISH in the update that arrives, LETTER_STOPED while no move runs.
  LETTER_STATE Update(float elapsedTime);

  void RenderShadow();
  void RenderTile();

 private:
  LETTER_STATE state = LETTER_STOPED;
  int speedMove = 100;
  uint8_t tileNum = 0;
  wchar_t symbol = 0;
  float startAngle = 0;
  float destAngle = 0;
  double distance = 0;
  aCurve path;

  static aImage* tileImage;
  static aImage* tileShadow;
  static aFont* font;
};
