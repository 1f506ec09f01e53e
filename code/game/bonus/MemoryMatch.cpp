/*
 * All tiles are cut from one sheet, shuffled and laid out in the constructor, and m_tilesArray
 * keeps its size from then on, since m_tile1 and m_tile2 point into it between frames. Update
 * turns matched tiles, takes at most one click and settles a pair in the same frame its second
 * tile is chosen. If the sheet is unusable the array stays empty, and Update never completes the
 * round by itself.
 */
#include "game/bonus/MemoryMatch.h"

#include <algorithm>
#include <utility>

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/bonus/BonusRoundFactory.h"
#include "orvex/audio/a_sound.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/input/a_inputserver.h"
#include "orvex/util/a_random.h"

BONUS_REGISTER_ROUND_CLASS("MemoryMatch", MemoryMatch);

namespace {

const float kPi = 3.14159265f;
// Column 2 of row 2, counted from 0: 2 * 5 + 2.
const int kMiddleCell = 12;


}  // namespace

void MemoryMatch::Tile::Update(float elapsed) {
  // Only matched tiles turn, half a turn in TILE_ROTATE_TIME: a frame of 0.05 s adds a fifth of
  // pi. The clamp ends the flip exactly at pi.
  if (matched) rotAngle = std::min(kPi, rotAngle + elapsed * kPi / TILE_ROTATE_TIME);
}

void MemoryMatch::Tile::Draw() {
  // The exact comparison holds because the angle starts at 0 and only grows. The highlight belongs
  // to this state, so it vanishes when the flip begins although selected stays set.
  if (rotAngle == 0) {
    image->drawRectf(float(x), float(y), tileRect);
    if (selected) image->drawRectf(float(x), float(y), owner->m_hlRect);
    return;
  }
  float s = 1;
  const bool back = ModifyScale(s, rotAngle);
  const D3DXVECTOR2 zoom(1, s);
  // The flip is a vertical squeeze, and the shift keeps it centred: at s = 0.4 a tile 100 high is
  // drawn 40 high and 30 lower.
  image->drawRectf(float(x), float(y) + (1 - s) * float(owner->m_tileHight / 2), back ? owner->m_backRect : tileRect,
                   0xFFFFFFFFu, &zoom);
}

void MemoryMatch::Tile::DrawShadow() {
  const float sx = float(x + SHADOW_OFFSET), sy = float(y + SHADOW_OFFSET);
  if (rotAngle == 0) {
    image->drawRectf(sx, sy, owner->m_shadowRect);
    return;
  }
  float s = 1;
  ModifyScale(s, rotAngle);
  const D3DXVECTOR2 zoom(1, s);
  image->drawRectf(sx, sy + (1 - s) * float(tileRect.height / 2), owner->m_shadowRect, 0xFFFFFFFFu, &zoom);
}

MemoryMatch::MemoryMatch(aOptionsFile& level) : BonusRound("memory", level) {
  InitSoundsList(*mApp->mSoundMan, "", "memory_pair_bad", &m_sndPairBad, "memory_pair_good", &m_sndPairGood,
                 "memory_select", &m_sndSelect, nullptr);
  m_imgBack = mApp->mImageMan->GetImage("background", "bonus");
  const std::string sheet = mRoundResDir + level.getFromCurrentSection("Image");
  m_imgTiles = new aImage(sheet, D3DFMT_R5G6B5, D3DFMT_A8R8G8B8);
  const int width = m_imgTiles->getWidth(), height = m_imgTiles->getHeight();
  m_tileWidth = width / SHEET_COLUMNS;
  m_tileHight = height / SHEET_ROWS;

  // Without whole cells the tiles would show parts of their neighbours, or be empty and
  // never clickable: no tiles then, and the skip ends the round.
  if (width == 0 || height == 0) {
    a_log("MemoryMatch - no tile sheet '%s': the round can only be skipped", sheet.c_str());
    return;
  }
  if (m_tileWidth == 0 || m_tileHight == 0 || width % SHEET_COLUMNS != 0 || height % SHEET_ROWS != 0) {
    a_log("MemoryMatch - tile sheet '%s' is %d x %d pixels, not %d x %d cells: the round can only be skipped",
          sheet.c_str(), width, height, SHEET_COLUMNS, SHEET_ROWS);
    return;
  }

  // Cell numbers run along the rows: 24 is column 4 of row 4, and 25, the shadow, starts row 5.
  const auto cell = [this](int i) {
    return aRect(short(i % SHEET_COLUMNS * m_tileWidth), short(i / SHEET_COLUMNS * m_tileHight),
                 (unsigned short)m_tileWidth, (unsigned short)m_tileHight);
  };
  for (int i = 0; i < m_nTiles; ++i) {
    Tile tile;
    tile.owner = this;
    tile.npair = i / 2;
    tile.image = m_imgTiles;
    tile.tileRect = cell(i);
    m_tilesArray.push_back(tile);
  }
  m_backRect = cell(m_nTiles);
  m_shadowRect = cell(5 * SHEET_COLUMNS);
  m_hlRect = cell(5 * SHEET_COLUMNS + 1);

  // Each tile is swapped with a random one up to its own place. This has to come before the
  // positions, which are given out in array order.
  for (size_t i = 1; i < m_tilesArray.size(); ++i) std::swap(m_tilesArray[i], m_tilesArray[a_rand(unsigned(i + 1))]);

  int c = 0;
  for (Tile& tile : m_tilesArray) {
    if (c == kMiddleCell) ++c;
    // Centres five columns on GRID_X: at a width of 100 column 0 starts at 600 - 250 = 350 and
    // column 4 ends at 850.
    tile.x = c % 5 * m_tileWidth - 5 * m_tileWidth / 2 + GRID_X;
    tile.y = c / 5 * m_tileHight - 5 * m_tileHight / 2 + GRID_Y;
    ++c;
  }
}

MemoryMatch::~MemoryMatch() { delete m_imgTiles; }

MemoryMatch::Tile* MemoryMatch::GetTileAt(int x, int y) {
  for (Tile& tile : m_tilesArray)
    if (x >= tile.x && x < tile.x + m_tileWidth && y >= tile.y && y < tile.y + m_tileHight) return &tile;
  return nullptr;
}

void MemoryMatch::Update(float elapsed) {
  // Before the completion test, so the last pair can finish its flip.
  for (Tile& tile : m_tilesArray) tile.Update(elapsed);
  if (IsCompleted()) return;

  auto* input = static_cast<aInputServer*>(mApp->kernel_is);
  if (!input) return;
  int mx = 0, my = 0;
  input->getMouseCursorPos(mx, my);
  Tile* tile = GetTileAt(mx, my);
  if (tile && !tile->matched && input->isMouseButtonDownNow(0)) {
    // Must be tested first: a tile taken as its own partner would match itself. A second click on
    // it takes the choice back.
    if (tile == m_tile1) {
      tile->selected = false;
      m_tile1 = nullptr;
    } else if (!m_tile1) {
      m_tile1 = tile;
      tile->selected = true;
      PlayOnce(m_sndSelect);
    } else if (!m_tile2) {
      m_tile2 = tile;
      tile->selected = true;
    }
  }
  // Both pointers are cleared here whatever the result, so m_tile2 is never set between frames.
  if (m_tile1 && m_tile2) {
    if (m_tile1->npair == m_tile2->npair) {
      m_tile1->matched = m_tile2->matched = true;
      PlayOnce(m_sndPairGood);
    } else {
      m_tile1->selected = m_tile2->selected = false;
      PlayOnce(m_sndPairBad);
    }
    m_tile1 = m_tile2 = nullptr;
  }
  // all_of is true for an empty array, which would complete a round that has no tiles.
  if (!m_tilesArray.empty() &&
      std::all_of(m_tilesArray.begin(), m_tilesArray.end(), [](const Tile& t) { return t.matched; }))
    BonusRound::SetCompleted();
}

void MemoryMatch::Render() {
  if (m_imgBack) m_imgBack->drawf(179, 0);
  // All shadows go first, so none falls on a neighbouring tile.
  for (Tile& tile : m_tilesArray) tile.DrawShadow();
  for (Tile& tile : m_tilesArray) tile.Draw();
}
