/*
 * Plays a timed list of rockets in a loop. ReadShow fills the shot types and the schedule, Update
 * runs the clock and calls LaunchShot, and LaunchShot fires a bullet system and wraps it in an
 * ActiveShot. The bullet's death callback adds the burst, and Update drops the shot once none of
 * its systems lives. Active shots keep pointers into m_shotTypes, so they must be cleared before
 * that vector changes, as Create does.
 */
#include "game/objects/SpyObjFireworks.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>

#include "game/GameApp.h"
#include "game/SpyObjectFactory.h"
#include "game/objects/ObjectHelpers.h"
#include "game/SpyRoom.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/particles/a_particlesmanager.h"
#include "orvex/util/a_random.h"

SPY_REGISTER_OBJECT_CLASS("Fireworks", SpyObjFireworks);

namespace {

constexpr float PI = 3.14159265358979f;
constexpr int SOUND_LAUNCH = 0, SOUND_EXPLODE = 1;

}  // namespace

aSound* SpyObjFireworks::ShotType::PlaySound(int list) const {
  const std::vector<aSound*>& entries = sounds[list];
  // An empty list returns before a_rand is asked to pick from a range of zero.
  if (entries.empty() || !sm) return nullptr;
  aSound* sound = entries[a_rand(unsigned(entries.size()))];
  if (!sound) return nullptr;
  // The clone belongs to the caller, so overlapping rockets each hold their own; ActiveShot hands
  // it back through DeleteClone in its destructor.
  aSound* clone = sm->CloneSound(sound, false);
  if (clone) clone->play();
  return clone;
}

SpyObjFireworks::ActiveShot::ActiveShot(const ShotType* type_, aParticlesManager* mgr_, aParticleSystem* bullet)
    : type(type_), mgr(mgr_), psBullet(bullet) {
  sndLaunch = type->PlaySound(SOUND_LAUNCH);
  if (!type->psNameTrail1.empty()) psTrail1 = mgr->Add(type->psNameTrail1, psBullet->GetEmitterPos(), 3, false, true);
  if (!type->psNameTrail2.empty()) psTrail2 = mgr->Add(type->psNameTrail2, psBullet->GetEmitterPos(), 3, false, true);
  // The callback keeps a raw pointer to this shot, so the shot must stay at one address. That is
  // why it cannot be copied and is held through a unique_ptr.
  psBullet->OnParticleDead(&OnBulletDead, this);
}

SpyObjFireworks::ActiveShot::~ActiveShot() {
  // The bullet has to go with the shot, because its callback points at the object being destroyed.
  for (aParticleSystem* system : {psBullet, psTrail1, psTrail2, psExplode})
    if (system) mgr->EraseSystem(system);
  if (type->sm) {
    type->sm->DeleteClone(sndLaunch);
    type->sm->DeleteClone(sndExplode);
  }
}

void SpyObjFireworks::ActiveShot::OnBulletDead(aParticleSystem*, aParticle* particle, void* self) {
  auto* shot = static_cast<ActiveShot*>(self);
  // psExplode doubles as the once-only flag: after a burst has been added, another particle death
  // in the same bullet system adds no second one.
  if (!shot->psExplode && !shot->type->psNameExplode.empty()) {
    shot->sndExplode = shot->type->PlaySound(SOUND_EXPLODE);
    shot->psExplode = shot->mgr->Add(shot->type->psNameExplode, particle->position, 3, false, true);
  }
  if (shot->psTrail1) shot->psTrail1->Stop();
  if (shot->psTrail2) shot->psTrail2->Stop();
}

bool SpyObjFireworks::ActiveShot::IsSystemAlive(aParticleSystem* system) {
  // A system whose emitter has finished still counts as alive until its last particle is gone.
  return system && (system->IsEmitterAlive() || system->GetParticlesAlive() > 0);
}

bool SpyObjFireworks::ActiveShot::Update() {
  bool alive = IsSystemAlive(psBullet);
  // The trails follow the first active particle of the bullet; when there is none they stay where
  // they were last put.
  if (const aParticle* head = psBullet->GetActiveParticles()) {
    if (psTrail1) psTrail1->MoveTo(head->position);
    if (psTrail2) psTrail2->MoveTo(head->position);
  }
  // The shot lasts as long as its slowest system, so the burst and the trails can fade out after
  // the bullet has died.
  return alive || IsSystemAlive(psTrail1) || IsSystemAlive(psTrail2) || IsSystemAlive(psExplode);
}

void SpyObjFireworks::ActiveShot::Draw() {
  for (aParticleSystem* system : {psBullet, psTrail1, psTrail2, psExplode})
    if (system) system->Render();
}

SpyObjFireworks::SpyObjFireworks(SpyRoom* room, const std::string& name) : SpyObject(room, name) {}

SpyObjFireworks::~SpyObjFireworks() { ClearActiveShots(); }

void SpyObjFireworks::Create(aOptionsFile& ini) {
  SpyObject::Create(ini);
  ClearActiveShots();
  m_shotsOrder.clear();
  m_shotTypes.clear();
  ReadShow("data:rooms/" + mRoom->GetName() + "/" + mName + ".ini");
  m_time = 0;
  m_shotIndex = 0;
}

void SpyObjFireworks::ReadShow(const std::string& fileName) {
  aOptionsFile show(fileName);
  for (show.firstSection(); !show.isEndOfSections(); show.nextSection()) {
    show.firstKeyInCurrentSection();
    const std::string section = show.getCurrentSectionName();
    if (section == "shot_type") {
      ShotType t;
      t.name = show.getFromCurrentSection("name");
      t.psNameBullet = show.getFromCurrentSection("ps_bullet");
      t.psNameExplode = show.getFromCurrentSection("ps_explode");
      t.psNameTrail1 = show.getFromCurrentSection("ps_trail");
      t.psNameTrail2 = show.getFromCurrentSection("ps_trail2");
      t.sm = mApp->mSoundMan;
      const char* const prefixes[2] = {"snd_launch", "snd_explode"};
      for (int list = 0; list < 2; ++list) {
        // Numbered from 1 up to the first gap.
        for (int n = 1;; ++n) {
          char key[32];
          std::snprintf(key, sizeof key, "%s%d", prefixes[list], n);
          if (!show.isKeyExistInCurrentSection(key)) break;
          // A null entry keeps its place in the list, so a random pick can land on it and that
          // launch or burst is silent.
          t.sounds[list].push_back(t.sm ? t.sm->GetSound(show.getFromCurrentSection(key), mRoom->GetName()) : nullptr);
        }
      }
      m_shotTypes.push_back(t);
      continue;
    }
    // Any section not called "shot_type" is a shot, and its name is the name of its type. Types
    // are looked up among those read so far, so a type must stand above the shots that use it;
    // otherwise the shot is logged and left out.
    const int type = FindShotType(section);
    if (type < 0) {
      a_log("SpyObjFireworks - invalid shot type '%s' for object '%s'", section.c_str(), mName.c_str());
      continue;
    }
    Shot shot;
    shot.type = type;
    shot.delay = float(std::atof(show.getFromCurrentSection("delay").c_str()));
    shot.angle = show.getIntFromCurrentSection("angle");
    shot.x = show.getIntFromCurrentSection("x");
    shot.y = show.getIntFromCurrentSection("y");
    // The clock takes each delay off as it launches: a negative one would never let it stop.
    if (!(shot.delay >= 0)) {
      LogObjectValue(*this, "SpyObjFireworks", "shot %zu of type '%s' has the delay %g: clamped to 0",
                     m_shotsOrder.size() + 1, section.c_str(), double(shot.delay));
      shot.delay = 0;
    }
    m_shotsOrder.push_back(shot);
  }
}

void SpyObjFireworks::Release() {
  ClearActiveShots();
  SpyObject::Release();
}

bool SpyObjFireworks::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "Fireworks") == 0 || SpyObject::IsClassA(className);
}

// The match is exact, case included, and the first of two types with the same name wins.
int SpyObjFireworks::FindShotType(const std::string& name) const {
  for (size_t i = 0; i < m_shotTypes.size(); ++i)
    if (m_shotTypes[i].name == name) return int(i);
  return -1;
}

void SpyObjFireworks::LaunchShot(unsigned long index) {
  const Shot& shot = m_shotsOrder[index];
  const ShotType& type = m_shotTypes[size_t(shot.type)];
  aParticlesManager* mgr = mApp->mParticlesMan;
  // A shot that cannot be launched, here or for want of a bullet below, is just skipped; Update
  // moves the clock on all the same, so the later shots keep their times.
  if (!mgr) return;
  aParticleSystem* bullet = mgr->Add(type.psNameBullet, D3DXVECTOR2(float(shot.x), float(shot.y)), 3, false, false);
  if (!bullet) return;
  // Equal limits leave no random spread, so the rocket takes exactly the given angle, turned from
  // degrees to radians: 90 becomes about 1.571. This is set before the bullet is fired.
  bullet->spreadMin = bullet->spreadMax = float(shot.angle) * PI / 180;
  bullet->Fire();
  m_activeShots.push_back(std::make_unique<ActiveShot>(&type, mgr, bullet));
}

void SpyObjFireworks::ClearActiveShots() { m_activeShots.clear(); }

void SpyObjFireworks::Update(float elapsed) {
  if (mLeavingRoom) {
    ClearActiveShots();
  } else if (!m_shotsOrder.empty()) {
    m_time += elapsed;
    // Strictly greater: a clock just at the delay waits for the next frame. At the end of
    // the round the remainder is dropped, so one long update never starts it twice.
    while (m_time > m_shotsOrder[size_t(m_shotIndex)].delay) {
      LaunchShot((unsigned long)m_shotIndex);
      // The overshoot counts towards the next shot: with delays of 1 and 2 seconds, a clock at
      // 1.25 launches the first and goes on from 0.25 towards 2.
      m_time -= m_shotsOrder[size_t(m_shotIndex)].delay;
      if (++m_shotIndex == int(m_shotsOrder.size())) {
        // Zeroing the clock also ends the loop, since no delay is negative. If all delays are 0,
        // one update launches the whole round once and the next update starts it again.
        m_time = 0;
        m_shotIndex = 0;
      }
    }
  }
  // Erasing a list entry destroys its ActiveShot, which releases the particle systems and sound
  // clones, and yields the next entry to go on from.
  for (auto it = m_activeShots.begin(); it != m_activeShots.end();)
    it = (*it)->Update() ? std::next(it) : m_activeShots.erase(it);
  SpyObject::Update(elapsed);
}

void SpyObjFireworks::DrawImpl(unsigned long) {
  // Only the drawing stops while the object is not visible; Update goes on launching and ageing
  // rockets.
  if (mVisible != V_VISIBLE) return;
  for (const auto& shot : m_activeShots) shot->Draw();
}
