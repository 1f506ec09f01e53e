/*
 * The layout picture is scanned once for word rectangles, and each one serves as the cut for a
 * loose piece and, if required, as the blank it belongs in. The constructor loads the images,
 * scans, sets the starting positions, copies them into the pieces and logs blanks that cannot be
 * filled; each of these steps reads what earlier ones left. Update then either moves the carried
 * piece, m_dragWordIndex, or looks for one under the mouse. Locking sets a flag, and Render shows
 * the word by no longer covering it.
 */
#include "game/bonus/DecodeLetter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/bonus/BonusRoundFactory.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guistyle.h"
#include "orvex/input/a_inputserver.h"
#include "orvex/util/a_random.h"

BONUS_REGISTER_ROUND_CLASS("DecodeLetter", DecodeLetter);

namespace {

constexpr float HIGHLIGHT_TIME = 0.3f;


// Far off any screen, yet a short after the lift and the shadow's growth.
const float kFarOffScreen = 30000;

int area(const aRect& r) { return int(r.width) * int(r.height); }

// The largest overlap a piece of that size can have with the rectangle while some point
// of it lies in the area: the piece slides towards the area as little as it must.
int reachableOverlap(const aRect& target, const aRect& within) {
  // The shift that brings one pixel of the span inside lo to hi, 0 if one is there already. A
  // blank at 100, 50 wide, against an area from 179 needs 179 - 150 + 1 = 30, which leaves 20 of
  // its width covered.
  auto shiftFor = [](int from, int size, int lo, int hi) {
    if (from + size <= lo) return lo - (from + size) + 1;
    if (from >= hi) return from - hi + 1;
    return 0;
  };
  const int dx = shiftFor(target.x, target.width, within.x, within.x + within.width);
  const int dy = shiftFor(target.y, target.height, within.y, within.y + within.height);
  // Each side is clamped by itself, as two negative ones would multiply to a positive overlap.
  return std::max(0, target.width - dx) * std::max(0, target.height - dy);
}

}  // namespace

void DecodeLetter::LetterWord::Update(float dt) {
  // elapsed is a share from 0 to 1, not seconds: a frame of 0.03 s moves it by 0.1, and a
  // half-done fade turns back from where it stands.
  elapsed = mouseOver ? std::min(1.0f, elapsed + dt / HIGHLIGHT_TIME) : std::max(0.0f, elapsed - dt / HIGHLIGHT_TIME);
}

void DecodeLetter::LetterWord::Draw() {
  // The hover test does not run while a piece is carried, so mouseOver stays set on that piece
  // alone. It is drawn 2 pixels up and left with a shadow 6 larger instead of 4, which keeps the
  // shadow's far edge at width + 4 from pos.
  const bool lifted = mouseOver && owner->m_dragWordIndex != -1;
  const D3DXVECTOR2 at = lifted ? D3DXVECTOR2(pos.x - 2, pos.y - 2) : pos;
  if (owner->m_shadowStyle) {
    const int grow = lifted ? 6 : 4;
    aRect shadow(short(at.x), short(at.y), (unsigned short)(wordRect.width + grow),
                 (unsigned short)(wordRect.height + grow));
    owner->m_shadowStyle->Render(&shadow, 0xFFFFFFFFu);
  }
  const unsigned tint = unsigned(D3DXCOLOR{0, 1, 0, 0.5f * elapsed});
  for (aImage* image : {owner->m_imgPaper, owner->m_imgText}) {
    if (!image) continue;
    image->drawRectf(at, wordRect);
    if (elapsed != 0) image->drawRectf(at, wordRect, tint);
  }
}

DecodeLetter::DecodeLetter(aOptionsFile& options) : BonusRound("letter_decode", options) {
  InitSoundsList(*mApp->mSoundMan, "", "letter_decode_grab", &m_sndGrab, "letter_decode_lock", &m_sndLock,
                 "letter_decode_placeback", &m_sndPlaceBack, nullptr);
  m_letterDir = mRoundResDir + options.getFromCurrentSection("Letter") + "/";
  mApp->mImageMan->LoadImages(m_letterDir + "ImageList.txt", "letter");
  aImage* layout = nullptr;
  // With nullptr as the group each picture names its own; those of "letter" come from the list
  // loaded just above, so that call has to be first.
  InitImagesList(*mApp->mImageMan, nullptr, "background", "bonus", &m_imgBack, "paper", "letter", &m_imgPaper,
                 "placement", "letter", &m_imgPlacement, "text", "letter", &m_imgText, "layout", "letter", &layout,
                 nullptr);
  if (mApp->mGuiServer) m_shadowStyle = mApp->mGuiServer->GetStyle("shadow");
  ScanLayout(layout);
  LoadLayouts();
  Reset(0);
  LogUnplaceableWords();
}

DecodeLetter::~DecodeLetter() { mApp->mImageMan->DeleteImages(m_letterDir + "ImageList.txt", "letter"); }

void DecodeLetter::ScanLayout(aImage* layout) {
  // Without its word map the letter has nothing to place: the round ends at once.
  aImage::LockInfo pixels;
  if (!layout || !layout->lock(pixels, nullptr, true)) {
    a_log("DecodeLetter - no layout in '%s'", m_letterDir.c_str());
    return;
  }
  const int w = layout->getWidth(), h = layout->getHeight();
  auto at = [&](int x, int y) { return pixels.data[size_t(y) * size_t(pixels.pitch) + size_t(x)]; };
  auto inWord = [&](int x, int y) { return (at(x, y) >> 24) >= 128; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!inWord(x, y)) continue;
      // Rows run from the top, so a word is listed at its top row and its lower rows find it here
      // and jump over it.
      auto found = std::find_if(m_wordsList.begin(), m_wordsList.end(),
                                [&](const LetterWord& word) { return word.HasPoint(x, y); });
      if (found != m_wordsList.end()) {
        x += found->wordRect.width;
        continue;
      }
      LetterWord word(this);
      word.required = (at(x, y) >> 8 & 0xFF) >= 128;
      // The first decoy met is the topmost one, so its row marks where the letter's text ends.
      if (!word.required && m_validTextHeight == -1) m_validTextHeight = y;
      // Only the top row and the left column are measured, so a word must be a filled rectangle
      // with a gap beside it. A run of 80 pixels from (40, 60) with 20 rows below the corner,
      // itself included, gives 80 x 20 at (40, 60).
      int width = 1, height = 1;
      while (x + width < w && inWord(x + width, y)) ++width;
      while (y + height < h && inWord(x, y + height)) ++height;
      word.wordRect = aRect(short(x), short(y), (unsigned short)width, (unsigned short)height);
      m_wordsList.push_back(word);
      x += width;
    }
  layout->unlock();
}

void DecodeLetter::LoadLayouts() {
  m_letterX = 229;
  m_letterY = 50;
  for (LetterWord& word : m_wordsList) {
    // x is drawn in its own statement because C++ leaves the order of argument evaluation open;
    // this fixes which of the two random numbers comes first.
    const float x = float(a_rand(229, 974));
    word.origins[0] = D3DXVECTOR2(x, float(a_rand(m_letterY + m_validTextHeight, 718)));
  }
  const std::string paramsName = m_letterDir + "params.ini";
  if (!isFileExist(paramsName)) return;
  aOptionsFile params(paramsName);
  params.firstSection();
  if (params.isEndOfSections()) return;
  params.firstKeyInCurrentSection();
  m_letterX = params.getIntFromCurrentSection("x");
  m_letterY = params.getIntFromCurrentSection("y");
  params.nextSection();
  if (params.isEndOfSections()) return;
  // Entries are matched by order, not by key name: the first goes to the first word found by the
  // scan. Surplus entries are ignored, and words without one keep their random start.
  size_t i = 0;
  for (bool more = params.firstKeyInCurrentSection(); more && i < m_wordsList.size();
       more = params.nextKeyInCurrentSection(), ++i) {
    D3DXVECTOR2& origin = m_wordsList[i].origins[0];
    // NAN marks a field that sscanf did not reach: "300" sets x alone, "abc" neither.
    float x = NAN, y = NAN;
    std::sscanf(params.getCurrentKeyValueInCurrentSection().c_str(), "%f,%f", &x, &y);
    // A field that is no number keeps its random start. One far off the screen stays off
    // it, but within what the screen's short coordinates hold: beyond, the piece's shadow
    // would wrap round onto the screen.
    for (auto [read, field] : {std::pair{x, &origin.x}, std::pair{y, &origin.y}})
      if (std::isfinite(read)) *field = std::clamp(read, -kFarOffScreen, kFarOffScreen);
  }
}

void DecodeLetter::Reset(int layout) {
  for (LetterWord& word : m_wordsList) {
    // origins has a single entry, so 0 is the only valid layout.
    word.pos = word.origins[layout];
    word.elapsed = 0;
    word.locked = false;
    word.mouseOver = false;
  }
  m_layoutIndex = layout;
  m_dragWordIndex = -1;
}

void DecodeLetter::LogUnplaceableWords() const {
  const bool anyRequired =
      std::any_of(m_wordsList.begin(), m_wordsList.end(), [](const LetterWord& w) { return w.required; });
  if (!anyRequired) a_log("DecodeLetter - '%s' has no word to place", m_letterDir.c_str());
  const aRect play(PLAY_LEFT, PLAY_TOP, PLAY_WIDTH, PLAY_HEIGHT), screen(0, 0, 1024, 768);
  for (size_t i = 0; i < m_wordsList.size(); ++i) {
    const LetterWord& word = m_wordsList[i];
    if (!word.required) continue;
    const char* why = nullptr;
    aRect target = word.wordRect;
    target.Offset(short(m_letterX), short(m_letterY));
    aRect start = word.wordRect;
    start.x = short(word.origins[0].x);
    start.y = short(word.origins[0].y);
    // The mouse keeps its point on a carried piece and must be inside the play area to put it
    // down, so some of the piece is always in there. The quarter is the same bound as in Update;
    // change both together.
    if (reachableOverlap(target, play) <= area(word.wordRect) / 4)
      why = "its blank lies outside the play area";
    else if (area(start.Intersection(screen)) == 0)
      why = "it starts off the screen";
    if (why)
      a_log("DecodeLetter - word %d (%d, %d, %d x %d) of '%s' can never be placed: %s", int(i), word.wordRect.x,
            word.wordRect.y, word.wordRect.width, word.wordRect.height, m_letterDir.c_str(), why);
  }
}

void DecodeLetter::Update(float elapsed) {
  // Runs before the completion test, so highlights still fade once the round is over.
  for (LetterWord& word : m_wordsList) word.Update(elapsed);
  if (IsCompleted()) return;
  int mx = 0, my = 0;
  auto* input = static_cast<aInputServer*>(mApp->kernel_is);
  if (input) input->getMouseCursorPos(mx, my);
  const bool clicked = input && input->isMouseButtonDownNow(0);
  if (m_dragWordIndex != -1) {
    LetterWord& carried = m_wordsList[size_t(m_dragWordIndex)];
    // Moving by the difference keeps the point where the piece was grabbed under the mouse.
    carried.pos.x += float(mx - m_lastMouseX);
    carried.pos.y += float(my - m_lastMouseY);
    const aRect play(PLAY_LEFT, PLAY_TOP, PLAY_WIDTH, PLAY_HEIGHT);
    if (clicked && play.isPointInRect(short(mx), short(my))) {
      // The piece in the letter's own coordinates, where the word rectangles lie: with the letter
      // at 229, a piece at 300 has x = 71.
      const aRect r(short(int(carried.pos.x) - m_letterX), short(int(carried.pos.y) - m_letterY),
                    carried.wordRect.width, carried.wordRect.height);
      // A blank must be covered by more than a quarter of the piece, and the best covered one
      // wins. An 80 x 20 piece starts from 400, so 500 over its own blank is enough, unless
      // another blank, filled or not, has 600.
      int best = area(r) / 4, bestIndex = -1;
      for (size_t i = 0; i < m_wordsList.size(); ++i) {
        if (!m_wordsList[i].required) continue;
        const int overlap = area(m_wordsList[i].wordRect.Intersection(r));
        if (overlap > best) {
          best = overlap;
          bestIndex = int(i);
        }
      }
      // Decoys are skipped as targets, so a carried decoy can never match its own index and goes
      // back.
      if (bestIndex == m_dragWordIndex) {
        carried.pos = D3DXVECTOR2(float(m_letterX + carried.wordRect.x), float(m_letterY + carried.wordRect.y));
        carried.locked = true;
        carried.mouseOver = false;
        PlayOnce(m_sndLock);
      } else {
        PlayOnce(m_sndPlaceBack);
        carried.pos = carried.origins[m_layoutIndex];
      }
      m_dragWordIndex = -1;
    }
  } else {
    int over = -1;
    // Backwards, because later words are drawn on top. The loop goes on after a hit to clear the
    // highlight of the others.
    for (int i = int(m_wordsList.size()) - 1; i >= 0; --i) {
      LetterWord& word = m_wordsList[size_t(i)];
      // The mouse is moved into the layout's coordinates to reuse HasPoint: at 310 over a piece at
      // 300 whose rectangle starts at 40 it becomes 50, 10 pixels inside.
      const bool hit = over == -1 && !word.locked &&
                       word.HasPoint(mx + word.wordRect.x - int(word.pos.x), my + word.wordRect.y - int(word.pos.y));
      if (hit) over = i;
      word.MouseOver(hit);
    }
    if (over != -1 && clicked) {
      m_dragWordIndex = over;
      PlayOnce(m_sndGrab);
    }
  }
  // Stored while nothing is carried too, otherwise a piece would jump in the first frame after the
  // grab.
  m_lastMouseX = mx;
  m_lastMouseY = my;
  // True for an empty list as well, so a letter without required words completes in its first
  // Update.
  const bool allLocked =
      std::all_of(m_wordsList.begin(), m_wordsList.end(), [](const LetterWord& w) { return !w.required || w.locked; });
  if (allLocked) BonusRound::SetCompleted();
}

void DecodeLetter::Render() {
  if (m_imgBack) m_imgBack->draw(PLAY_LEFT, 0);
  if (m_imgPaper) {
    // Without decoys the whole letter is text.
    const int textHeight = m_validTextHeight >= 0 ? m_validTextHeight : m_imgPaper->getHeight();
    const aRect text(0, 0, (unsigned short)m_imgPaper->getWidth(), (unsigned short)textHeight);
    m_imgPaper->drawRect(short(m_letterX), short(m_letterY), text);
    if (m_imgText) m_imgText->drawRect(short(m_letterX), short(m_letterY), text);
  }
  // The letter above was drawn with all its words; each open blank is covered again with bare
  // paper and the placement mark.
  for (const LetterWord& word : m_wordsList) {
    if (!word.required || word.locked) continue;
    const short x = short(m_letterX + word.wordRect.x), y = short(m_letterY + word.wordRect.y);
    if (m_imgPaper) m_imgPaper->drawRect(x, y, word.wordRect);
    if (m_imgPlacement) m_imgPlacement->drawRect(x, y, word.wordRect);
  }
  for (size_t i = 0; i < m_wordsList.size(); ++i)
    if (!m_wordsList[i].locked && int(i) != m_dragWordIndex) m_wordsList[i].Draw();
  if (m_dragWordIndex != -1) m_wordsList[size_t(m_dragWordIndex)].Draw();
}

void DecodeLetter::SetCompleted() {
  for (LetterWord& word : m_wordsList) {
    if (!word.required || word.locked) continue;
    word.pos = D3DXVECTOR2(float(m_letterX + word.wordRect.x), float(m_letterY + word.wordRect.y));
    word.locked = true;
    word.mouseOver = false;
  }
  // Render draws the carried index without looking at locked, so it must not outlive the skip.
  m_dragWordIndex = -1;
  BonusRound::SetCompleted();
}
