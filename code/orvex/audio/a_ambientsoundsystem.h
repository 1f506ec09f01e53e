#pragma once
// A soundscape: sounds that come and go at random intervals, each at a random volume and
// pan drawn from ranges in an option file; looping sounds fade in and out over their
// random play time. Driven by its owner: Play, Stop, and Update every frame.
#include <list>
#include <string>
#include <vector>

#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_optionsfile.h"

class aAmbientSoundSystem {
 public:
  // A random value source: one of its ranges, chosen uniformly, then a value in it.
  class ValuesList {
   public:
    struct Value {
      float min, max;
    };
    // Each text is "a" (the range a..a) or "a/b"; an entry that is no number is skipped
    // with a log line.
    void Create(const std::list<std::string>& l, float defVal);
    float GetRandomValue() const;

    float mDefault = 0.0f;
    std::vector<Value> mValues;
  };

  struct AmbientSound {
    aSound* mSound = nullptr;
    bool mLooped = false;
    ValuesList mPlayTime, mVolume, mPan, mPause, mDelay;
    float mFadeTime = 0.0f;
    bool mCurPlaying = false;
    float mCurTime = 0.0f;
    float mCurElapsed = 0.0f;
    float mCurVolume = 0.0f;
  };

  aAmbientSoundSystem(const std::string& fileName, aSoundManager* sm, const std::string& group);
  aAmbientSoundSystem(aOptionsFile& ini, aSoundManager* sm, const std::string& group);
  // Returns the clones to the manager; deleting a clone stops it.
  virtual ~aAmbientSoundSystem();
  aAmbientSoundSystem(const aAmbientSoundSystem&) = delete;
  aAmbientSoundSystem& operator=(const aAmbientSoundSystem&) = delete;

  void Play();
  void Stop();
  void Update(float elapsed);
  bool IsPlaying() const { return mActive; }
  // One sound for every section from the current one to the end.
  void Create(aOptionsFile& ini, const std::string& group);

  const std::list<AmbientSound>& GetSounds() const { return mSounds; }

 private:
  aSoundManager* mSM;
  std::list<AmbientSound> mSounds;
  bool mActive = false;
};
