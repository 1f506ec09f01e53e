/*
 * Supplies the behaviour common to the objects of a room: settings, visibility, drawing, hotspots
 * and saving. Create reads the object's section again at each load of the room, Initialize ends
 * any running show or hint, and Update advances a single clock, mShowElapsed, that both share. The
 * show has priority: while it runs, the hint glow is not drawn. The base carries a show on and
 * finishes it, but its click and mouse tests answer no and are left to derived classes.
 */
#include "game/SpyObject.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/GameApp.h"
#include "game/SpyRoom.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_graphserver.h"

namespace {

constexpr float SHOW_CYCLE_TIME = 0.7f;  // one swell of the pick-up zoom; a show is two
constexpr float SHOW_ZOOM_AMPLITUDE = 0.5f;
constexpr float PI = 3.14159265358979f;
// The screen x of the scene's left edge: "X" in objects.ini is relative to it.
constexpr float SCENE_LEFT = 179.0f;

bool StartsWith(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

// "%f %f" into v; fields the text lacks stay as they were.
void ReadVector(aOptionsFile& ini, const char* key, D3DXVECTOR2& v) {
  std::sscanf(ini.getFromCurrentSection(key).c_str(), "%f %f", &v.x, &v.y);
}

}  // namespace

const char* const SpyObject::HotspotKeyNames[HST_N_HOTSPOTS] = {"HintHotspot", "DragHotspot"};

SpyObject::SpyObject(SpyRoom* room, const std::string& name)
    : SaveLoadEntity("o:" + room->GetName() + ":" + name),
      mApp(static_cast<GameApp*>(aApplication::GetInstance())),
      mRoom(room),
      mName(name) {
  mIsShadow = StartsWith(mName, "#s");
  // FLT_MAX in x marks a vector as not set; y has no meaning then.
  for (D3DXVECTOR2& h : mHotspot) h = D3DXVECTOR2(FLT_MAX, 0);
  mDropDistance = D3DXVECTOR2(FLT_MAX, 0);
}

SpyObject::~SpyObject() = default;

std::string SpyObject::NameToShadowName(const std::string& name) {
  // "#i_key" gives "#s_key", and a plain "key" gives "#s_key" as well.
  if (StartsWith(name, "#i")) return "#s" + name.substr(2);
  return "#s_" + name;
}

void SpyObject::Create(aOptionsFile& ini) {
  // Without their keys, Alpha, Vanish and PickupSound keep the value they have, while the optional
  // settings further down go back to a default.
  if (ini.isKeyExistInCurrentSection("Alpha")) mAlphaThreshold = uint32_t(ini.getIntFromCurrentSection("Alpha"));
  if (ini.isKeyExistInCurrentSection("Vanish")) mMustVanish = ini.getIntFromCurrentSection("Vanish") != 0;
  if (ini.isKeyExistInCurrentSection("PickupSound"))
    mPickupSound = mApp->mSoundMan->GetSound(ini.getFromCurrentSection("PickupSound"), mRoom->GetName());
  // Looked up silently, since an object need not have a shadow.
  mShadow = mRoom->FindObjectByName(NameToShadowName(mName), true);
  mPosInContainer =
      ini.isKeyExistInCurrentSection("PosInContainer") ? ini.getIntFromCurrentSection("PosInContainer") : 0;
  if (ini.isKeyExistInCurrentSection("DropDistance"))
    ReadVector(ini, "DropDistance", mDropDistance);
  else
    mDropDistance.x = FLT_MAX;
  mItemClickOnly =
      !ini.isKeyExistInCurrentSection("ItemClickOnly") || ini.getIntFromCurrentSection("ItemClickOnly") != 0;
  mX = SCENE_LEFT + float(ini.getIntFromCurrentSection("X"));
  mY = float(ini.getIntFromCurrentSection("Y"));
  for (int i = 0; i < HST_N_HOTSPOTS; ++i) {
    if (ini.isKeyExistInCurrentSection(HotspotKeyNames[i]))
      ReadVector(ini, HotspotKeyNames[i], mHotspot[i]);
    else
      mHotspot[i].x = FLT_MAX;
  }
  mDragAngle = ini.isKeyExistInCurrentSection("DragAngle")
                   ? float(std::atof(ini.getFromCurrentSection("DragAngle").c_str()))
                   : 0.0f;
  mMoveToTop = !ini.isKeyExistInCurrentSection("MoveToTop") || ini.getIntFromCurrentSection("MoveToTop") != 0;
  mVisible = V_VISIBLE;
}

void SpyObject::Initialize() {
  mShowing = false;
  mHintShowing = false;
}

bool SpyObject::IsClassA(const std::string&) const { return false; }

void SpyObject::Update(float elapsed) {
  if (mShowing) {
    mShowElapsed += elapsed;
    // Two swells of 0.7 s make 1.4 s. The shadow is left as it is when the object vanishes here.
    if (mShowElapsed >= 2 * SHOW_CYCLE_TIME) {
      mShowing = false;
      if (mMustVanish) SetVisible(V_HIDDEN, false);
    }
  } else if (mHintShowing) {
    mShowElapsed += elapsed;
  }
}

bool SpyObject::IsMouseOver(int, int) { return false; }

void SpyObject::SetVisible(VisibleState state, bool withShadow) {
  mVisible = state;
  if (withShadow) SetShadowVisible(state);
}

bool SpyObject::OnMouseClick(bool, SpyObject*) { return false; }

void SpyObject::OnExitRoom() {
  // Long enough to finish any show: a vanishing object is gone when the player comes back.
  mLeavingRoom = true;
  Update(5.0f);
  mLeavingRoom = false;
  mHintShowing = false;
}

void SpyObject::OnHint(bool setting) {
  mHintShowing = setting;
  if (setting) mShowElapsed = 0;
}

void SpyObject::SetShadowVisible(VisibleState state) {
  // The shadow passes the state on to a shadow of its own; the chain ends where no object of the
  // derived name exists.
  if (mShadow) mShadow->SetVisible(state, true);
}

void SpyObject::Draw() {
  DrawImpl(0xFFFFFFFFu);
  if (mShowing || !mHintShowing) return;
  aGraphServer* gs = aGraphServer::GetInstance();
  if (!gs) return;
  // Three pulses a second, between alpha 0.2 and 1.0, added over the picture.
  const float alpha = 0.6f + 0.4f * std::sin(6 * PI * mShowElapsed);
  gs->setBlendMode(BLEND_ADD);
  DrawImpl(unsigned(D3DXCOLOR(1, 1, 1, alpha)));
  // Set back to normal, or the objects drawn next would be added onto the scene too.
  gs->setBlendMode(BLEND_NORMAL);
}

D3DXVECTOR2 SpyObject::GetHotspot(HotspotType type, bool screen) const {
  D3DXVECTOR2 h(GetWidth() / 2, GetHeight() / 2);
  // The type test keeps HST_N_HOTSPOTS from indexing past the array; it gives the centre, like a
  // hotspot that is not set.
  if ((type == HST_HINT || type == HST_DRAG) && mHotspot[type].x != FLT_MAX) h = mHotspot[type];
  if (screen) h = D3DXVECTOR2(h.x + mX, h.y + mY);
  return h;
}

D3DXVECTOR2 SpyObject::GetDistanceTo(SpyObject* other, HotspotType type) const {
  // With hotspots at (200, 100) here and (260, 90) there the result is (60, -10).
  const D3DXVECTOR2 there = other->GetHotspot(type, true);
  const D3DXVECTOR2 here = GetHotspot(type, true);
  return D3DXVECTOR2(there.x - here.x, there.y - here.y);
}

const D3DXVECTOR2* SpyObject::GetDropDistance() const { return mDropDistance.x == FLT_MAX ? nullptr : &mDropDistance; }

void SpyObject::PlaySound(aSound* fallback) {
  if (mLeavingRoom) return;
  if (aSound* s = mPickupSound ? mPickupSound : fallback) s->play();
}

float SpyObject::GetShowScale() const {
  // The phase of -PI / 2 starts the wave at its low point: scale 1.0 at 0 s, 1.5 at 0.35 s and 1.0
  // again at 0.7 s, so the show begins and ends at normal size.
  return 1 + (SHOW_ZOOM_AMPLITUDE / 2) * (1 + std::sin(mShowElapsed * 2 * PI / SHOW_CYCLE_TIME - PI / 2));
}

float SpyObject::GetAngle() const { return mIsOnTop ? mDragAngle * PI / 180 : 0.0f; }

bool SpyObject::LoadSelf(SaveLoadSystem*, SaveReader& in) {
  // Into locals first: a damaged payload leaves the object as it was.
  float x = 0, y = 0, showElapsed = 0;
  VisibleState visible = V_VISIBLE;
  int32_t slot = 0;
  bool showing = false;
  // The order mirrors SaveSelf; a change to one needs the same change in the other.
  if (!GetValue(in, x) || !GetValue(in, y) || !GetValue(in, visible, V_VISIBLE, V_HIDDEN_HINT) ||
      !GetValue(in, slot) || !GetValue(in, showing) || !GetValue(in, showElapsed))
    return false;
  mX = x;
  mY = y;
  // Set directly, not through SetVisible: the shadow is an object of the room too and loads its
  // own state.
  mVisible = visible;
  mPosInContainer = slot;
  mShowing = showing;
  mShowElapsed = showElapsed;
  return true;
}

void SpyObject::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
  PutValue(out, mX);
  PutValue(out, mY);
  PutValue(out, mVisible);
  PutValue(out, int32_t(mPosInContainer));
  PutValue(out, mShowing);
  PutValue(out, mShowElapsed);
}
