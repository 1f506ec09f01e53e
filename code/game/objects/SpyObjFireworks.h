// A looping fireworks show: rockets rise from fixed launch points with trails of sparks and
// burst when the rocket dies, with launch and burst sounds. The show is a file of its own
// next to the room's files, "<object>.ini": named shot types (the particle systems and the
// sounds of a rocket), then the timed shots, which repeat for as long as the room runs. The
// object has no size and takes no click.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/SpyObject.h"

struct aParticle;
class aParticleSystem;
class aParticlesManager;
class aSoundManager;

class SpyObjFireworks : public SpyObject {
 public:
  // One kind of rocket.
  struct ShotType {
    std::string name;
    std::string psNameBullet, psNameTrail1, psNameTrail2, psNameExplode;  // empty: none
    aSoundManager* sm = nullptr;
    std::vector<aSound*> sounds[2];  // launch, burst; an entry is null for a sound not found

    // A clone of a random entry of the list, played once; null when nothing plays.
    aSound* PlaySound(int list) const;
  };

  // One scheduled launch.
  struct Shot {
    int type = 0;      // into the shot types
    int x = 0, y = 0;  // screen pixels of the launch point
    int angle = 0;     // degrees, the rocket's direction
    float delay = 0;   // seconds after the previous launch
  };

  // A rocket in flight with its trails and burst. It owns its systems and sound clones.
  class ActiveShot {
   public:
    // Plays a launch sound, starts the trails at the rocket and waits for its death.
    ActiveShot(const ShotType* type, aParticlesManager* mgr, aParticleSystem* bullet);
    ~ActiveShot();
    ActiveShot(const ActiveShot&) = delete;
    ActiveShot& operator=(const ActiveShot&) = delete;

    // Moves the trails after the rocket; false once nothing of the shot lives.
    bool Update();
    void Draw();
    static bool IsSystemAlive(aParticleSystem* system);

    const ShotType* type;
    aParticlesManager* mgr;
    aParticleSystem* psBullet;
    aParticleSystem* psTrail1 = nullptr;
    aParticleSystem* psTrail2 = nullptr;
    aParticleSystem* psExplode = nullptr;
    aSound* sndLaunch = nullptr;
    aSound* sndExplode = nullptr;

   private:
    // The rocket's particle died: the burst, once, where it died; the trails stop.
    static void OnBulletDead(aParticleSystem* system, aParticle* particle, void* self);
  };

  SpyObjFireworks(SpyRoom* room, const std::string& name);
  ~SpyObjFireworks() override;

  // The common keys, then the show file, read afresh; the show starts from its first shot.
  void Create(aOptionsFile& ini) override;
  void Release() override;
  bool IsClassA(const std::string& className) const override;
  // Runs the show clock and the rockets. While the room is being left no rocket is
  // launched and those in flight are removed.
  void Update(float elapsed) override;
  float GetWidth() const override { return 0; }
  float GetHeight() const override { return 0; }

  // The index of the type of that name, or -1.
  int FindShotType(const std::string& name) const;
  void LaunchShot(unsigned long index);
  void ClearActiveShots();

 protected:
  void DrawImpl(unsigned long color) override;
  void ReadShow(const std::string& fileName);

  std::vector<ShotType> m_shotTypes;
  std::vector<Shot> m_shotsOrder;
  std::list<std::unique_ptr<ActiveShot>> m_activeShots;  // in launch order
  float m_time = 0;  // seconds since the last launch or the start of the round
  int m_shotIndex = 0;
};
