/*
 * Simulates and draws 2D particles from settings read out of a text file. Fire either emits a
 * burst or switches the emitter on; Update cuts frame time into fixed steps, and each step ages,
 * moves and removes particles before it emits new ones. Particles pass between two linked lists,
 * live and free, so that their memory is reused. Render writes the live ones as quads into one
 * vertex buffer that all systems share, along with its index buffer; a count of systems decides
 * when both are released.
 */
#include "orvex/particles/a_particlesystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "orvex/file/a_stringlist.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_quadbuffers.h"
#include "orvex/util/a_random.h"
#include "platform/p_macutils.h"

int32_t aParticleSystem::systemCount = 0;
IDirect3DVertexBuffer8* aParticleSystem::pVB = nullptr;
IDirect3DIndexBuffer8* aParticleSystem::pIB = nullptr;

namespace {

const float kPi = 3.1415927f;

float rnd(float a, float b) { return a_randf(a, b); }

const char* errorText(HRESULT hr) { return platform::DXGetErrorString8(long(hr)); }

IDirect3DDevice8* graphDevice() {
  aGraphServer* gs = aGraphServer::GetInstance();
  return gs ? gs->getDevice() : nullptr;
}

// Fills a newly created shared buffer; on any failure (logged) the buffer is released and
// nulled, so that nothing draws through it and the next system tries again.
template <class Buffer, class Fill>
void fillBuffer(const char* kind, HRESULT created, Buffer*& buffer, Fill fill) {
  if (created < 0) {
    a_log("aParticleSystem. %s buffer creation failed (%s)", kind, errorText(created));
    buffer = nullptr;
    return;
  }
  unsigned char* data = nullptr;
  HRESULT hr = buffer->Lock(0, 0, &data, 0);
  if (hr < 0) {
    a_log("aParticleSystem. %s buffer lock failed (%s)", kind, errorText(hr));
  } else {
    fill(data);
    hr = buffer->Unlock();
    if (hr >= 0) return;
    a_log("aParticleSystem. %s buffer unlock failed (%s)", kind, errorText(hr));
  }
  buffer->Release();
  buffer = nullptr;
}

float clamp01(float v) { return a_clamp(v, 0.0f, 1.0f); }

}  // namespace

aParticleSystem::aParticleSystem(const std::string& fileName) {
  attachShared();
  readFile(fileName);
}

// Copies settings, callbacks and image, but no particles, clock or emitter position. Of the force
// areas only the pointers are copied and no system deletes them, so they have to outlive the
// systems that use them.
aParticleSystem::aParticleSystem(const aParticleSystem& other)
    : aRoot(other),
      maxParticles(other.maxParticles),
      emitPerSecond(other.emitPerSecond),
      fps(other.fps),
      blendMode(other.blendMode),
      emitterType(other.emitterType),
      emitterSize1(other.emitterSize1),
      emitterSize2(other.emitterSize2),
      emitterAngle(other.emitterAngle),
      emitterLife(other.emitterLife),
      spinByDir(other.spinByDir),
      colorStart(other.colorStart),
      colorEnd(other.colorEnd),
      colorVar(other.colorVar),
      alphaVar(other.alphaVar),
      spinStart(other.spinStart),
      spinEnd(other.spinEnd),
      spinVar(other.spinVar),
      sizeStart(other.sizeStart),
      sizeEnd(other.sizeEnd),
      sizeVar(other.sizeVar),
      particleLifeMin(other.particleLifeMin),
      particleLifeMax(other.particleLifeMax),
      gravityMin(other.gravityMin),
      gravityMax(other.gravityMax),
      windMin(other.windMin),
      windMax(other.windMax),
      radAccelMin(other.radAccelMin),
      radAccelMax(other.radAccelMax),
      tanAccelMin(other.tanAccelMin),
      tanAccelMax(other.tanAccelMax),
      velocityMin(other.velocityMin),
      velocityMax(other.velocityMax),
      spreadMin(other.spreadMin),
      spreadMax(other.spreadMax),
      spreadRelative(other.spreadRelative),
      forcesList(other.forcesList),
      onEmitterStop(other.onEmitterStop),
      onEmitterStopUserData(other.onEmitterStopUserData),
      onParticleBorn(other.onParticleBorn),
      onParticleBornUserData(other.onParticleBornUserData),
      onParticleDead(other.onParticleDead),
      onParticleDeadUserData(other.onParticleDeadUserData) {
  attachShared();
  SetImage(other.texImage, &other.texRect);
}

// Both lists have to be freed, since dead particles are parked rather than deleted. The shared
// buffers go with the last system; nulling the pointers lets the next one create them anew.
aParticleSystem::~aParticleSystem() {
  freeAll(activeList);
  freeAll(freeList);
  delete texImage;
  if (--systemCount == 0) {
    if (pVB) pVB->Release();
    if (pIB) pIB->Release();
    pVB = nullptr;
    pIB = nullptr;
  }
}

void aParticleSystem::freeAll(aParticle*& list) {
  while (list) {
    aParticle* next = list->pNext;
    delete list;
    list = next;
  }
}

// Both constructors come through here, so a buffer that failed before is tried again with the next
// system. Having no device counts as a failed creation.
void aParticleSystem::attachShared() {
  ++systemCount;
  IDirect3DDevice8* device = graphDevice();
  if (!pVB) {
    HRESULT hr = device ? device->CreateVertexBuffer(kMaxParticles * 4 * sizeof(PointVertex), 0, aGDI::kFVF,
                                                     D3DPOOL_MANAGED, &pVB)
                        : -1;
    fillBuffer("Vertex", hr, pVB, [](unsigned char* data) { a_initQuadVertices(data, kMaxParticles); });
  }
  if (!pIB) {
    // Six 16-bit indices make the two triangles of a quad. They can address 65536 vertices, so
    // kMaxParticles mustn't go above 16384.
    HRESULT hr = device ? device->CreateIndexBuffer(kMaxParticles * 6 * sizeof(uint16_t), 0, D3DFMT_INDEX16,
                                                    D3DPOOL_MANAGED, &pIB)
                        : -1;
    fillBuffer("Index", hr, pIB, [](unsigned char* data) { a_fillQuadIndices(data, kMaxParticles); });
  }
}

void aParticleSystem::readFile(const std::string& fileName) {
  aStringList lines(fileName);
  for (lines.first(); !lines.isEnd(); lines.next()) parseLine(lines.getCurrentElem().c_str());
}

// The first word picks the setting, and the %*s in each scan skips it again. A number that is
// missing leaves its field unchanged, and a line with an unknown key is ignored.
void aParticleSystem::parseLine(const char* line) {
  const char* start = line + std::strspn(line, " \t");
  size_t len = std::strcspn(start, " \t");
  // A word longer than 99 characters matches no key.
  if (len == 0 || len > 99) return;
  const std::string word(start, len);
  int i = 0;
  float a = 0, b = 0, c = 0;
  // Counts are read as signed numbers: a negative one means none rather than four billion.
  auto count = [&](uint32_t& field) {
    if (std::sscanf(line, "%*s %d", &i) == 1) field = i > 0 ? uint32_t(i) : 0;
  };
  auto flag = [&](bool& field) {
    if (std::sscanf(line, "%*s %d", &i) == 1) field = i != 0;
  };
  auto floats = [&](float* f1, float* f2, float* f3) {
    int n = std::sscanf(line, "%*s %f %f %f", &a, &b, &c);
    if (n >= 1) *f1 = a;
    if (n >= 2 && f2) *f2 = b;
    if (n >= 3 && f3) *f3 = c;
  };
  if (word == "max_particles") {
    count(maxParticles);
  } else if (word == "fps") {
    // 0 or less: the system never moves or emits.
    count(fps);
  } else if (word == "emitter_type") {
    if (std::sscanf(line, "%*s %d", &i) == 1) emitterType = i;
  } else if (word == "emitter_life") {
    floats(&emitterLife, nullptr, nullptr);
  } else if (word == "emitter_size") {
    floats(&emitterSize1, &emitterSize2, nullptr);
  } else if (word == "emitter_angle") {
    floats(&emitterAngle, nullptr, nullptr);
  } else if (word == "emit_per_sec") {
    count(emitPerSecond);
  } else if (word == "blend_mode") {
    if (std::sscanf(line, "%*s %d", &i) == 1) blendMode = i == BLEND_ADD ? BLEND_ADD : BLEND_NORMAL;
  } else if (word == "spread") {
    floats(&spreadMin, &spreadMax, nullptr);
  } else if (word == "spread_relative") {
    flag(spreadRelative);
  } else if (word == "spin_by_dir") {
    flag(spinByDir);
  } else if (word == "particle_life") {
    floats(&particleLifeMin, &particleLifeMax, nullptr);
  } else if (word == "gravity") {
    floats(&gravityMin, &gravityMax, nullptr);
  } else if (word == "wind") {
    floats(&windMin, &windMax, nullptr);
  } else if (word == "radial_acc") {
    floats(&radAccelMin, &radAccelMax, nullptr);
  } else if (word == "tangential_acc") {
    floats(&tanAccelMin, &tanAccelMax, nullptr);
  } else if (word == "velocity") {
    floats(&velocityMin, &velocityMax, nullptr);
  } else if (word == "spin") {
    floats(&spinStart, &spinEnd, &spinVar);
  } else if (word == "size") {
    floats(&sizeStart, &sizeEnd, &sizeVar);
  } else if (word == "color") {
    // The two colours are hexadecimal, the variations plain numbers: "color ffffffff 00ffffff 0.2"
    // sets both colours and colorVar, and alphaVar keeps its value.
    unsigned s = 0, e = 0;
    int n = std::sscanf(line, "%*s %x %x %f %f", &s, &e, &a, &b);
    if (n >= 1) colorStart = s;
    if (n >= 2) colorEnd = e;
    if (n >= 3) colorVar = a;
    if (n >= 4) alphaVar = b;
  }
}

void aParticleSystem::SetImage(aImage* image, const aRect* rect) {
  delete texImage;
  texImage = nullptr;
  if (!image) return;
  texImage = new aImage(*image);
  texRect = rect ? *rect : aRect(0, 0, (unsigned short)texImage->getWidth(), (unsigned short)texImage->getHeight());
  // The rectangle in the texture the picture is in (its own or an atlas page); all 0
  // without a texture, which has nothing to draw.
  const float left = float(texRect.x), right = float(texRect.x + texRect.width);
  const float top = float(texRect.y), bottom = float(texRect.y + texRect.height);
  // The order left top, right top, left bottom, right bottom has to match the corners array in
  // Render.
  tex[0] = texImage->textureCoord(left, top);
  tex[1] = texImage->textureCoord(right, top);
  tex[2] = texImage->textureCoord(left, bottom);
  tex[3] = texImage->textureCoord(right, bottom);
}

// Adds up to n particles and stops without a log line at the limit, which is never more than the
// shared buffers have room for; the rest are dropped, not owed.
void aParticleSystem::emit(uint32_t n) {
  const uint32_t limit = std::min(maxParticles, kMaxParticles);
  float base = 0;
  // Points back along the last move: moving right gives an atan2 of 0 plus pi, so particles fly
  // left. A resting emitter gives the same angle.
  if (spreadRelative) base = std::atan2(emitterPosCur.y - emitterPosLast.y, emitterPosCur.x - emitterPosLast.x) + kPi;
  float cosA = 1, sinA = 0;
  if (emitterType != 0) {
    cosA = std::cos(emitterAngle);
    sinA = std::sin(emitterAngle);
  }
  for (; n > 0 && activeCount < limit; --n) {
    // A reused particle still holds the values of its last life, so the fields that step and
    // Render read all have to be set below.
    aParticle* p = freeList;
    if (p)
      freeList = p->pNext;
    else
      p = new aParticle;
    p->pNext = activeList;
    activeList = p;

    p->initTime = currentTime;
    p->lifeTime = rnd(particleLifeMin, particleLifeMax);
    p->radAccel = rnd(radAccelMin, radAccelMax);
    p->tanAccel = rnd(tanAccelMin, tanAccelMax);
    p->force = D3DXVECTOR2(rnd(windMin, windMax), rnd(gravityMin, gravityMax));
    // With sizeStart 2, sizeEnd 6 and a draw of 0.25 the particle starts at 3; over a life of 2
    // seconds sizeStep is then 1.5, which brings it to 6 at the end.
    p->size = sizeStart + (sizeEnd - sizeStart) * rnd(0, sizeVar);
    p->sizeStep = (sizeEnd - p->size) / p->lifeTime;
    // One draw serves red, green and blue, so the starting colour lies on the line through the two
    // colours; alpha gets its own draw.
    float t = rnd(0, colorVar);
    p->color.r = colorStart.r + (colorEnd.r - colorStart.r) * t;
    p->color.g = colorStart.g + (colorEnd.g - colorStart.g) * t;
    p->color.b = colorStart.b + (colorEnd.b - colorStart.b) * t;
    p->color.a = colorStart.a + (colorEnd.a - colorStart.a) * rnd(0, alphaVar);
    p->colorStep = D3DXCOLOR((colorEnd.r - p->color.r) / p->lifeTime, (colorEnd.g - p->color.g) / p->lifeTime,
                             (colorEnd.b - p->color.b) / p->lifeTime, (colorEnd.a - p->color.a) / p->lifeTime);
    float angle = rnd(spreadMin, spreadMax) + base;
    p->ort = D3DXVECTOR2(std::cos(angle), std::sin(angle));
    p->velocity = p->ort * rnd(velocityMin, velocityMax);
    p->spinByDir = spinByDir;
    p->spin = spinByDir ? std::atan2(p->ort.y, p->ort.x) : spinStart + (spinEnd - spinStart) * rnd(0, spinVar);
    p->spinStep = (spinEnd - p->spin) / p->lifeTime;
    const D3DXVECTOR2& c = emitterPosCur;
    // A rectangle of half-sizes emitterSize1 and emitterSize2, turned by emitterAngle: at angle 0
    // with sizes 10 and 5, x varies by 10 and y by 5 either way.
    if (emitterType == 1) {
      float u = rnd(-emitterSize1, emitterSize1), v = rnd(-emitterSize2, emitterSize2);
      p->position = D3DXVECTOR2(c.x - cosA * u + sinA * v, c.y - sinA * u - cosA * v);
      p->emitPos = p->position;
    } else if (emitterType == 2) {
      // A line through the emitter: sizes 10 and 20 at angle 0 reach from 10 left of it to 20
      // right.
      float d = rnd(-emitterSize1, emitterSize2);
      p->position = c + D3DXVECTOR2(cosA * d, sinA * d);
      p->emitPos = p->position;
    } else {
      // Any other type starts the particle between the two sizes away, along its own direction.
      // Keeping the centre as emitPos makes radial acceleration work from the emitter, not from
      // the birthplace.
      p->position = c + p->ort * rnd(emitterSize1, emitterSize2);
      p->emitPos = c;
    }
    if (onParticleBorn) onParticleBorn(this, p, onParticleBornUserData);
    ++activeCount;
  }
}

// Runs as many fixed steps as the time allows and keeps the rest: at 20 fps a dt of 0.12 makes two
// steps and leaves about 0.02 for the next call.
void aParticleSystem::Update(float dt) {
  if (fps == 0) {
    fpsAccumulateTime = 0;
    return;
  }
  // A negative or NaN frame time would hold the clock back (or stop it for good).
  if (!(dt > 0)) return;
  const double stepLength = 1.0 / double(fps);
  // Frame times come as floats: a step is due when the time is short of it by no more than
  // their rounding, so that 10 frames of 0.05f at 20 fps make 10 steps, not 9.
  const double due = stepLength * (1.0 - 1e-4);
  fpsAccumulateTime += dt;
  for (uint32_t steps = 0; fpsAccumulateTime >= due; ++steps) {
    if (steps == kMaxStepsPerUpdate) {
      // After a long stall the whole steps still owed are dropped and only a part of a step is
      // kept, so one call can't run on for long.
      fpsAccumulateTime = std::fmod(fpsAccumulateTime, stepLength);
      if (fpsAccumulateTime >= due) fpsAccumulateTime = 0;
      break;
    }
    currentTime += stepLength;
    step(float(stepLength));
    fpsAccumulateTime -= stepLength;
  }
}

void aParticleSystem::step(float s) {
  aParticle* prev = nullptr;  // the live particle before p
  aParticle* p = activeList;
  while (p) {
    if (currentTime - p->initTime >= double(p->lifeTime)) {
      if (onParticleDead) onParticleDead(this, p, onParticleDeadUserData);
      // The callback may have emitted: newborns sit at the head, before p, and are not
      // stepped until the next step.
      aParticle* before = prev;
      for (aParticle* q = prev ? prev->pNext : activeList; q != p; q = q->pNext) before = q;
      (before ? before->pNext : activeList) = p->pNext;
      aParticle* next = p->pNext;
      p->pNext = freeList;
      freeList = p;
      --activeCount;
      prev = before;
      p = next;
      continue;
    }
    // Radial acceleration acts along ort and tangential acceleration across it: an ort of (1, 0)
    // turns into (0, 1) on the next line.
    p->velocity += p->ort * (s * p->radAccel);
    p->velocity += D3DXVECTOR2(-p->ort.y, p->ort.x) * (s * p->tanAccel);
    p->velocity += p->force * s;
    p->color += p->colorStep * s;
    p->size += p->sizeStep * s;
    if (!forcesList.empty()) {
      D3DXVECTOR2 sum;
      for (const aForceArea* area : forcesList)
        if (area->IsPointInArea(p->position)) sum += area->force;
      p->velocity += sum * s;
    }
    p->position += p->velocity * s;
    D3DXVECTOR2 d = p->position - p->emitPos;
    // At emitPos itself there is no direction; the old one stays instead of dividing 0 by 0.
    if (d.x != 0 || d.y != 0) p->ort = d / std::sqrt(d.x * d.x + d.y * d.y);
    if (p->spinByDir)
      p->spin = std::atan2(p->velocity.y, p->velocity.x);
    else
      p->spin += p->spinStep * s;
    prev = p;
    p = p->pNext;
  }

  // Emission follows the loop, so newborns first move in the next step. An emitterLife of 0 leaves
  // emission to the bursts in Fire, and a negative one runs until Stop.
  if (emitterActive && emitterLife != 0) {
    if (emitPerSecond != 0) {
      // Only whole particles are emitted, and lastUpdateTime advances by just their share. At 8
      // per second and 16 fps the first step wants 0.5 and emits none, the second wants 1 and
      // emits one.
      double wanted = std::max(0.0, double(emitPerSecond) * (currentTime - lastUpdateTime));
      // Converting a double too big for uint32_t is undefined, hence the cap.
      uint32_t n = wanted >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(wanted);
      lastUpdateTime += double(n) / double(emitPerSecond);
      emit(n);
    } else {
      lastUpdateTime = currentTime;
    }
    if (emitterLife > 0 && currentTime - emitStartTime >= double(emitterLife)) Stop();
  }
  emitterPosLast = emitterPosCur;
}

// With emitterLife 0 the call emits emitPerSecond particles at once and doesn't switch the emitter
// on. Otherwise it starts the emitter; while that runs, another call changes nothing.
void aParticleSystem::Fire() {
  // A system that never steps would keep a burst, or an active emitter, alive for ever.
  if (fps == 0) return;
  if (emitterLife == 0) {
    emit(emitPerSecond);
  } else if (!emitterActive) {
    // Without this, the time since the last run would count as owed particles.
    lastUpdateTime = currentTime;
    emitStartTime = currentTime;
    emitterActive = true;
  }
}

// Setting both positions keeps the jump to p from counting as movement when spreadRelative is set.
void aParticleSystem::FireAt(const D3DXVECTOR2& p) {
  emitterPosCur = p;
  emitterPosLast = p;
  Fire();
}

// Ends emission only; live particles go on until their time is up. An idle emitter returns early,
// so it doesn't report a stop again.
void aParticleSystem::Stop() {
  if (!emitterActive) return;
  if (onEmitterStop) onEmitterStop(this, onEmitterStopUserData);
  emitterActive = false;
}

// Parks the live particles for reuse without calling onParticleDead or onEmitterStop.
// lastUpdateTime and emitStartTime may stay old, since step reads them only while the emitter is
// active and Fire sets them first.
void aParticleSystem::Restart() {
  while (activeList) {
    aParticle* next = activeList->pNext;
    activeList->pNext = freeList;
    freeList = activeList;
    activeList = next;
  }
  activeCount = 0;
  currentTime = 0;
  fpsAccumulateTime = 0;
  emitterActive = false;
}

void aParticleSystem::MoveTo(const D3DXVECTOR2& p) {
  emitterPosLast = emitterPosCur;
  emitterPosCur = p;
}

// Moves the whole cloud along with the emitter. emitPos shifts by the same amount, or the next
// step would take a wrong direction from it.
void aParticleSystem::transpose(const D3DXVECTOR2& p) {
  const D3DXVECTOR2 d = p - emitterPosCur;
  for (aParticle* q = activeList; q; q = q->pNext) {
    q->position += d;
    q->emitPos += d;
  }
  MoveTo(p);
}

void aParticleSystem::Render() {
  if (!texImage || !activeList) return;
  aImage::ImageValue* value = texImage->GetImageValue();
  IDirect3DTexture8* texture = value ? value->iTexture[aImage::tNormal]->texture : nullptr;
  aGraphServer* gs = aGraphServer::GetInstance();
  // No texture, or buffers whose creation failed (logged then): nothing to draw with.
  if (!texture || !gs || !gs->getDevice() || !pVB || !pIB) return;
  IDirect3DDevice8* device = gs->getDevice();

  unsigned char* data = nullptr;
  HRESULT hr = pVB->Lock(0, 0, &data, 0);
  if (hr < 0) {
    a_log("aParticleSystem. Vertex buffer lock failed on render (%s)", errorText(hr));
    return;
  }
  const float hw = float(texRect.width) / 2, hh = float(texRect.height) / 2;
  const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
  // The loop rewrites x, y, colour and texture coordinates; whatever else a vertex holds stays
  // from the fill at creation.
  PointVertex* v = reinterpret_cast<PointVertex*>(data);
  uint32_t drawn = 0;
  for (const aParticle* p = activeList; p && drawn < kMaxParticles; p = p->pNext, ++drawn) {
    // Size is folded into the cosine and sine, so one product both scales and turns a corner: size
    // 2 at spin 0 doubles its distance from the centre.
    const float c = p->size * std::cos(p->spin), s = p->size * std::sin(p->spin);
    // Packing keeps only the low bits of a component outside 0..1: clamp first.
    const unsigned colour = unsigned(
        D3DXCOLOR(clamp01(p->color.r), clamp01(p->color.g), clamp01(p->color.b), clamp01(p->color.a)));
    for (int k = 0; k < 4; ++k, ++v) {
      const float dx = corners[k][0], dy = corners[k][1];
      v->pos.x = p->position.x + dx * c - dy * s;
      v->pos.y = p->position.y + dx * s + dy * c;
      v->col = colour;
      v->tex = tex[k];
    }
  }
  pVB->Unlock();

  // The mode found here is put back after drawing, so later drawing doesn't inherit this system's.
  const A_BLENDMODE saved = gs->getBlendMode();
  gs->setBlendMode(blendMode);
  device->SetVertexShader(aGDI::kFVF);
  device->SetStreamSource(0, pVB, sizeof(PointVertex));
  device->SetIndices(pIB, 0);
  device->SetTexture(0, texture);
  hr = device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, drawn * 4, 0, drawn * 2);
  if (hr < 0) a_log("aParticleSystem. Render error (%s)", errorText(hr));
  gs->setBlendMode(saved);
}
