/*
 * Runs the title backdrop from one clock, mElapsed, which Restart sets and Update advances. The
 * clock is negative during the mask wipe, and the logo is drawn from 0 on. Update also drifts the
 * clouds, moves the birds and steps the movie, while Render paints from back to front. RenderMask
 * is a separate call, so the caller can draw the menu between the backdrop and the wipe.
 */
#include "game/TitleScreen.h"

#include <cmath>
#include <cstdio>

#include "game/GameHelpers.h"
#include "orvex/file/a_stringlist.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/util/a_random.h"
#include "orvex/video/a_theoravideo.h"

namespace {

const float kPi = 3.14159265f;
const float kScreenW = 1024, kScreenH = 768;
// Eight masks share the wipe: 8 x 0.09375 s = 0.75 s, so the two constants must change together.
const float kWipeTime = 0.75f, kMaskStep = 0.09375f;
const float kLogoAppears = 4;
// The logo image: the signature strip above the lettering strip, both 556 pixels wide.
const aRect kSignatureStrip(0, 0, 556, 85), kLetteringStrip(0, 85, 556, 84);
const float kLogoX = 35, kSignatureY = 25, kLetteringY = 110;
const int kBirdFrame = 32, kBirdFrames = 18;

unsigned colorOf(float r, float g, float b, float a) { return unsigned(D3DXCOLOR(r, g, b, a)); }

}  // namespace

TitleScreen::TitleScreen(aImageManager& imageManager) : mWaves(new aTheoraVideo()) {
  mWaves->Play("data:video/waves.mov", true);
  aImage *birdL = nullptr, *birdR = nullptr;
  InitImagesList(imageManager, "title", "clouds_layer_1", &mClouds[0].image, "clouds_layer_2", &mClouds[1].image,
                 "clouds_layer_3", &mClouds[2].image, "sky", &mImgSky, "front", &mImgFront, "logo", &mImgLogo,
                 "logo_highlight", &mImgLogoHighlight, "bird_l", &birdL, "bird_r", &birdR, "mask_1", &mImgMask[0],
                 "mask_2", &mImgMask[1], "mask_3", &mImgMask[2], "mask_4", &mImgMask[3], "mask_5", &mImgMask[4],
                 "mask_6", &mImgMask[5], "mask_7", &mImgMask[6], "mask_8", &mImgMask[7], nullptr);
  mClouds[0].y = 135;
  mClouds[0].speed = 1;
  mClouds[1].speed = 2.5f;
  mClouds[2].speed = 4;

  aStringList lines("data:signature.txt");
  for (lines.first(); !lines.isEnd(); lines.next()) {
    short x, y, w, h;
    // A line without four numbers is skipped. The rectangle is both the part of the logo image to
    // copy and the stroke's offset from the signature's corner.
    if (std::sscanf(lines.getCurrentElem().c_str(), "%hd %hd %hd %hd", &x, &y, &w, &h) == 4)
      mSignature.push_back(aRect(x, y, (unsigned short)w, (unsigned short)h));
  }

  aImage* birds[2] = {birdL, birdR};
  for (int i = 0; i < 2; ++i) {
    mBirdAnimTmpl[i].create(birds[i], nullptr, kBirdFrame, kBirdFrame, kBirdFrames);
    mBirdAnimTmpl[i].setMode(aAnim::MODE_LOOP);
  }
  Restart(true);
}

TitleScreen::~TitleScreen() { delete mWaves; }

void TitleScreen::Restart(bool fadeByMask) {
  mElapsed = fadeByMask ? -kWipeTime : 0;
  mBirdsSpawnRemain = a_randf(2, 5);
}

void TitleScreen::Update(float elapsed) {
  mElapsed += elapsed;
  for (CloudsLayer& layer : mClouds) {
    // A layer without a picture has no tile to wrap by.
    if (!layer.image) continue;
    layer.x += layer.speed * elapsed;
    // Tiles are drawn at twice their size, so the layer steps back by two widths once its left
    // edge passes 0; otherwise a gap would open at the left of the screen.
    if (layer.x > 0) layer.x -= 2.0f * float(layer.image->getWidth());
  }
  UpdateBirds(elapsed);
  mWaves->Update(elapsed);
}

void TitleScreen::UpdateBirds(float elapsed) {
  for (auto it = mBirdsList.begin(); it != mBirdsList.end();) {
    it->pos += it->velocity * elapsed;
    // The top is the sole exit tested. A bird that leaves by a side still climbs, as its angle
    // stays between 15 and 75 degrees, so it is erased in the end.
    if (it->pos.y <= -(float(it->anim.getHeight()) * it->scale)) {
      it = mBirdsList.erase(it);
    } else {
      it->anim.update(elapsed);
      ++it;
    }
  }
  mBirdsSpawnRemain -= elapsed;
  if (mBirdsSpawnRemain > 0) return;
  mBirdsSpawnRemain = a_randf(10, 15);
  LaunchFlock();
}

void TitleScreen::LaunchFlock() {
  const unsigned side = a_rand(2u);
  const float centreX = 318 + float(a_rand(637u)), centreY = 300;
  const float heading = a_randf(kPi / 6, kPi / 3);
  const int count = a_rand(5, 20);
  for (int i = 0; i < count; ++i) {
    Bird bird;
    bird.pos.x = centreX + a_randf(-20, 20);
    bird.pos.y = centreY + a_randf(-20, 20);
    bird.scale = a_randf(0.1f, 0.5f);
    // A larger bird flies faster, flaps quicker and is drawn more opaque. Scale 0.3 gives 70 + 0.2
    // * 30 / 0.4 = 85 pixels a second and 25 frames a second.
    const float speed = 70 + (bird.scale - 0.1f) * 30 / 0.4f;
    const float angle = heading + a_randf(-kPi / 12, kPi / 12);
    bird.velocity = D3DXVECTOR2(std::cos(angle) * speed, -speed * std::sin(angle));
    if (side == 0) bird.velocity.x = -bird.velocity.x;
    bird.anim = mBirdAnimTmpl[side];
    bird.anim.setFrameTime(1 / (15 + (bird.scale - 0.1f) * 20 / 0.4f));
    // A random first frame keeps the flock from flapping in step.
    bird.anim.goFrameByNumber((unsigned short)a_rand(unsigned(bird.anim.getFrameCount())), 0);
    bird.anim.play();
    mBirdsList.push_back(bird);
  }
}

void TitleScreen::Render() {
  const float waveTop = kScreenH - float(mWaves->GetHeight());
  if (mImgSky && mImgSky->getHeight() > 0) {
    D3DXVECTOR2 zoom(1, waveTop / float(mImgSky->getHeight()));
    mImgSky->drawf(0, 0, 0xFFFFFFFFu, &zoom);
  }
  D3DXVECTOR2 double_(2, 2);
  for (const CloudsLayer& layer : mClouds) {
    if (!layer.image || layer.image->getWidth() == 0) continue;
    // Neighbouring tiles overlap by one pixel. A zero width would make the step -1 and the loop
    // endless, hence the check above.
    const float step = 2.0f * float(layer.image->getWidth()) - 1;
    for (float x = layer.x; x < kScreenW; x += step) layer.image->drawf(x, layer.y, 0xFFFFFFFFu, &double_);
  }
  for (Bird& bird : mBirdsList) {
    D3DXVECTOR2 zoom(bird.scale, bird.scale);
    bird.anim.drawf(bird.pos, colorOf(0, 0, 0, 0.1f + (bird.scale - 0.1f) / 0.4f * 0.9f), &zoom, 0, nullptr);
  }
  mWaves->Draw(0, waveTop);
  if (mImgFront) mImgFront->drawf(0, 0);
  if (mElapsed >= 0) RenderLogo();
}

void TitleScreen::RenderLogo() {
  if (mElapsed >= kLogoAppears && mImgLogoHighlight)
    mImgLogoHighlight->drawf(kLogoX, kSignatureY, colorOf(1, 1, 1, std::fmin(mElapsed - kLogoAppears, 1)));
  if (!mImgLogo) return;
  // The lettering fades in and grows about the centre of its box.
  const float a = mElapsed < kLogoAppears ? mElapsed / kLogoAppears : 1;
  // At 2 s the scale is 0.95, so the strip moves right by 0.05 * 556 / 2 = 13.9 pixels and down by
  // 2.1, which keeps its centre still.
  const float s = mElapsed < kLogoAppears ? 0.9f + mElapsed * 0.1f / kLogoAppears : 1;
  D3DXVECTOR2 zoom(s, s);
  mImgLogo->drawRectf(kLogoX + (1 - s) * kLetteringStrip.width / 2, kLetteringY + (1 - s) * kLetteringStrip.height / 2,
                      kLetteringStrip, colorOf(1, 1, 1, a), &zoom);
  // The signature is written stroke by stroke from 1 s to 4 s.
  const float t = mElapsed - 1;
  if (t <= 0) return;
  // With 30 strokes, 2 s on the clock gives t = 1 and 10 strokes drawn. An empty stroke list shows
  // the whole signature from 1 s on.
  if (t < 3 && !mSignature.empty()) {
    const size_t drawn = size_t(float(mSignature.size()) * t / 3);
    for (size_t i = 0; i < drawn; ++i)
      mImgLogo->drawRectf(kLogoX + mSignature[i].x, kSignatureY + mSignature[i].y, mSignature[i]);
  } else {
    mImgLogo->drawRectf(kLogoX, kSignatureY, kSignatureStrip);
  }
}

void TitleScreen::RenderMask() {
  if (mElapsed >= 0) return;
  // Counts the masks left, from 8 down to 0. At -0.3 s p is 3.2: masks 0 to 2 are opaque, mask 3
  // has alpha 0.2 and the rest are skipped.
  const float p = mElapsed / -kMaskStep;
  const int whole = int(p);
  for (int i = 0; i < 8; ++i) {
    aImage* mask = mImgMask[i];
    if (whole < i) break;
    if (!mask || mask->getWidth() == 0 || mask->getHeight() == 0) continue;
    D3DXVECTOR2 zoom(kScreenW / float(mask->getWidth()), kScreenH / float(mask->getHeight()));
    mask->drawf(0, 0, colorOf(1, 1, 1, whole == i ? std::fmod(p, 1.0f) : 1), &zoom);
  }
}
