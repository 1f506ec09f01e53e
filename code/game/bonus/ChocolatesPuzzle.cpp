/*
 * Runs the chocolate round in three phases: ordering the candies, the knife lying there, and the
 * knife in hand. Update reads the mouse once and hands it to the phase chosen by m_orderingDone
 * and m_knifeTaken. Candies keep their cells during play; a swap slides the pair on screen and
 * exchanges their sheet rectangles only at its end. Comparing a candy's cell with its rectangle
 * tells whether it is home, and the sheet's alpha also decides the knife test.
 */
#include "game/bonus/ChocolatesPuzzle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/bonus/BonusRoundFactory.h"
#include "orvex/audio/a_sound.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/input/a_inputserver.h"
#include "orvex/util/a_random.h"

BONUS_REGISTER_ROUND_CLASS("ChocolatesPuzzle", ChocolatesPuzzle);

int ChocolatesPuzzle::m_candyWidth = 0;
int ChocolatesPuzzle::m_candyHight = 0;

namespace {

// The pictures that start in their own cells.
const int lockedCandies[] = {3, 16, 18};
// The knife in hand hangs from the mouse by this point of its picture.
const int kKnifeGripX = 95, kKnifeGripY = 31;
// The knife's top-left less this is the test point in the candy sheet.
const int kKnifeTestX = 267, kKnifeTestY = 153;
const int kShadowOffset = 3;
const float kPi = 3.14159265f;


// Rounds down, so that a point left of or above the box gives a negative cell.
int floorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// The clamp matters for locked candies: their lockElapsed goes on growing past LOCK_TIME, so the
// ratio passes 1.
unsigned alphaColor(float a) { return unsigned(D3DXCOLOR(1, 1, 1, std::clamp(a, 0.0f, 1.0f))); }

}  // namespace

ChocolatesPuzzle::ChocolatesPuzzle(aOptionsFile& level) : BonusRound("chocolates", level) {
  InitSoundsList(*mApp->mSoundMan, "", "chocolates_select", &m_sndSelect, "chocolates_swap", &m_sndSwap,
                 "chocolates_lock", &m_sndLock, "chocolates_ordered", &m_sndOrdered, "chocolates_take_knife",
                 &m_sndTakeKnife, "chocolates_test_true", &m_sndTestTrue, "chocolates_test_false", &m_sndTestFalse,
                 nullptr);
  InitImagesList(*mApp->mImageMan, "bonus", "background", &m_imgBack, "candies", &m_imgCandies, "candies_shadow",
                 &m_imgCandiesShd, "knife", &m_imgKnife, nullptr);
  // Zero for a missing or too small sheet, which the end of the constructor catches.
  m_candyWidth = m_imgCandies ? m_imgCandies->getWidth() / COLUMNS : 0;
  m_candyHight = m_imgCandies ? m_imgCandies->getHeight() / (ROWS + 1) : 0;

  // Each cell hands its picture on along one cycle through all 24, so none is in place;
  // then the fixed three are swapped into their own cells.
  std::vector<int> p(static_cast<size_t>(m_nCandies));
  for (int i = 0; i < m_nCandies; ++i) p[size_t(i)] = i;
  for (int i = 0; i < m_nCandies - 1; ++i) {
    // j starts at i + 1, not i: a cell swapped with itself would break the single cycle and could
    // leave a picture at home.
    const int j = i + 1 + int(a_rand(unsigned(m_nCandies - 1 - i)));
    std::swap(p[size_t(i)], p[size_t(j)]);
  }
  // Each swap takes one picture out of the cycle and closes it over the others, 24 to 23, 22 and
  // then 21, so no further picture lands in its own cell.
  for (int l : lockedCandies) std::swap(*std::find(p.begin(), p.end(), l), p[size_t(l)]);
  m_candies.resize(size_t(m_nCandies));
  for (int i = 0; i < m_nCandies; ++i) {
    Candy& c = m_candies[size_t(i)];
    const int pic = p[size_t(i)];
    c.x = BOX_X + (i % COLUMNS) * m_candyWidth;
    c.y = BOX_Y + (i / COLUMNS) * m_candyHight;
    // Picture 16 is column 4, row 2, so its rectangle starts at 4 widths, 2 heights.
    c.imageRect = aRect(short(m_candyWidth * (pic % COLUMNS)), short(m_candyHight * (pic / COLUMNS)),
                        (unsigned short)m_candyWidth, (unsigned short)m_candyHight);
    c.locked = pic == i;
  }

  // Without cells the box could be neither drawn nor clicked: the round ends as if skipped.
  if (m_candyWidth == 0 || m_candyHight == 0) {
    a_log("ChocolatesPuzzle - the sheet 'candies' is missing or smaller than its 6 x 5 cells: the round is skipped");
    // Update returns at once for a completed round, so UpdateOrdering never divides by a zero cell
    // size.
    SetCompleted();
  }
}

ChocolatesPuzzle::~ChocolatesPuzzle() = default;

void ChocolatesPuzzle::UpdateNotebookText() const {
  if (!m_orderingDone) {
    BonusRound::UpdateNotebookText();
    return;
  }
  if (mDescText) mDescText->SetText(LocText(GetLevelLocString("bonus_desc_2")));
}

void ChocolatesPuzzle::Update(float elapsed) {
  // An open message also stops the swap and fade clocks, not just the clicks.
  if (IsCompleted() || mApp->IsMessageOpen()) return;
  int mx = 0, my = 0;
  auto* input = static_cast<aInputServer*>(mApp->kernel_is);
  if (input) input->getMouseCursorPos(mx, my);
  const bool clicked = input && input->isMouseButtonDownNow(0);
  if (!m_orderingDone)
    UpdateOrdering(mx, my, clicked, elapsed);
  else if (!m_knifeTaken)
    UpdateKnifeLying(mx, my, clicked, elapsed);
  else
    UpdateKnifeInHand(mx, my, clicked);
}

void ChocolatesPuzzle::UpdateOrdering(int mx, int my, bool clicked, float elapsed) {
  // -1 means no swap is running. While one runs, clicks are ignored, so m_candy1 and m_candy2 stay
  // fixed until it ends.
  if (m_swapElapsed != -1) {
    m_swapElapsed += elapsed;
    if (m_swapElapsed >= SWAP_TIME) {
      m_candy1->Swap(*m_candy2);
      bool locked = false;
      // Both are tested, as one swap can bring two candies home; the lock sound still plays once.
      for (Candy* c : {m_candy1, m_candy2})
        if (c->IsTruePlaced()) c->locked = locked = true;
      if (locked) PlayOnce(m_sndLock);
      m_swapElapsed = -1;
      m_candy1 = m_candy2 = nullptr;
    }
  } else {
    // A mouse one pixel left of the box gives column -1. Plain division would give 0 and let that
    // click hit the first column.
    const int col = floorDiv(mx - BOX_X, m_candyWidth), row = floorDiv(my - BOX_Y, m_candyHight);
    if (col >= 0 && col < COLUMNS && row >= 0 && row < ROWS) {
      Candy* candy = &m_candies[size_t(row * COLUMNS + col)];
      if (!candy->locked && clicked) {
        // A second click on the selected candy lets it go.
        if (candy == m_candy1) {
          m_candy1 = nullptr;
        } else if (!m_candy1) {
          m_candy1 = candy;
          PlayOnce(m_sndSelect);
        } else {
          m_candy2 = candy;
          m_swapDX = m_candy2->x - m_candy1->x;
          m_swapDY = m_candy2->y - m_candy1->y;
          m_swapElapsed = 0;
          PlayOnce(m_sndSwap);
        }
      }
    }
  }

  // The ordering ends only when the last cup has faded in, LOCK_TIME after the last lock, not at
  // the lock itself.
  bool settled = true;
  for (Candy& c : m_candies) {
    if (c.locked) c.lockElapsed += elapsed;
    settled = settled && c.locked && c.lockElapsed >= LOCK_TIME;
  }
  if (!settled) return;
  // Set before UpdateNotebookText, which picks its text by this flag. It also sends the next
  // Update to the knife, so the message is pushed once.
  m_orderingDone = true;
  mApp->PushMessage("msgbox_completed", MSG_CLOSE, GetLevelLocString("bonus_candies_ordered"), nullptr, nullptr);
  UpdateNotebookText();
  PlayOnce(m_sndOrdered);
}

void ChocolatesPuzzle::UpdateKnifeLying(int mx, int my, bool clicked, float elapsed) {
  const int dx = mx - m_knifeX, dy = my - m_knifeY;
  // The phase gains pi in KNIFE_HIGHLIGHT_TIME, so a full pulse out and back takes twice that, one
  // second.
  m_knifeHlPos += elapsed * kPi / KNIFE_HIGHLIGHT_TIME;
  // The bounds are tested before the pixel is read. Only the first of the four rows counts, and
  // its transparent pixels do not take the click.
  const bool onKnife = m_imgKnife && dx >= 0 && dx < m_imgKnife->getWidth() && dy >= 0 &&
                       dy < m_imgKnife->getHeight() / 4 && (m_imgKnife->getColorAt(dx, dy) >> 24) > 0;
  if (!onKnife) {
    m_knifeHlPos = std::fmod(m_knifeHlPos, 2 * kPi);
    return;
  }
  // Under the mouse the highlight holds at full strength.
  m_knifeHlPos = std::min(m_knifeHlPos, kPi);
  if (!clicked) return;
  m_knifeTaken = true;
  PlayOnce(m_sndTakeKnife);
}

void ChocolatesPuzzle::UpdateKnifeInHand(int mx, int my, bool clicked) {
  m_knifeX = mx - kKnifeGripX;
  m_knifeY = my - kKnifeGripY;
  if (!clicked) return;
  // Together with the grip this makes tx = mx - 362 and ty = my - 184, in sheet pixels rather than
  // screen pixels.
  const int tx = m_knifeX - kKnifeTestX, ty = m_knifeY - kKnifeTestY;
  const aRect cell(short(TEST_COLUMN * m_candyWidth), short(TEST_ROW * m_candyHight), (unsigned short)m_candyWidth,
                   (unsigned short)m_candyHight);
  // The base version is called on purpose: the override would move the knife to the middle of the
  // test candy, while here it stays where the player holds it.
  if (cell.isPointInRect(short(tx), short(ty)) && (m_imgCandies->getColorAt(tx, ty) >> 24) > 0)
    BonusRound::SetCompleted();
  else
    PlayOnce(m_sndTestFalse);
}

void ChocolatesPuzzle::DrawCandy(const Candy& candy, int x, int y) const {
  if (m_imgCandiesShd) m_imgCandiesShd->drawRect(short(x + kShadowOffset), short(y + kShadowOffset), candy.imageRect);
  if (m_imgCandies) m_imgCandies->drawRect(short(x), short(y), candy.imageRect);
}

void ChocolatesPuzzle::DrawKnifeRow(int row, unsigned color) const {
  const int h = m_imgKnife->getHeight() / 4;
  m_imgKnife->drawRect(short(m_knifeX), short(m_knifeY),
                       aRect(0, short(row * h), (unsigned short)m_imgKnife->getWidth(), (unsigned short)h), color);
}

void ChocolatesPuzzle::Render() {
  if (m_imgBack) m_imgBack->draw(179, 0);
  const bool swapping = m_swapElapsed != -1;
  for (const Candy& c : m_candies) {
    if (c.locked) {
      // The cup comes from the sheet's last row, in the column of the candy's picture, and is
      // drawn first so that the candy lies over it.
      if (m_imgCandies)
        m_imgCandies->drawRect(short(c.x), short(c.y),
                               aRect(c.imageRect.x, short(ROWS * m_candyHight), (unsigned short)m_candyWidth,
                                     (unsigned short)m_candyHight),
                               alphaColor(c.lockElapsed / LOCK_TIME));
      if (m_imgCandies) m_imgCandies->drawRect(short(c.x), short(c.y), c.imageRect);
      continue;
    }
    // The moving pair is left for after the loop, so that it passes over the other candies.
    if (swapping && (&c == m_candy1 || &c == m_candy2)) continue;
    DrawCandy(c, c.x, c.y);
    if (&c != m_candy1 || !m_imgCandies) continue;
    aGraphServer* gs = aGraphServer::GetInstance();
    // The selected candy is drawn again additively to brighten it. The mode must go back to
    // normal, or the following pictures would be added too.
    if (gs) gs->setBlendMode(BLEND_ADD);
    m_imgCandies->drawRect(short(c.x), short(c.y), c.imageRect, 0x60FFFFFFu);
    if (gs) gs->setBlendMode(BLEND_NORMAL);
  }
  if (swapping) {
    // The two travel in opposite directions by the same offset: after 0.15 of the 0.3 seconds each
    // is half-way to the other's cell.
    const int ox = int(float(m_swapDX) * m_swapElapsed / SWAP_TIME), oy = int(float(m_swapDY) * m_swapElapsed / SWAP_TIME);
    DrawCandy(*m_candy1, m_candy1->x + ox, m_candy1->y + oy);
    DrawCandy(*m_candy2, m_candy2->x - ox, m_candy2->y - oy);
  }
  if (!m_orderingDone || !m_imgKnife) return;
  // Row 1 goes first because it lies under the knife.
  DrawKnifeRow(1, 0xFFFFFFFFu);
  DrawKnifeRow(0, 0xFFFFFFFFu);
  if (IsCompleted()) {
    DrawKnifeRow(3, 0xFFFFFFFFu);
  } else if (!m_knifeTaken) {
    // Phase 0 gives alpha 0, pi gives 1 and 2 pi gives 0 again.
    const float a = 0.5f - 0.5f * std::cos(m_knifeHlPos);
    if (a != 0) DrawKnifeRow(2, alphaColor(a));
  }
}

void ChocolatesPuzzle::OnCompleteMessageAppear() { PlayOnce(m_sndTestTrue); }

void ChocolatesPuzzle::SetCompleted() {
  // A skip in the middle of a swap ends it: the pair would stay drawn half-way over the box.
  m_swapElapsed = -1;
  m_candy1 = m_candy2 = nullptr;
  m_orderingDone = true;
  for (Candy& c : m_candies) {
    if (c.locked) continue;
    c.locked = true;
    // Here the candy moves to its picture's cell, not the reverse: picture 8 goes two widths right
    // and one height down from the box corner. The vector's order then no longer matches the grid,
    // which Update no longer needs once completed.
    c.x = c.imageRect.x + BOX_X;
    c.y = c.imageRect.y + BOX_Y;
  }
  // The reverse of the test offset in UpdateKnifeInHand: the test point falls on the centre of the
  // test cell.
  m_knifeX = TEST_COLUMN * m_candyWidth + m_candyWidth / 2 + kKnifeTestX;
  m_knifeY = TEST_ROW * m_candyHight + m_candyHight / 2 + kKnifeTestY;
  BonusRound::SetCompleted();
}
