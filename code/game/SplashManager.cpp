/*
 * Runs a sequence of still pictures read from a settings file. Play(true) begins it; then Update
 * and Render take turns until Update returns false. Update counts down the times in mCurSplash, a
 * working copy, and compares them with the untouched originals in mSplashList to get the alpha and
 * background that Render draws with. The end of the last splash goes through Play(false), which
 * frees the picture.
 */
#include "game/SplashManager.h"

#include <cstdio>
#include <cstdlib>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/input/a_inputserver.h"

namespace {

const int kKeySpace = 49, kKeyEscape = 53;

}  // namespace

SplashManager::SplashManager(const std::string& fileName) : gs(aGraphServer::GetInstance()) {
  aOptionsFile file(fileName);
  const std::string dir = file_extractDir(fileName);
  // One record for all sections: a colour that doesn't parse keeps the previous splash's.
  splash s;
  for (file.firstSection(); !file.isEndOfSections(); file.nextSection()) {
    if (file.getCurrentSectionName() != "splash") continue;
    s.mImageFile = dir + file.getFromCurrentSection("image");
    s.mCentered = file.getIntFromCurrentSection("centered") != 0;
    s.mSkipRes = file.getIntFromCurrentSection("skip");
    s.mFadeInTime = float(std::atof(file.getFromCurrentSection("fadeintime").c_str()));
    s.mFadeOutTime = float(std::atof(file.getFromCurrentSection("fadeouttime").c_str()));
    s.mShowTime = float(std::atof(file.getFromCurrentSection("showtime").c_str()));
    unsigned int color = 0;
    if (std::sscanf(file.getFromCurrentSection("fadeincolor").c_str(), "%x", &color) == 1) s.mFadeInColor = color;
    if (std::sscanf(file.getFromCurrentSection("fadeoutcolor").c_str(), "%x", &color) == 1) s.mFadeOutColor = color;
    mSplashList.push_back(s);
  }
}

SplashManager::~SplashManager() { delete mCurImage; }

void SplashManager::Play(bool start) {
  if (start) {
    // With an empty list IsPlaying stays false, so Update and Render do nothing.
    if (mSplashList.empty()) return;
    mCurIndex = mShownIndex = 0;
    mCurSplash = mSplashList[0];
    SetBackground(mCurSplash.mFadeInColor);
    LoadPicture(mCurSplash);
    mAlpha = 0;
    return;
  }
  mCurIndex = mShownIndex = -1;
  SetBackground(0xFF000000u);
  delete mCurImage;
  // Cleared so that LoadPicture makes a new image on the next start and the destructor has nothing
  // left to delete.
  mCurImage = nullptr;
}

bool SplashManager::Update(float elapsed) {
  if (!IsPlaying()) return false;
  const splash& own = mSplashList[size_t(mShownIndex)];
  if (mCurSplash.mFadeInTime > 0) {
    // With 2 seconds set and 0.5 left the alpha is 1 - 0.5 / 2 = 0.75. Once the time drops below
    // zero, the code falls through to the next phase in the same call.
    mCurSplash.mFadeInTime -= elapsed;
    if (mCurSplash.mFadeInTime >= 0) {
      mAlpha = 1 - mCurSplash.mFadeInTime / own.mFadeInTime;
      SetBackground(mCurSplash.mFadeInColor);
      return true;
    }
  }
  if (mCurSplash.mShowTime > 0) {
    mCurSplash.mShowTime -= elapsed;
    if (mCurSplash.mShowTime >= 0) {
      mAlpha = 1;
      SetBackground(mCurSplash.mFadeInColor);
      if (mCurSplash.mSkipRes != 0 && SkipRequested()) {
        // A skip counts only while the picture stands still. Clearing the times sends the next
        // call straight to the fade-out.
        mCurSplash.mFadeInTime = mCurSplash.mShowTime = 0;
        // Taken as the last splash, so the test after the fade-out ends the sequence instead of
        // loading the next picture.
        if (mCurSplash.mSkipRes == 2) mCurIndex = int(mSplashList.size()) - 1;
      }
      return true;
    }
  }
  if (mCurSplash.mFadeOutTime > 0) {
    mCurSplash.mFadeOutTime -= elapsed;
    if (mCurSplash.mFadeOutTime >= 0) {
      mAlpha = mCurSplash.mFadeOutTime / own.mFadeOutTime;
      SetBackground(mCurSplash.mFadeOutColor);
      return true;
    }
  }
  if (mCurIndex != int(mSplashList.size()) - 1) {
    mShownIndex = ++mCurIndex;
    mCurSplash = mSplashList[size_t(mCurIndex)];
    LoadPicture(mCurSplash);
    mAlpha = 0;
  } else {
    Play(false);
  }
  return IsPlaying();
}

void SplashManager::Render() {
  // mCurImage exists whenever the sequence plays: Play(true) loads it, and Play(false) deletes it
  // as it ends the sequence.
  if (!IsPlaying() || !gs || !gs->beginScene()) return;
  const int w = mCurImage->getWidth(), h = mCurImage->getHeight();
  const int sw = gs->getScreenWidth(), sh = gs->getScreenHeight();
  const unsigned color = unsigned(D3DXCOLOR(1, 1, 1, mAlpha));
  // A picture that didn't load has no size: the frame is the background alone.
  if (w > 0 && h > 0) {
    if (mCurSplash.mCentered) {
      mCurImage->drawf(float((sw - w) / 2), float((sh - h) / 2), color);
    } else {
      // Each axis has its own factor, so the picture fills the screen without keeping its
      // proportions: 800x600 on 1600x900 gives 2 and 1.5.
      D3DXVECTOR2 zoom(float(sw) / float(w), float(sh) / float(h));
      mCurImage->drawf(0, 0, color, &zoom);
    }
  }
  gs->endScene();
}

void SplashManager::LoadPicture(const splash& s) {
  if (!mCurImage) mCurImage = new aImage();
  mCurImage->load(s.mImageFile, D3DFMT_R5G6B5, D3DFMT_A8R8G8B8);
}

void SplashManager::SetBackground(uint32_t color) {
  if (gs) gs->setBgColor(color);
}

bool SplashManager::SkipRequested() const {
  aApplication* app = aApplication::GetInstance();
  auto* input = app ? static_cast<aInputServer*>(app->kernel_is) : nullptr;
  return input && (input->isMouseButtonDownNow() || input->isKeyDownNow(kKeySpace, kKeyEscape));
}
