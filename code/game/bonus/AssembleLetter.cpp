/*
 * Runs a jigsaw of torn pieces held in one list whose order is the depth: the front is tested
 * first for a hit and drawn last. The constructor reads the pieces, LoadLayouts gives them their
 * starts and Reset puts them there, in that order. Update then picks up, carries, turns or puts
 * down one piece, using the cursor position of the previous frame. Once all pieces are locked it
 * reports to BonusRound, and from then on Update just runs the closing fade that Render shows.
 */
#include "game/bonus/AssembleLetter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/bonus/BonusRoundFactory.h"
#include "orvex/audio/a_sound.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/file/a_stringlist.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guistyle.h"
#include "orvex/input/a_inputserver.h"
#include "orvex/util/a_random.h"
#include "platform/p_input.h"

BONUS_REGISTER_ROUND_CLASS("AssembleLetter", AssembleLetter);

namespace {

// The cursor at the last Update, refreshed also while nothing is carried, so that a piece just
// picked up does not jump. All rounds of this class share it.
int last_mx = 0, last_my = 0;
const float HIGHLIGHT_SPEED = 5.0f;
const float kQuarterTurn = 1.5707964f;
const int kMacSpace = 49, kMacControl = 59;

}  // namespace

void AssembleLetter::Piece::Draw(bool inHand, unsigned long colour) {
  if (!image) return;
  if (locked) {
    image->drawf(pos.x, pos.y, unsigned(colour));
    return;
  }
  const D3DXVECTOR2 centre(float(image->getWidth() / 2), float(image->getHeight() / 2));
  // The shadow stays at the true position while a piece in hand is drawn 3 pixels left and 1 up,
  // which makes it look lifted.
  image->drawf(pos.x, pos.y + 2, 0xD0202020u, nullptr, rotAngle, &centre);
  const float x = inHand ? pos.x - 3 : pos.x, y = inHand ? pos.y - 1 : pos.y;
  image->drawf(x, y, 0xFFFFFFFFu, nullptr, rotAngle, &centre);
  // Green laid over the picture, at most about half opaque: a full highlight gives alpha 127.
  if (elapsed != 0) image->drawf(x, y, (unsigned(0.5f * elapsed * 255.0f) << 24) | 0x00FF00u, nullptr, rotAngle, &centre);
}

bool AssembleLetter::Piece::HasPoint(int x, int y) const {
  if (!image) return false;
  const int w = image->getWidth(), h = image->getHeight();
  int dx = x - (int(pos.x) + w / 2), dy = y - (int(pos.y) + h / 2);
  // Back by each counter-clockwise quarter turn: one clockwise turn on the screen.
  for (int i = 0; i < pos.orientation; ++i) {
    // For a 40 x 20 picture turned once, a point 15 above the centre, (0, -15), becomes (15, 0)
    // and so pixel (35, 10), which is inside.
    const int t = dx;
    dx = -dy;
    dy = t;
  }
  const int px = w / 2 + dx, py = h / 2 + dy;
  if (px < 0 || py < 0 || px >= w || py >= h) return false;
  return (const_cast<aImage*>(image)->getColorAt(px, py) >> 24) > 32;
}

void AssembleLetter::Piece::Update(float frameTime) {
  // At speed 5 the highlight fills or empties in 0.2 s.
  elapsed = std::clamp(elapsed + (selected ? 1.0f : -1.0f) * HIGHLIGHT_SPEED * frameTime, 0.0f, 1.0f);
}

AssembleLetter::AssembleLetter(aOptionsFile& level) : BonusRound("letter_assemble", level) {
  m_letterDir = mRoundResDir + level.getFromCurrentSection("Letter") + "/";
  aImageManager& im = *mApp->mImageMan;
  im.LoadImages(m_letterDir + "ImageList.txt", "letter");
  m_imgBack = im.GetImage("background", "bonus");
  if (mApp->mGuiServer) m_frame = mApp->mGuiServer->GetStyle("assemble_letter_frame");
  InitSoundsList(*mApp->mSoundMan, "", "letter_assemble_grab", &m_sndGrab, "letter_assemble_placeback",
                 &m_sndPlaceBack, "letter_assemble_lock", &m_sndLock, "letter_assemble_rotate", &m_sndRotate,
                 "letter_assemble_completed", &m_sndCompleted, nullptr);

  aStringList layout(m_letterDir + "layout.txt");
  int width = 0, height = 0;
  for (layout.first(); !layout.isEnd();) {
    auto* piece = new Piece;
    piece->name = layout.getCurrentElem();
    layout.next();
    // The end checks let a layout cut off within its last triple leave the missing coordinates at
    // 0.
    if (!layout.isEnd()) std::sscanf(layout.getCurrentElem().c_str(), "%d", &piece->letterX);
    layout.next();
    if (!layout.isEnd()) std::sscanf(layout.getCurrentElem().c_str(), "%d", &piece->letterY);
    layout.next();
    piece->image = im.GetImage(piece->name, "letter");
    if (piece->image) {
      // The letter's size is the box from its origin that holds every piece with a picture; Render
      // draws the frame around it.
      width = std::max(width, piece->letterX + piece->image->getWidth());
      height = std::max(height, piece->letterY + piece->image->getHeight());
    }
    m_piecesList.push_back(piece);
  }
  m_letterRect.width = (unsigned short)width;
  m_letterRect.height = (unsigned short)height;
  m_completeFade = 0;
  LoadLayouts();
  Reset(int(a_rand(1u)));

  // A piece that can never be put in place leaves the round to the skip button.
  for (const Piece* piece : m_piecesList) {
    if (!piece->image) {
      a_log("AssembleLetter - piece '%s' has no picture: the round can only be skipped", piece->name.c_str());
      continue;
    }
    const int x = m_letterRect.x + piece->letterX, y = m_letterRect.y + piece->letterY;
    if (x < SCENE_LEFT || y < 0 || x + piece->image->getWidth() > SCREEN_WIDTH ||
        y + piece->image->getHeight() > SCREEN_HEIGHT)
      a_log("AssembleLetter - piece '%s' has its place (%d, %d) outside the screen: the round can only be skipped",
            piece->name.c_str(), x, y);
  }
}

AssembleLetter::~AssembleLetter() {
  for (Piece* piece : m_piecesList) delete piece;
  if (mApp && mApp->mImageMan) mApp->mImageMan->DeleteImages(m_letterDir + "ImageList.txt", "letter");
}

void AssembleLetter::LoadLayouts() {
  for (Piece* piece : m_piecesList) {
    // Random starts are the fallback for pieces that params.ini does not place.
    piece->origins.x = float(a_rand(229, 974));
    piece->origins.y = float(a_rand(50, 718));
    piece->origins.orientation = 0;
  }
  m_letterRect.x = 229;
  m_letterRect.y = 50;

  aOptionsFile params(m_letterDir + "params.ini");
  params.firstSection();
  if (params.isEndOfSections()) return;
  if (params.isKeyExistInCurrentSection("x")) m_letterRect.x = short(params.getIntFromCurrentSection("x"));
  if (params.isKeyExistInCurrentSection("y")) m_letterRect.y = short(params.getIntFromCurrentSection("y"));
  params.nextSection();
  if (params.isEndOfSections()) return;
  for (Piece* piece : m_piecesList) {
    if (!params.isKeyExistInCurrentSection(piece->name)) continue;
    Position& o = piece->origins;
    std::sscanf(params.getFromCurrentSection(piece->name).c_str(), "%f,%f,%d", &o.x, &o.y, &o.orientation);
    // Brings the turns into 0 to 3, so -1 becomes 3 and 5 becomes 1. HasPoint counts turns in a
    // loop, which a negative number would skip while the picture was still drawn turned.
    o.orientation = ((o.orientation % 4) + 4) % 4;
  }
}

void AssembleLetter::Reset(int layout) {
  for (Piece* piece : m_piecesList) {
    piece->pos = piece->origins;
    piece->elapsed = 0;
    piece->selected = piece->locked = false;
    piece->rotAngle = float(piece->pos.orientation) * kQuarterTurn;
  }
  m_layoutIndex = layout;
  m_draggingPiece = m_hoverPiece = nullptr;
}

void AssembleLetter::Turn(Piece* piece) {
  piece->pos.orientation = (piece->pos.orientation + 1) % 4;
  piece->rotAngle = float(piece->pos.orientation) * kQuarterTurn;
  PlayOnce(m_sndRotate);
}

void AssembleLetter::PutDown(Piece* piece) {
  const float placeX = float(m_letterRect.x + piece->letterX), placeY = float(m_letterRect.y + piece->letterY);
  const float dx = piece->pos.x - placeX, dy = piece->pos.y - placeY;
  // With its place at (300, 200), an upright piece dropped at (314, 190) locks; at (315, 190) it
  // does not, as the limit is strict.
  if (std::fabs(dx) < LOCK_DISTANCE && std::fabs(dy) < LOCK_DISTANCE && piece->pos.orientation == 0) {
    // A locked piece goes to the back of the list, so loose pieces are drawn over it.
    m_piecesList.remove(piece);
    m_piecesList.push_back(piece);
    piece->locked = true;
    piece->pos.x = placeX;
    piece->pos.y = placeY;
    PlayOnce(m_sndLock);
  } else {
    const int w = piece->image ? piece->image->getWidth() : 0, h = piece->image ? piece->image->getHeight() : 0;
    // The lower bound is applied first, so a picture too wide for the scene ends at the right edge
    // of the screen.
    piece->pos.x = std::min(std::max(piece->pos.x, float(SCENE_LEFT)), float(SCREEN_WIDTH - w));
    piece->pos.y = std::min(std::max(piece->pos.y, 0.0f), float(SCREEN_HEIGHT - h));
    PlayOnce(m_sndPlaceBack);
  }
}

void AssembleLetter::Update(float elapsed) {
  if (IsCompleted()) {
    m_completeFade = std::min(1.0f, m_completeFade + 2 * elapsed);
    return;
  }
  auto* input = static_cast<aInputServer*>(mApp->kernel_is);
  int mx = last_mx, my = last_my;
  if (input) input->getMouseCursorPos(mx, my);
  const bool leftDown = input && input->isMouseButtonDownNow(0);
  const bool rightDown = input && input->isMouseButtonDownNow(1);

  if (!m_draggingPiece) {
    Piece* hovered = nullptr;
    for (Piece* piece : m_piecesList)
      if (!piece->locked && piece->HasPoint(mx, my)) {
        hovered = piece;
        break;
      }
    if (hovered && leftDown) {
      m_draggingPiece = hovered;
      // The front of the list is drawn over the rest. The search loop has already ended, so
      // changing the list here upsets no iteration.
      m_piecesList.remove(hovered);
      m_piecesList.push_front(hovered);
      PlayOnce(m_sndGrab);
    }
    if (hovered != m_hoverPiece) {
      if (m_hoverPiece) m_hoverPiece->Select(false);
      if (hovered) hovered->Select(true);
      m_hoverPiece = hovered;
    }
  } else {
    // Adding the cursor's movement, not its position, keeps the grip at the spot where the piece
    // was clicked.
    m_draggingPiece->pos.x += float(mx - last_mx);
    m_draggingPiece->pos.y += float(my - last_my);
    // Space turns once per press: a held key would spin the piece every frame.
    const bool space = input && input->isKeyDownNow(kMacSpace);
    // Tested before the put-down, because Control with a left click satisfies both conditions.
    if (rightDown || space || (leftDown && platform::macIsKeyDown(kMacControl))) {
      Turn(m_draggingPiece);
    } else if (leftDown) {
      PutDown(m_draggingPiece);
      m_draggingPiece = nullptr;
    }
  }
  last_mx = mx;
  last_my = my;

  for (Piece* piece : m_piecesList) piece->Update(elapsed);
  // An empty list also counts as done. The call names the base class because this class's own
  // SetCompleted just locks the pieces.
  if (std::all_of(m_piecesList.begin(), m_piecesList.end(), [](const Piece* p) { return p->locked; }))
    BonusRound::SetCompleted();
}

void AssembleLetter::Render() {
  if (m_imgBack) m_imgBack->drawf(float(SCENE_LEFT), 0);
  if (m_frame) {
    const aRect r(short(m_letterRect.x - 10), short(m_letterRect.y - 10), (unsigned short)(m_letterRect.width + 13),
                  (unsigned short)(m_letterRect.height + 20));
    m_frame->Render(&r, (unsigned long)(unsigned(std::lround((1 - m_completeFade) * 255.0f)) << 24 | 0xFFFFFFu));
  }
  // Locked pieces are dimmed to grey 191 (0.75 * 255) and brighten to 255 as the frame fades out.
  const unsigned grey = unsigned(std::lround((0.75f + 0.25f * m_completeFade) * 255.0f));
  const unsigned long colour = 0xFF000000u | grey << 16 | grey << 8 | grey;
  for (auto it = m_piecesList.rbegin(); it != m_piecesList.rend(); ++it) (*it)->Draw(*it == m_draggingPiece, colour);
}

void AssembleLetter::OnCompleteMessageAppear() { PlayOnce(m_sndCompleted); }

void AssembleLetter::SetCompleted() {
  for (Piece* piece : m_piecesList) {
    if (piece->locked) continue;
    piece->locked = true;
    piece->pos.x = float(m_letterRect.x + piece->letterX);
    piece->pos.y = float(m_letterRect.y + piece->letterY);
    piece->pos.orientation = 0;
    piece->rotAngle = 0;
  }
  // If the piece stayed in hand, the next Update would carry it off its place by the cursor's
  // movement before completing the round.
  m_draggingPiece = nullptr;
}
