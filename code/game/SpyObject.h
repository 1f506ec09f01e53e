// Everything drawn in the scene of a hidden-object room is a scene object: an item to find,
// a container, a shadow, an animation, decoration. The base holds what the room needs of
// every object: name and position, visibility, the shadow that follows it, two hotspots,
// the drop tolerance, the pick-up show (a pulsing zoom played when the object is found),
// the hint glow, the pick-up sound and the slot in a container. Derived classes add the
// picture and the behaviour. Each object is saved as "o:" + room + ":" + name.
#pragma once

#include <cstdint>
#include <string>

#include "game/SaveLoadEntity.h"
#include "orvex/d3d/d3dx_math.h"

class aOptionsFile;
class aSound;
class GameApp;
class SpyRoom;

enum HotspotType { HST_HINT = 0, HST_DRAG = 1, HST_N_HOTSPOTS = 2 };

class SpyObject : public SaveLoadEntity {
 public:
  enum VisibleState { V_VISIBLE = 0, V_HIDDEN = 1, V_HIDDEN_HINT = 2 };

  // The option keys of the two hotspots, in HotspotType order.
  static const char* const HotspotKeyNames[HST_N_HOTSPOTS];

  SpyObject(SpyRoom* room, const std::string& name);
  ~SpyObject() override;
  SpyObject(const SpyObject&) = delete;
  SpyObject& operator=(const SpyObject&) = delete;

  // The base payload: position, visibility, container slot and the running show, 21 bytes.
  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;

  // Reads the common keys of the object's section, the current one of the file. Called on
  // every load of the room, once all objects of the room exist.
  virtual void Create(aOptionsFile& ini);
  virtual void Release() {}
  virtual void Initialize();
  virtual bool IsClassA(const std::string& className) const;
  virtual void Update(float elapsed);
  // The point is relative to the top-left corner and inside the object's box.
  virtual bool IsMouseOver(int x, int y);
  virtual void Reset() {}
  virtual void SetVisible(VisibleState state, bool withShadow);
  virtual bool IsStillActive() const { return mShowing; }
  // found with no partner: picked directly; found with a partner: dropped into or received
  // it; not found: a free click, answered with whether the object reacted.
  virtual bool OnMouseClick(bool found, SpyObject* partner);
  virtual bool IsEmpty() const { return false; }
  virtual void OnEnterRoom() {}
  virtual void OnExitRoom();
  virtual void OnHint(bool setting);
  virtual float GetWidth() const = 0;
  virtual float GetHeight() const = 0;

  // The object and, while a hint glows on it, its additive glow. The room draws through this.
  void Draw();
  void SetShadowVisible(VisibleState state);

  const std::string& GetName() const { return mName; }
  VisibleState GetVisible() const { return mVisible; }
  float GetX() const { return mX; }
  float GetY() const { return mY; }
  void SetX(float x) { mX = x; }
  void SetY(float y) { mY = y; }
  int GetPosInContainer() const { return mPosInContainer; }
  bool IsItemClickOnlyAllowed() const { return mItemClickOnly; }
  bool IsMoveToTopEnabled() const { return mMoveToTop; }
  SpyRoom* GetRoom() const { return mRoom; }

  // The hotspot's offset from the top-left corner, or the centre when it is not set; in
  // screen coordinates when asked.
  D3DXVECTOR2 GetHotspot(HotspotType type, bool screen) const;
  // The other object's hotspot minus this one's, in screen coordinates.
  D3DXVECTOR2 GetDistanceTo(SpyObject* other, HotspotType type) const;
  // Null when "DropDistance" was not given.
  const D3DXVECTOR2* GetDropDistance() const;
  // The object's own pick-up sound, else the fallback when not null; silent while leaving.
  void PlaySound(aSound* fallback);

  // "#i" + rest gives "#s" + rest; any other name gets "#s_" in front.
  static std::string NameToShadowName(const std::string& name);

  bool mIsShadow = false;   // the name begins with "#s"
  bool mIsOnTop = false;    // raised above the others by the room while held
  bool mInFindList = false; // belongs to an item the room seeks now

 protected:
  // Draws the object modulated by a packed 0xAARRGGBB colour.
  virtual void DrawImpl(unsigned long color) = 0;
  // 1.0 to 1.5 and back, twice over the show.
  float GetShowScale() const;
  // The drag angle in radians while the object is held on top, else 0.
  float GetAngle() const;

  GameApp* mApp;
  SpyRoom* mRoom;
  SpyObject* mShadow = nullptr;
  std::string mName;
  uint32_t mAlphaThreshold = 16;
  float mX = 0;  // the 179-pixel interface strip included
  float mY = 0;
  VisibleState mVisible = V_VISIBLE;
  bool mMustVanish = true;
  bool mShowing = false;
  bool mHintShowing = false;
  float mShowElapsed = 0;
  // Set through the exit update of OnExitRoom: the player has left, so nothing may start a
  // sound or an effect that would carry over onto the map.
  bool mLeavingRoom = false;
  aSound* mPickupSound = nullptr;
  int mPosInContainer = 0;
  bool mItemClickOnly = true;
  bool mMoveToTop = true;
  D3DXVECTOR2 mHotspot[HST_N_HOTSPOTS];  // x = FLT_MAX: not set
  float mDragAngle = 0;                  // degrees
  D3DXVECTOR2 mDropDistance;             // x = FLT_MAX: not set
};
