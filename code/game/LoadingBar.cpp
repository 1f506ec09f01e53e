/*
 * Draws the loading picture in the middle of the screen with a bar that fills as files come in.
 * Create hands over the images, Reset sets the count to reach, and UpdateRender counts a file and
 * draws when a frame is due; all of them work on the same static state.
 */
#include "game/LoadingBar.h"

#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"

aGraphServer* LoadingBar::gs = nullptr;
aImage* LoadingBar::img_i = nullptr;
aImage* LoadingBar::img_p = nullptr;
int LoadingBar::dx = 0;
int LoadingBar::dy = 0;
unsigned int LoadingBar::nTotal = 0;
unsigned int LoadingBar::nLoaded = 0;
aTime LoadingBar::timer;

void LoadingBar::Create(aGraphServer* _gs, aImage* _image, aImage* _progress, int _dx, int _dy) {
  gs = _gs;
  img_i = _image;
  img_p = _progress;
  dx = _dx;
  dy = _dy;
}

void LoadingBar::Reset(int filesTotal) {
  nTotal = unsigned(filesTotal);
  nLoaded = 0;
}

bool LoadingBar::UpdateRender(int filesLeft) {
  if (filesLeft >= 0) ++nLoaded;
  bool draw = nLoaded == 0 || nLoaded == nTotal || (nLoaded < nTotal && timer.getTimePeriodInSec() >= 0.1f);
  if (!draw) return true;
  timer.start();
  if (!gs || !gs->beginScene()) return true;
  int x = 0, y = 0;
  if (img_i) {
    x = (gs->getScreenWidth() - img_i->getWidth()) / 2;
    y = (gs->getScreenHeight() - img_i->getHeight()) / 2;
    img_i->draw(short(x), short(y));
  }
  if (img_p) {
    int w = img_p->getWidth(), h = img_p->getHeight() / 2;
    // 3 of 4 files on a bar 200 wide fill 150; the 64-bit product cannot overflow. The upper half
    // of the picture is the filling, the lower half goes over it.
    int filled = nTotal == 0 ? w : int(uint64_t(nLoaded) * unsigned(w) / nTotal);
    if (filled > 0) img_p->drawRect(short(x + dx), short(y + dy), aRect(0, 0, (unsigned short)filled, (unsigned short)h));
    img_p->drawRect(short(x + dx), short(y + dy), aRect(0, short(h), (unsigned short)w, (unsigned short)h));
  }
  gs->endScene();
  return true;
}
