/*
 * Carries a room through loading, visits and unloading, with its images and sounds grouped under
 * its name. LoadResources must come before Enter or Exit, which use mAmbience without a null test.
 * Enter restarts the stay clock that Update advances, and Update asks the timed hook until it
 * reports that it is done. Only the visit counter is saved.
 */
#include "game/Room.h"

#include <cstdio>

#include "game/GameApp.h"
#include "orvex/audio/a_ambientsoundsystem.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/kernel/a_types.h"

Room::ExitReason Room::mExitReason = Room::EXIT_WIN;

namespace {

// Consecutive room numbers from 0 in construction order, for the whole process.
int32_t NextRoomID() {
  static int32_t counter = 0;
  return counter++;
}

}  // namespace

Room::Room(const std::string& name)
    : SaveLoadEntity("r:" + name),
      mApp(static_cast<GameApp*>(aApplication::GetInstance())),
      mName(name),
      mRoomPath("data:rooms/" + name + "/"),
      mRoomID(NextRoomID()) {
  a_log("Constructing room [%02d] '%s' ", mRoomID, mName.c_str());
}

Room::~Room() = default;

bool Room::LoadSelf(SaveLoadSystem*, SaveReader& in) { return GetValue(in, mTimesEnter); }

void Room::SaveSelf(SaveLoadSystem*, SaveWriter& out) { PutValue(out, mTimesEnter); }

void Room::LoadResources(aOptionsFile&) {
  if (mLoaded) return;
  mApp->mImageMan->LoadImages(ImageListFile(), mName);
  aSoundManager* sm = mApp->mSoundMan;
  // The group must be filled before the ambience is built on it and before IsSoundExist is asked
  // below.
  sm->LoadSounds(SoundListFile(), mName);

  // The first section is the header; every later one is an ambient sound.
  aOptionsFile ambient(mRoomPath + "sounds/ambient.ini");
  // sscanf leaves its target alone when the text holds no number, so zeroing first keeps the
  // volume of an earlier load from surviving.
  mMusVolume = 0;
  std::sscanf(ambient.getFromCurrentSection("musvolume").c_str(), "%f", &mMusVolume);
  ambient.nextSection();
  mAmbience = new aAmbientSoundSystem(ambient, sm, mName);

  mSndEnter = sm->IsSoundExist("room_enter", mName) ? sm->GetSound("room_enter", mName) : nullptr;
  mSndExit = sm->IsSoundExist("room_exit", mName) ? sm->GetSound("room_exit", mName) : nullptr;
  mLoaded = true;
}

void Room::UnloadResources() {
  if (!mLoaded) return;
  // The ambience goes before DeleteSounds removes the group it was built on; the enter and exit
  // pointers come from that group too, so they are cleared as well.
  delete mAmbience;
  mAmbience = nullptr;
  mSndEnter = nullptr;
  mSndExit = nullptr;
  mApp->mImageMan->DeleteImages(ImageListFile(), mName);
  mApp->mSoundMan->DeleteSounds(SoundListFile(), mName);
  mLoaded = false;
}

int Room::GetResourcesCount() {
  if (mLoaded) return 0;
  return int(mApp->mImageMan->GetCountOfFilesInList(ImageListFile()) +
             mApp->mSoundMan->GetCountOfFilesInList(SoundListFile()));
}

void Room::Reset() { mTimesEnter = 0; }

void Room::Update(float elapsed) {
  mElapsed += elapsed;
  if (!mSomeTimeDone && mElapsed >= SOME_TIME) mSomeTimeDone = OnSomeTimePassed();
}

void Room::PlayOnce(aSound* own, aSound* snd) {
  if (!snd) return;
  (own ? own : snd)->play();
}

void Room::Enter(aSound* snd) {
  PlayOnce(mSndEnter, snd);
  mAmbience->Play();
  mElapsed = 0;
  mSomeTimeDone = false;
  ++mTimesEnter;
}

void Room::Exit(aSound* snd) {
  PlayOnce(mSndExit, snd);
  mAmbience->Stop();
}
