#pragma once
// The still pictures shown when the program starts: each fades in from a background
// colour, stays, and fades out; a splash may let the player cut it short or skip the rest
// of the sequence. While it plays, the splash draws whole frames of its own.
#include <cstdint>
#include <string>
#include <vector>

class aGraphServer;
class aImage;

class SplashManager {
 public:
  struct splash {
    std::string mImageFile;
    bool mCentered = false;
    uint32_t mFadeInColor = 0xFF000000u, mFadeOutColor = 0xFF000000u;
    float mFadeInTime = 0, mFadeOutTime = 0;
    // 0 the splash can't be skipped; 2 a skip ends the whole sequence; else it ends this one.
    int mSkipRes = 0;
    float mShowTime = 0;
  };

  // Reads every section "splash" of the settings file; nothing plays yet.
  explicit SplashManager(const std::string& fileName);
  virtual ~SplashManager();
  SplashManager(const SplashManager&) = delete;
  SplashManager& operator=(const SplashManager&) = delete;

  void Play(bool start);
  bool IsPlaying() const { return mCurIndex != -1; }
  // Runs the phases; true while the sequence still plays.
  bool Update(float elapsed);
  // A complete frame, presented.
  void Render();

  const std::vector<splash>& GetSplashes() const { return mSplashList; }

 private:
  void LoadPicture(const splash& s);
  void SetBackground(uint32_t color);
  bool SkipRequested() const;

  std::vector<splash> mSplashList;
  aGraphServer* gs;
  int mCurIndex = -1;
  aImage* mCurImage = nullptr;
  splash mCurSplash;
  float mAlpha = 0;
  // The splash whose picture and times run: after a skip of the whole sequence mCurIndex
  // is already the last one while this splash still fades out.
  int mShownIndex = -1;
};
