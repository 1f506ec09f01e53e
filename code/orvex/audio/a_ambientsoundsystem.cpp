/*
 * Turns the sections of an option file into sound clones and takes each through its own cycle of
 * waiting and playing. Create fills the list, Play puts every sound into its first wait, and
 * Update does the rest. mCurTime and mCurElapsed serve both phases: they measure the wait while a
 * sound is silent and the play time while a loop is heard. Volume, pan and times are drawn afresh
 * for each round.
 */
#include "a_ambientsoundsystem.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "orvex/util/a_random.h"

namespace {

// The value list of a key, read from the section of that name; empty when the current
// section has no such key.
std::list<std::string> valueList(aOptionsFile& ini, const std::string& section, const std::string& key) {
  std::list<std::string> l;
  if (ini.isKeyExistInCurrentSection(key)) ini.getList(&l, section, key);
  return l;
}

}  // namespace

void aAmbientSoundSystem::ValuesList::Create(const std::list<std::string>& l, float defVal) {
  mDefault = defVal;
  mValues.clear();
  for (const std::string& text : l) {
    Value v{0.0f, 0.0f};
    int n = std::sscanf(text.c_str(), "%f/%f", &v.min, &v.max);
    if (n == 1) v.max = v.min;
    // "nan", "inf", 1e40 (infinite as a float) or a range too wide to draw from would give
    // values that are no number.
    if (n < 1 || !std::isfinite(v.max - v.min)) {
      a_log("aAmbientSoundSystem. Skipped value \"%s\": not a number", text.c_str());
      continue;
    }
    mValues.push_back(v);
  }
}

float aAmbientSoundSystem::ValuesList::GetRandomValue() const {
  // Reached when the key is absent and also when each of its entries was skipped.
  if (mValues.empty()) return mDefault;
  const Value& v = mValues[a_rand(unsigned(mValues.size()))];
  return a_randf(v.min, v.max);
}

aAmbientSoundSystem::aAmbientSoundSystem(const std::string& fileName, aSoundManager* sm, const std::string& group)
    : mSM(sm) {
  aOptionsFile ini(fileName);
  Create(ini, group);
}

aAmbientSoundSystem::aAmbientSoundSystem(aOptionsFile& ini, aSoundManager* sm, const std::string& group) : mSM(sm) {
  Create(ini, group);
}

aAmbientSoundSystem::~aAmbientSoundSystem() {
  // The clones go back through the manager, so it must outlive this object.
  for (AmbientSound& s : mSounds) mSM->DeleteClone(s.mSound);
}

void aAmbientSoundSystem::Create(aOptionsFile& ini, const std::string& group) {
  // Starts at the section the file stands on and leaves it at the end. Sounds are appended, so a
  // second call adds to the list.
  for (; !ini.isEndOfSections(); ini.nextSection()) {
    std::string name = ini.getCurrentSectionName();
    // The given group is searched first, then the sound is asked for without one.
    aSound* source = mSM->IsSoundExist(name, group) ? mSM->GetSound(name, group) : mSM->GetSound(name, "");
    aSound* clone = mSM->CloneSound(source, false);
    if (!clone) continue;
    AmbientSound s;
    s.mSound = clone;
    s.mVolume.Create(valueList(ini, name, "volume"), 1.0f);
    s.mPan.Create(valueList(ini, name, "pan"), 0.0f);
    s.mPause.Create(valueList(ini, name, "pause"), 0.0f);
    s.mDelay.Create(valueList(ini, name, "delay"), 0.0f);
    s.mLooped = ini.isKeyExistInCurrentSection("loop") && ini.getIntFromCurrentSection("loop") != 0;
    if (s.mLooped) {
      // The default of -1 lets a loop without "playtime" run until Stop, since Update takes a
      // negative time as endless.
      s.mPlayTime.Create(valueList(ini, name, "playtime"), -1.0f);
      s.mFadeTime = 0.1f;
      if (ini.isKeyExistInCurrentSection("fade")) {
        std::string fade = ini.getFromCurrentSection("fade");
        float f = float(std::atof(fade.c_str()));
        if (std::isfinite(f))
          s.mFadeTime = f;
        else
          a_log("aAmbientSoundSystem. Skipped value \"%s\": not a number", fade.c_str());
      }
    }
    mSounds.push_back(s);
  }
}

void aAmbientSoundSystem::Play() {
  // A second Play leaves the running cycles as they are.
  if (mActive) return;
  mActive = true;
  for (AmbientSound& s : mSounds) {
    s.mSound->stop();
    s.mCurPlaying = false;
    // Only the first wait comes from the delay values; the later ones are drawn from the pause
    // values.
    s.mCurTime = s.mDelay.GetRandomValue();
    s.mCurElapsed = 0.0f;
  }
}

void aAmbientSoundSystem::Stop() {
  if (!mActive) return;
  mActive = false;
  for (AmbientSound& s : mSounds) {
    s.mSound->stop();
    s.mCurPlaying = false;
  }
}

void aAmbientSoundSystem::Update(float elapsed) {
  if (!mActive) return;
  for (AmbientSound& s : mSounds) {
    s.mCurElapsed += elapsed;
    if (s.mCurPlaying) {
      if (s.mLooped) {
        // The play time counts the stretch at full volume, with a fade on either side: 5 s with a
        // fade of 1 s ends at 7 s, fading out from 6 s.
        float end = s.mCurTime + 2.0f * s.mFadeTime;
        bool forever = s.mCurTime < 0.0f;
        if (!forever && s.mCurElapsed >= end) {
          s.mSound->stop();
        } else {
          float v = s.mCurVolume;
          // In that example 6.25 s gives (7 - 6.25) / 1, three quarters of the volume. With a fade
          // time of 0 neither division is reached, as the end test above already holds once the
          // play time is over.
          if (s.mFadeTime > s.mCurElapsed)
            v = s.mCurVolume * s.mCurElapsed / s.mFadeTime;
          else if (!forever && s.mCurElapsed >= s.mFadeTime + s.mCurTime)
            v = s.mCurVolume * (end - s.mCurElapsed) / s.mFadeTime;
          s.mSound->setRelativeVolume(v);
        }
      }
      // Catches a one-shot that has run out, a loop stopped just above, and a sound that got no
      // channel when started; each goes into a pause and is tried again after it.
      if (!s.mSound->isPlaying()) {
        s.mCurPlaying = false;
        s.mCurTime = s.mPause.GetRandomValue();
        s.mCurElapsed = 0.0f;
      }
    } else if (s.mCurElapsed >= s.mCurTime) {
      s.mCurPlaying = true;
      s.mCurVolume = s.mVolume.GetRandomValue();
      if (s.mLooped) {
        // A loop starts silent and restarts the clock, because the fade-in is computed from it on
        // the following calls.
        s.mSound->play(true, 0.0f, s.mPan.GetRandomValue());
        s.mCurTime = s.mPlayTime.GetRandomValue();
        s.mCurElapsed = 0.0f;
      } else {
        s.mSound->play(false, s.mCurVolume, s.mPan.GetRandomValue());
      }
    }
  }
}
