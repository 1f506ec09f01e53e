#pragma once
// A 2D particle emitter read from a particle file: particles leave a point, ring, rectangle
// or line, move in fixed time steps under velocity and accelerations, change colour, size
// and spin over their lives, and draw as tinted, turned quads of one image in one indexed
// draw. All systems share one vertex buffer and one index buffer of kMaxParticles quads.
#include <cstdint>
#include <list>
#include <string>

#include "orvex/d3d/d3d8.h"
#include "orvex/gfx/a_gdi.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/kernel/a_types.h"

class aImage;

struct aParticle {
  double initTime = 0;  // system time at birth; double so long runs keep their precision
  float lifeTime = 0;
  D3DXVECTOR2 emitPos;
  D3DXVECTOR2 ort;
  D3DXVECTOR2 force;
  float tanAccel = 0, radAccel = 0;
  bool spinByDir = false;
  D3DXCOLOR colorStep{0, 0, 0, 1};
  float spinStep = 0, sizeStep = 0;
  D3DXVECTOR2 velocity, position;
  D3DXCOLOR color{0, 0, 0, 1};
  float spin = 0;
  float size = 0;
  aParticle* pNext = nullptr;
};

struct aForceArea {
  D3DXVECTOR2 leftTop, rightBottom;
  D3DXVECTOR2 force;
  bool IsPointInArea(const D3DXVECTOR2& p) const {
    return leftTop.x <= p.x && p.x <= rightBottom.x && leftTop.y <= p.y && p.y <= rightBottom.y;
  }
};

class aParticleSystem : public aRoot {
 public:
  using PointVertex = aGDI::PointVertex;
  using EmitterStopFn = void (*)(aParticleSystem* system, void* data);
  using ParticleFn = void (*)(aParticleSystem* system, aParticle* particle, void* data);

  // Capacity of the shared buffers: the most particles one system keeps alive.
  static constexpr uint32_t kMaxParticles = 1000;
  // One Update runs at most this many steps; a longer backlog is dropped, so a stalled
  // frame (or a huge fps) can't make the catch-up take ever longer.
  static constexpr uint32_t kMaxStepsPerUpdate = 1000;

  explicit aParticleSystem(const std::string& fileName);
  aParticleSystem(const aParticleSystem& other);
  aParticleSystem& operator=(const aParticleSystem&) = delete;
  ~aParticleSystem();

  void SetImage(aImage* image, const aRect* rect);
  void Fire();
  void FireAt(const D3DXVECTOR2& p);
  void Stop();
  void Restart();
  void MoveTo(const D3DXVECTOR2& p);
  void transpose(const D3DXVECTOR2& p);
  void Update(float dt);
  void Render();

  // Called for each particle that dies, before it is recycled. It may emit into this
  // system (Fire, FireAt) but must not Restart or destroy it.
  void OnParticleDead(ParticleFn callback, void* data) {
    onParticleDead = callback;
    onParticleDeadUserData = data;
  }
  void ClearPlanes() { planesList.clear(); }
  void ClearForces() { forcesList.clear(); }

  const D3DXVECTOR2& GetEmitterPos() const { return emitterPosCur; }
  uint32_t GetParticlesAlive() const { return activeCount; }
  bool IsEmitterAlive() const { return emitterActive; }
  aParticle* GetActiveParticles() const { return activeList; }
  aImage* GetImage() const { return texImage; }
  const aRect& GetTexRect() const { return texRect; }
  double GetCurrentTime() const { return currentTime; }
  double GetPendingTime() const { return fpsAccumulateTime; }

  // The shared buffers, for tests and diagnostics.
  static IDirect3DVertexBuffer8* sharedVertexBuffer() { return pVB; }
  static IDirect3DIndexBuffer8* sharedIndexBuffer() { return pIB; }

  // The parameters of the particle file.
  uint32_t maxParticles = 100;
  uint32_t emitPerSecond = 30;
  uint32_t fps = 0;
  A_BLENDMODE blendMode = BLEND_NORMAL;
  int32_t emitterType = 0;
  float emitterSize1 = 0, emitterSize2 = 0, emitterAngle = 0, emitterLife = -1;
  bool spinByDir = false;
  D3DXCOLOR colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 0};
  float colorVar = 0, alphaVar = 0;
  float spinStart = 0, spinEnd = 0, spinVar = 0;
  float sizeStart = 1, sizeEnd = 0, sizeVar = 0;
  float particleLifeMin = 2, particleLifeMax = 3;
  float gravityMin = 0, gravityMax = 0;
  float windMin = 0, windMax = 0;
  float radAccelMin = 0, radAccelMax = 0;
  float tanAccelMin = 0, tanAccelMax = 0;
  float velocityMin = 0.5f, velocityMax = 1;
  float spreadMin = 0, spreadMax = 6.2831855f;
  bool spreadRelative = false;

 private:
  struct Plane {};

  void attachShared();
  void readFile(const std::string& fileName);
  void parseLine(const char* line);
  void emit(uint32_t n);
  void step(float s);
  void freeAll(aParticle*& list);

  aParticle* activeList = nullptr;
  aParticle* freeList = nullptr;
  std::list<Plane*> planesList;
  std::list<aForceArea*> forcesList;
  double currentTime = 0, lastUpdateTime = 0, emitStartTime = 0, fpsAccumulateTime = 0;
  uint32_t activeCount = 0;
  bool emitterActive = false;
  D3DXVECTOR2 emitterPosLast, emitterPosCur;
  D3DXVECTOR2 tex[4];
  aImage* texImage = nullptr;
  aRect texRect{0, 0, 0, 0};
  EmitterStopFn onEmitterStop = nullptr;
  void* onEmitterStopUserData = nullptr;
  ParticleFn onParticleBorn = nullptr;
  void* onParticleBornUserData = nullptr;
  ParticleFn onParticleDead = nullptr;
  void* onParticleDeadUserData = nullptr;

  static int32_t systemCount;
  static IDirect3DVertexBuffer8* pVB;
  static IDirect3DIndexBuffer8* pIB;
};
