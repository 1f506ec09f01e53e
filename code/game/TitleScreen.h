#pragma once
// The animated backdrop behind the title menu: a sky, three drifting cloud layers, flocks
// of birds, the looping waves movie, the foreground picture and the logo, whose lettering
// fades and grows in while its signature is drawn stroke by stroke, then glows. At its
// first appearance an eight-step mask wipe uncovers the screen, menu included.
#include <list>
#include <vector>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/gfx/a_anim.h"
#include "orvex/kernel/a_types.h"

class aImage;
class aImageManager;
class aTheoraVideo;

class TitleScreen {
 public:
  struct CloudsLayer {
    aImage* image = nullptr;
    float x = 0, y = 0;  // left edge of the first tile, and top
    float speed = 0;     // pixels a second
  };
  struct Bird {
    aAnim anim;
    D3DXVECTOR2 pos, velocity;
    float scale = 1;
  };

  // Fetches the images of group "title" from the image manager, which keeps them.
  explicit TitleScreen(aImageManager& imageManager);
  virtual ~TitleScreen();
  TitleScreen(const TitleScreen&) = delete;
  TitleScreen& operator=(const TitleScreen&) = delete;

  // With the wipe the title time starts at -0.75 s, else at 0; birds in flight stay.
  void Restart(bool fadeByMask);
  void Update(float elapsed);
  void Render();
  // The wipe; nothing once the title time has reached 0.
  void RenderMask();
  bool IsLogoAppeared() const { return mElapsed >= 4; }

  float GetElapsed() const { return mElapsed; }
  const CloudsLayer& GetCloudsLayer(int i) const { return mClouds[i]; }
  const std::list<Bird>& GetBirds() const { return mBirdsList; }
  size_t GetStrokeCount() const { return mSignature.size(); }

 private:
  void UpdateBirds(float elapsed);
  void LaunchFlock();
  void RenderLogo();

  std::vector<aRect> mSignature;
  CloudsLayer mClouds[3];
  aAnim mBirdAnimTmpl[2];
  float mBirdsSpawnRemain = 0;
  std::list<Bird> mBirdsList;
  float mElapsed = 0;
  aTheoraVideo* mWaves;
  aImage* mImgLogo = nullptr;
  aImage* mImgLogoHighlight = nullptr;
  aImage* mImgSky = nullptr;
  aImage* mImgFront = nullptr;
  aImage* mImgMask[8] = {};
};
