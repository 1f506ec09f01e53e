#pragma once
// Scene objects in a hidden-object room of the test's own: the game application on the
// scripted platform with a room folder "den" (one 64 x 32 picture sheet, one sound and an
// objects.ini), the room built and loaded for a level, stand-alone objects created from
// option text, and frames drawn offscreen and read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/SaveReader.h"
#include "game/SaveWriter.h"
#include "game/SpyObject.h"
#include "game/SpyObjectFactory.h"
#include "game/SpyRoom.h"
#include "game/fixtures/app/gameapp_fixture.h"
#include "game/objects/SpyObjImage.h"
#include "image_encode.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_graphserver.h"
#include "sound_encode.h"

// For the checks of hotspots and distances.
inline bool operator==(const D3DXVECTOR2& a, const D3DXVECTOR2& b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(const D3DXVECTOR2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

namespace objtest {

// An object's saved payload, and the object loaded back from one.
inline std::string Saved(SpyObject& o) {
  std::vector<char> buffer;
  SaveWriter out(buffer);
  o.SaveSelf(nullptr, out);
  return std::string(buffer.begin(), buffer.end());
}

inline bool Loaded(SpyObject& o, const std::string& payload) {
  SaveReader in(payload.data(), payload.size());
  return o.LoadSelf(nullptr, in);
}


constexpr uint32_t kGrey = 0xFF404040u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kOlive = 0xFF808000u;

// The sheet: four 16 x 16 squares on the left (grey, blue above, green, olive below); on
// the right transparent but for the alphas 16, 15 and 200 at (40..42, 0).
inline std::string sheetPng() {
  content::RgbaImage img(64, 32);
  auto put = [&](int x, int y, uint32_t argb) {
    img.set(x, y, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
  };
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) put(x, y, x < 16 ? (y < 16 ? kGrey : kGreen) : (y < 16 ? kBlue : kOlive));
  put(40, 0, 0x10FFFFFFu);
  put(41, 0, 0x0FFFFFFFu);
  put(42, 0, 0xC8FFFFFFu);
  return content::encodePng(img);
}

// Objects of the den. "cup" and "#ikey" have shadows; "body" reveals "ring" (with its
// shadow) and "pen"; "ghost" names no picture; "odd" names no class.
inline const char* kObjects = R"([cup]
Class=Image
Image=sheet
Rect=0 0 16 16
X=10
Y=20
[#s_cup]
Class=Image
Image=sheet
Rect=0 16 16 16
X=12
Y=40
[#ikey]
Class=Image
Image=sheet
Rect=16 0 16 16
X=100
Y=100
Vanish=0
[#skey]
Class=Image
Image=sheet
Rect=16 16 16 16
X=102
Y=120
[box]
Class=Image
Image=sheet
X=300
Y=300
[body]
Class=MarisseBody
Image=sheet
Rect=0 0 16 16
X=400
Y=400
Objects=ring, nosuch pen
[#s_body]
Class=Image
Image=sheet
Rect=0 16 16 16
X=400
Y=420
[ring]
Class=Image
Image=sheet
Rect=16 0 16 16
X=450
Y=400
[#s_ring]
Class=Image
Image=sheet
Rect=16 16 16 16
X=450
Y=420
[pen]
Class=Image
Image=sheet
Rect=0 0 16 16
X=500
Y=400
[ghost]
Class=Image
Image=nothing
X=600
Y=400
[odd]
Class=Nonsense
X=0
Y=0
)";

// An image object with its protected state in reach.
class Probe : public SpyObjImage {
 public:
  using SpyObjImage::SpyObjImage;
  using SpyObjImage::DrawImpl;
  using SpyObject::GetAngle;
  using SpyObject::GetShowScale;
  uint32_t Alpha() const { return mAlphaThreshold; }
  bool MustVanish() const { return mMustVanish; }
  aSound* Sound() const { return mPickupSound; }
  SpyObject* Shadow() const { return mShadow; }
  float Elapsed() const { return mShowElapsed; }
  bool Hinting() const { return mHintShowing; }
  float DragAngle() const { return mDragAngle; }
  const aRect& Rect() const { return mImageRect; }
};

class ObjectsTest : public apptest::GameAppTest {
 protected:
  ObjectsTest() {
    put("gameres/rooms/den/images/ImageList.txt", "sheet.png 8888 8888\n");
    put("gameres/rooms/den/images/sheet.png", sheetPng());
    put("gameres/rooms/den/sounds/SoundList.txt", "ding.wav 1\n");
    put("gameres/rooms/den/sounds/ding.wav",
        content::wavBytes(std::vector<int16_t>(size_t(44100) * 2, 8000), 44100, 2));
    put("gameres/rooms/den/sounds/ambient.ini", "[general]\nmusvolume=0.5\n");
    put("gameres/rooms/den/objects.ini", kObjects);
    put("level.ini", "[Room.den]\nItemsCount=0 0 0\nCompositeLimit=0\n");
    put("other.wav", content::wavBytes(std::vector<int16_t>(size_t(44100) * 2, 8000), 44100, 2));
  }
  ~ObjectsTest() override {
    probes.clear();
    if (room) room->UnloadResources();
    room.reset();
  }
  void SetUp() override {
    startAndLoad();
    room = std::make_unique<SpyRoom>("den");
    level.load(content.file("level.ini"));
    room->LoadResources(level);
  }

  SpyObject* object(const char* name) { return room->FindObjectByName(name, true); }
  // A stand-alone image object of the den created from the keys of one section.
  template <class T = Probe>
  T* make(const std::string& name, const std::string& keys) {
    probes.push_back(std::make_unique<T>(room.get(), name));
    T* p = static_cast<T*>(probes.back().get());
    create(*p, keys);
    return p;
  }
  void create(SpyObject& o, const std::string& keys) {
    put("probe.ini", "[" + o.GetName() + "]\n" + keys);
    aOptionsFile ini(content.file("probe.ini"));
    ini.firstKeyInCurrentSection();
    o.Create(ini);
  }

  // The objects drawn on black and read back; pixel() gives 0xRRGGBB.
  template <class Fn>
  void draw(Fn fn) {
    aGraphServer* gs = aGraphServer::GetInstance();
    ASSERT_NE(gs, nullptr);
    gs->setBgColor(0xFF000000u);
    ASSERT_TRUE(gs->beginScene());
    fn();
    int width = 0, height = 0;
    ASSERT_TRUE(gs->getDevice()->ReadBackBuffer(frame, width, height));
    frameWidth = width;
    gs->endScene();
  }
  uint32_t pixel(int x, int y) const { return frame[size_t(y) * size_t(frameWidth) + size_t(x)] & 0xFFFFFFu; }

  std::unique_ptr<SpyRoom> room;
  aOptionsFile level;
  std::vector<std::unique_ptr<SpyObject>> probes;
  std::vector<uint32_t> frame;
  int frameWidth = 0;
};

}  // namespace objtest
