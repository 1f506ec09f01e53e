// The scene-object base and its factory: class keys, the common option keys, shadows, the
// pick-up show and the hint glow, hotspots, the pick-up sound and the saved payload.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/SaveLoadSystem.h"
#include "game/objects/SpyObjContainer.h"
#include "game/objects/SpyObjCoupleDancing.h"
#include "game/objects/SpyObjHeapContainer.h"
#include "game/objects/SpyObjLoveBirds.h"
#include "game/objects/SpyObjFireworks.h"
#include "game/objects/SpyObjAnim.h"
#include "game/objects/SpyObjButterfly.h"
#include "game/objects/SpyObjClock.h"
#include "game/objects/SpyObjFlag.h"
#include "game/objects/SpyObjMarisseBody.h"
#include "game/objects/SpyObjMovingClouds.h"
#include "game/objects/SpyObjPanel.h"
#include "game/objects/SpyObjParticles.h"
#include "game/objects/SpyObjVegetables.h"
#include "game/objects/SpyObjZaloupe.h"
#include "game/objects/SpyObjMouse.h"
#include "game/save_test_support.h"
#include "objects_fixture.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"

namespace {

using objtest::ObjectsTest;
using objtest::Probe;

// A creator with a visible effect if it ever took over a key: NewObject would then return null,
// which the registration test would notice.
SpyObject* MakeNothing(SpyRoom*, const std::string&) { return nullptr; }

// Every class key registered so far and the class it makes. The other classes of the
// scene join this table as they come.
struct ClassKey {
  const char* key;
  // A reference, because type_info cannot be copied; the object that typeid refers to lives until
  // the program ends.
  const std::type_info& type;
};
const ClassKey kClassKeys[] = {
    {"Image", typeid(SpyObjImage)},
    {"MarisseBody", typeid(SpyObjMarisseBody)},
    {"Animation", typeid(SpyObjAnim)},
    {"Butterfly", typeid(SpyObjButterfly)},
    {"Clock", typeid(SpyObjClock)},
    {"Flag", typeid(SpyObjFlag)},
    {"MovingClouds", typeid(SpyObjMovingClouds)},
    {"Panel", typeid(SpyObjPanel)},
    {"Particles", typeid(SpyObjParticles)},
    {"Vegetables", typeid(SpyObjVegetables)},
    {"Zaloupe", typeid(SpyObjZaloupe)},
    {"Fireworks", typeid(SpyObjFireworks)},
    {"Container", typeid(SpyObjContainer)},
    {"HeapContainer", typeid(SpyObjHeapContainer)},
    {"CoupleDancing", typeid(SpyObjCoupleDancing)},
    {"LoveBirds", typeid(SpyObjLoveBirds)},
    {"Mouse", typeid(SpyObjMouse)},
};

TEST_F(ObjectsTest, EveryRegisteredKeyMakesItsClassInAnyLetterCase) {
  for (const ClassKey& c : kClassKeys) {
    std::string lower = c.key, upper = c.key;
    for (char& ch : lower) ch = char(std::tolower(ch));
    for (char& ch : upper) ch = char(std::toupper(ch));
    // Three spellings per key: as registered, all lower case and all upper case. The lookup must
    // give the same class for each.
    for (const std::string& key : {std::string(c.key), lower, upper}) {
      SCOPED_TRACE(key);
      std::unique_ptr<SpyObject> o(SpyObjectFactory::Instance().NewObject(key, room.get(), "thing"));
      ASSERT_NE(o, nullptr);
      // typeid on a reference to a polymorphic object gives its run-time class, whereas typeid on
      // the pointer would give just the declared SpyObject pointer type.
      const SpyObject& made = *o;
      EXPECT_EQ(typeid(made), c.type);
      EXPECT_TRUE(o->IsClassA(c.key));
      EXPECT_TRUE(o->IsClassA(lower));
      EXPECT_EQ(o->GetName(), "thing");
      EXPECT_EQ(o->GetRoom(), room.get());
    }
  }
}

TEST_F(ObjectsTest, ClassesAnswerForTheirOwnKeyAndTheirBases) {
  std::unique_ptr<SpyObject> image(SpyObjectFactory::Instance().NewObject("Image", room.get(), "a"));
  std::unique_ptr<SpyObject> body(SpyObjectFactory::Instance().NewObject("MarisseBody", room.get(), "b"));
  EXPECT_FALSE(image->IsClassA("MarisseBody"));
  EXPECT_FALSE(image->IsClassA("Container"));
  // The relation runs one way: a MarisseBody also answers to Image, but an Image does not answer
  // to MarisseBody.
  EXPECT_TRUE(body->IsClassA("Image"));
  EXPECT_FALSE(body->IsClassA("Clock"));
}

TEST_F(ObjectsTest, ASecondRegistrationOfAKeyIsRefusedAndTheFirstCreatorStays) {
  SpyObjectFactory& f = SpyObjectFactory::Instance();
  // Loading the den has already logged a factory line for its object of an unknown class. The
  // search at the end starts from this position so that it does not find that one.
  const size_t seen = log().size();
  // The spelling differs from the registered key on purpose: a duplicate is recognised without
  // regard to letter case.
  EXPECT_FALSE(f.RegisterObjectClass("image", &MakeNothing));
  EXPECT_FALSE(f.RegisterObjectClass("MARISSEBODY", &MakeNothing));
  std::unique_ptr<SpyObject> o(f.NewObject("Image", room.get(), "a"));
  ASSERT_NE(o, nullptr);
  const SpyObject& image = *o;
  EXPECT_EQ(typeid(image), typeid(SpyObjImage));

  // Instance() hands out the shared factory, so this key stays in it after the test and needs a
  // name that other tests do not register.
  EXPECT_TRUE(f.RegisterObjectClass("TestOnlyKey", &SpyObjectFactory::Create<Probe>));
  EXPECT_FALSE(f.RegisterObjectClass("testonlykey", &MakeNothing));
  std::unique_ptr<SpyObject> p(f.NewObject("TESTONLYKEY", room.get(), "p"));
  ASSERT_NE(p, nullptr);
  const SpyObject& probe = *p;
  EXPECT_EQ(typeid(probe), typeid(Probe));
  EXPECT_EQ(log().find("SpyObjectFactory", seen), std::string::npos) << "refusals log nothing";
}

TEST_F(ObjectsTest, AnUnknownKeyGivesNoObjectAndTheFactoryLine) {
  EXPECT_EQ(SpyObjectFactory::Instance().NewObject("Teapot", room.get(), "a"), nullptr);
  EXPECT_NE(log().find("SpyObjectFactory::NewObject - object class 'Teapot' not registered"), std::string::npos)
      << log();
  // The fixture's room contains an object with this unknown class. Loading it logs the line and
  // goes on without the object, so looking it up gives null.
  EXPECT_NE(log().find("object class 'Nonsense' not registered"), std::string::npos) << "the den's \"odd\"";
  EXPECT_EQ(object("odd"), nullptr);
}

TEST_F(ObjectsTest, TheEntityIsNamedAfterRoomAndObject) {
  // The entity name is "o:", the room, a colon and the object name, with a leading # kept. The
  // same name marks the object's block in a save file.
  EXPECT_EQ(object("cup")->GetEntityName(), "o:den:cup");
  EXPECT_EQ(object("#s_cup")->GetEntityName(), "o:den:#s_cup");
}

// The common keys as the first Create of an object reads them.
TEST_F(ObjectsTest, CommonKeysTakeTheirValuesOrTheirDefaults) {
  // The expected values. A key that is absent gives its default, but a key present with an empty
  // value reads as false, which the last row shows for the three switches.
  struct Case {
    const char* keys;
    uint32_t alpha;
    bool vanish, itemClickOnly, moveToTop;
    int pos;
    float x, y, dragAngle;
  };
  // X is shifted by 179 and Y is not: X=-5 gives 174 and X=821 gives 1000. Switches take any
  // non-zero number as true, so Vanish=7 counts like Vanish=1.
  const Case cases[] = {
      {"", 16, true, true, true, 0, 179, 0, 0},
      {"Alpha=100\nVanish=0\nPosInContainer=3\nItemClickOnly=0\nX=0\nY=7\nDragAngle=90.5\nMoveToTop=0\n", 100,
       false, false, false, 3, 179, 7, 90.5f},
      {"Vanish=7\nItemClickOnly=5\nMoveToTop=2\nX=-5\nY=-6\n", 16, true, true, true, 0, 174, -6, 0},
      {"Vanish=1\nMoveToTop=1\nX=821\nY=700\nDragAngle=-30\n", 16, true, true, true, 0, 1000, 700, -30},
      {"MoveToTop=\nItemClickOnly=\nVanish=\n", 16, false, false, false, 0, 179, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // A new object for each row, because some values survive a second Create and would leak from
    // one row into the next.
    Probe* p = make("probe", std::string("Class=Image\nImage=sheet\n") + c.keys);
    EXPECT_EQ(p->Alpha(), c.alpha);
    EXPECT_EQ(p->MustVanish(), c.vanish);
    EXPECT_EQ(p->IsItemClickOnlyAllowed(), c.itemClickOnly);
    EXPECT_EQ(p->IsMoveToTopEnabled(), c.moveToTop);
    EXPECT_EQ(p->GetPosInContainer(), c.pos);
    EXPECT_FLOAT_EQ(p->GetX(), c.x);
    EXPECT_FLOAT_EQ(p->GetY(), c.y);
    EXPECT_FLOAT_EQ(p->DragAngle(), c.dragAngle);
    EXPECT_EQ(p->GetVisible(), SpyObject::V_VISIBLE);
  }
}

TEST_F(ObjectsTest, MissingPositionKeysAreLoggedByTheReaderOthersAreNot) {
  make("probe", "Class=Image\nImage=sheet\n");
  // The log also holds what the den wrote while loading, so the search for the other keys covers
  // its objects too.
  const std::string l = log();
  EXPECT_NE(l.find("Cannot find key \"X\""), std::string::npos) << l;
  EXPECT_NE(l.find("Cannot find key \"Y\""), std::string::npos) << l;
  for (const char* key : {"Alpha", "Vanish", "PickupSound", "PosInContainer", "DropDistance", "ItemClickOnly",
                          "HintHotspot", "DragHotspot", "DragAngle", "MoveToTop", "Rect"})
    EXPECT_EQ(l.find(std::string("Cannot find key \"") + key + "\""), std::string::npos) << key;
}

// Each load of the room creates its objects again: keys read "if present" keep what an
// earlier Create gave, the others fall back to their defaults.
TEST_F(ObjectsTest, ASecondCreateKeepsOnlyThePresenceTestedValues) {
  Probe* p = make("probe",
                  "Class=Image\nImage=sheet\nAlpha=100\nVanish=0\nPickupSound=ding\nPosInContainer=3\n"
                  "DropDistance=5 6\nItemClickOnly=0\nX=1\nY=2\nHintHotspot=1 2\nDragHotspot=3 4\nDragAngle=90\n"
                  "MoveToTop=0\n");
  ASSERT_NE(p->Sound(), nullptr);
  // Hidden by hand first, so that the last check shows Create making the object visible again.
  p->SetVisible(SpyObject::V_HIDDEN, false);
  create(*p, "Class=Image\nImage=sheet\nX=1\nY=2\n");
  // Alpha, Vanish and PickupSound are the values kept when their key is missing. Slot, drop
  // distance, hotspots, angle and the two remaining switches go back to their defaults.
  EXPECT_EQ(p->Alpha(), 100u);
  EXPECT_FALSE(p->MustVanish());
  EXPECT_EQ(p->Sound(), app->mSoundMan->GetSound("ding", "den"));
  EXPECT_EQ(p->GetPosInContainer(), 0);
  EXPECT_EQ(p->GetDropDistance(), nullptr);
  EXPECT_TRUE(p->IsItemClickOnlyAllowed());
  // Without its key a hotspot is the centre of the object, here half of the whole 64 by 32 picture
  // because no Rect is given.
  EXPECT_EQ(p->GetHotspot(HST_HINT, false), D3DXVECTOR2(32, 16));
  EXPECT_EQ(p->GetHotspot(HST_DRAG, false), D3DXVECTOR2(32, 16));
  EXPECT_EQ(p->DragAngle(), 0.0f);
  EXPECT_TRUE(p->IsMoveToTopEnabled());
  EXPECT_EQ(p->GetVisible(), SpyObject::V_VISIBLE);
}

TEST_F(ObjectsTest, HotspotsAndDropDistanceAreReportedAsSetOrNot) {
  Probe* set = make("set", "Image=sheet\nRect=0 0 16 16\nX=10\nY=20\nHintHotspot=1 2\nDragHotspot=3 4\nDropDistance=5 6\n");
  Probe* bare = make("bare", "Image=sheet\nRect=0 0 16 16\nX=100\nY=50\n");
  EXPECT_EQ(set->GetHotspot(HST_HINT, false), D3DXVECTOR2(1, 2));
  EXPECT_EQ(set->GetHotspot(HST_DRAG, false), D3DXVECTOR2(3, 4));
  // With true the hotspot is in scene coordinates: 10 + 179 + 3 = 192 and 20 + 4 = 24.
  EXPECT_EQ(set->GetHotspot(HST_DRAG, true), D3DXVECTOR2(192, 24));
  EXPECT_EQ(set->GetHotspot(HST_N_HOTSPOTS, false), D3DXVECTOR2(8, 8)) << "the count asks for the centre";
  ASSERT_NE(set->GetDropDistance(), nullptr);
  EXPECT_EQ(*set->GetDropDistance(), D3DXVECTOR2(5, 6));

  EXPECT_EQ(bare->GetHotspot(HST_HINT, false), D3DXVECTOR2(8, 8));
  EXPECT_EQ(bare->GetHotspot(HST_DRAG, false), D3DXVECTOR2(8, 8));
  // The same sum with the centre of the 16 by 16 Rect: 100 + 179 + 8 = 287 and 50 + 8 = 58.
  EXPECT_EQ(bare->GetHotspot(HST_DRAG, true), D3DXVECTOR2(287, 58));
  // Null means that no drop distance was set, so a caller has to test the pointer before reading
  // it.
  EXPECT_EQ(bare->GetDropDistance(), nullptr);

  // Signed: the other's hotspot minus this one's.
  EXPECT_EQ(set->GetDistanceTo(bare, HST_DRAG), D3DXVECTOR2(95, 34));
  EXPECT_EQ(bare->GetDistanceTo(set, HST_DRAG), D3DXVECTOR2(-95, -34));
  EXPECT_EQ(set->GetDistanceTo(bare, HST_HINT), D3DXVECTOR2(287 - 190, 58 - 22));
}

TEST_F(ObjectsTest, ShadowNamesAndShadows) {
  // A leading #i is replaced by #s; other names, even an empty one, get #s_ put in front. A lone #
  // does not match #i and so becomes #s_#.
  EXPECT_EQ(SpyObject::NameToShadowName("#icup"), "#scup");
  EXPECT_EQ(SpyObject::NameToShadowName("cup"), "#s_cup");
  EXPECT_EQ(SpyObject::NameToShadowName("#i"), "#s");
  EXPECT_EQ(SpyObject::NameToShadowName("#"), "#s_#");
  EXPECT_EQ(SpyObject::NameToShadowName(""), "#s_");

  EXPECT_TRUE(object("#s_cup")->mIsShadow);
  EXPECT_TRUE(object("#skey")->mIsShadow);
  EXPECT_FALSE(object("cup")->mIsShadow);
  EXPECT_FALSE(object("#ikey")->mIsShadow);
  // The prefix #s decides, and it needs both characters: a lone # is no shadow, while #s with
  // nothing after it is one.
  EXPECT_FALSE(make("#", "X=0\nY=0\n")->mIsShadow);
  EXPECT_TRUE(make("#s", "X=0\nY=0\n")->mIsShadow);

  // The new object is linked to the shadow already in the room by name, although it is not the
  // room's own cup.
  EXPECT_EQ(make("cup", "X=0\nY=0\n")->Shadow(), object("#s_cup"));
  EXPECT_EQ(make("#ikey", "X=0\nY=0\n")->Shadow(), object("#skey"));
  EXPECT_EQ(make("box", "X=0\nY=0\n")->Shadow(), nullptr);
  EXPECT_EQ(log().find("'#s_box' not found"), std::string::npos) << "a missing shadow is no error";
}

TEST_F(ObjectsTest, VisibilityPassesToTheShadowOnlyWhenAsked) {
  SpyObject* key = object("#ikey");
  SpyObject* shadow = object("#skey");
  // The second argument decides whether the shadow follows: false changes the key alone, true
  // changes both.
  key->SetVisible(SpyObject::V_HIDDEN, false);
  EXPECT_EQ(shadow->GetVisible(), SpyObject::V_VISIBLE);
  key->SetVisible(SpyObject::V_HIDDEN_HINT, true);
  EXPECT_EQ(key->GetVisible(), SpyObject::V_HIDDEN_HINT);
  EXPECT_EQ(shadow->GetVisible(), SpyObject::V_HIDDEN_HINT);
  // This call goes the other way round: the shadow changes and its owner keeps its state.
  key->SetShadowVisible(SpyObject::V_VISIBLE);
  EXPECT_EQ(key->GetVisible(), SpyObject::V_HIDDEN_HINT);
  EXPECT_EQ(shadow->GetVisible(), SpyObject::V_VISIBLE);
  // The box has no shadow, so the call must simply do nothing; the test is that it returns.
  object("box")->SetShadowVisible(SpyObject::V_HIDDEN);
}

TEST_F(ObjectsTest, TheShowZoomsTwiceAndEndsAfterOnePointFourSeconds) {
  struct Case {
    float at, scale;
  };
  // Two zooms of 0.7 s each: the scale climbs evenly from 1 to 1.5 in 0.35 s, falls back to 1 at
  // 0.7 s and peaks again at 1.05 s. Halfway up the first, at 0.175 s, it is 1.25.
  for (const Case& c : {Case{0, 1.0f}, Case{0.175f, 1.25f}, Case{0.35f, 1.5f}, Case{0.7f, 1.0f}, Case{1.05f, 1.5f}}) {
    // Show time adds up over updates, so each moment is measured on a new object.
    Probe* p = make("probe", "Image=sheet\nRect=0 0 16 16\nX=0\nY=0\n");
    ASSERT_TRUE(p->OnMouseClick(true, nullptr));
    p->Update(c.at);
    EXPECT_NEAR(p->GetShowScale(), c.scale, 1e-4) << c.at;
    EXPECT_TRUE(p->IsStillActive());
  }

  SpyObject* cup = object("cup");
  SpyObject* shadow = object("#s_cup");
  cup->OnMouseClick(true, nullptr);
  EXPECT_EQ(shadow->GetVisible(), SpyObject::V_HIDDEN);
  // The click hid the shadow at once. It is shown again by hand to find out whether the end of the
  // show would hide it a second time.
  shadow->SetVisible(SpyObject::V_VISIBLE, false);
  cup->Update(0.7f);
  // The sum is now 1.39 s, just under the limit of 1.4 s; the next 0.02 s passes it.
  cup->Update(0.69f);
  EXPECT_TRUE(cup->IsStillActive());
  EXPECT_EQ(cup->GetVisible(), SpyObject::V_VISIBLE);
  cup->Update(0.02f);
  EXPECT_FALSE(cup->IsStillActive());
  EXPECT_EQ(cup->GetVisible(), SpyObject::V_HIDDEN);
  EXPECT_EQ(shadow->GetVisible(), SpyObject::V_VISIBLE) << "the end of the show leaves the shadow alone";

  SpyObject* key = object("#ikey");  // Vanish=0
  key->OnMouseClick(true, nullptr);
  key->Update(0.7f);
  key->Update(0.7f);
  EXPECT_FALSE(key->IsStillActive());
  // With Vanish=0 the show ends in the same way, but the object stays visible.
  EXPECT_EQ(key->GetVisible(), SpyObject::V_VISIBLE);
}

TEST_F(ObjectsTest, LeavingTheRoomEndsAShowAndTheHint) {
  SpyObject* cup = object("cup");
  SpyObject* key = object("#ikey");
  cup->OnMouseClick(true, nullptr);
  key->OnMouseClick(true, nullptr);
  cup->Update(0.1f);
  // Leaving does at once what the end of the show would have done: the cup, cut off after 0.1 s,
  // is hidden, and the key with Vanish=0 stays.
  cup->OnExitRoom();
  key->OnExitRoom();
  EXPECT_FALSE(cup->IsStillActive());
  EXPECT_EQ(cup->GetVisible(), SpyObject::V_HIDDEN);
  EXPECT_FALSE(key->IsStillActive());
  EXPECT_EQ(key->GetVisible(), SpyObject::V_VISIBLE);

  Probe* p = make("probe", "Image=sheet\nX=0\nY=0\n");
  p->OnHint(true);
  p->OnExitRoom();
  EXPECT_FALSE(p->Hinting());
  // A hint that is broken off has no such effect on visibility; just a show can hide the object.
  EXPECT_EQ(p->GetVisible(), SpyObject::V_VISIBLE);
}

TEST_F(ObjectsTest, TheHintClockRunsOnlyWithoutAShowAndRestartsWithEachHint) {
  Probe* p = make("probe", "Image=sheet\nRect=0 0 16 16\nX=0\nY=0\n");
  p->Update(1.0f);
  EXPECT_EQ(p->Elapsed(), 0.0f) << "idle";
  p->OnHint(true);
  p->Update(0.25f);
  EXPECT_FLOAT_EQ(p->Elapsed(), 0.25f);
  // A second hint while the first is running sets the clock back to zero instead of letting it go
  // on from 0.25 s.
  p->OnHint(true);
  EXPECT_EQ(p->Elapsed(), 0.0f);
  p->OnHint(false);
  p->Update(0.25f);
  EXPECT_EQ(p->Elapsed(), 0.0f);
  EXPECT_FALSE(p->Hinting());

  // Hint and show share one clock. With both on, an update of 0.5 s must add 0.5 and not 1.0.
  p->OnHint(true);
  p->OnMouseClick(true, nullptr);
  p->Update(0.5f);
  EXPECT_FLOAT_EQ(p->Elapsed(), 0.5f) << "one clock, advanced once a frame";
  // Initialize ends both, the show and the hint, without waiting for the clock.
  p->Initialize();
  EXPECT_FALSE(p->IsStillActive());
  EXPECT_FALSE(p->Hinting());
}

TEST_F(ObjectsTest, TheDragAngleTurnsOnlyWhileHeldOnTop) {
  Probe* p = make("probe", "Image=sheet\nX=0\nY=0\nDragAngle=90\n");
  EXPECT_EQ(p->GetAngle(), 0.0f);
  p->mIsOnTop = true;
  // The key is in degrees and GetAngle in radians, so 90 becomes half of pi. Until the object is
  // on top the angle is zero.
  EXPECT_NEAR(p->GetAngle(), 1.5707963f, 1e-6);
}

TEST_F(ObjectsTest, TheOwnPickupSoundPlaysInPlaceOfTheFallback) {
  aSound fallback(content.file("other.wav"), 1.0f);
  Probe* own = make("own", "Image=sheet\nX=0\nY=0\nPickupSound=ding\n");
  ASSERT_NE(own->Sound(), nullptr);
  own->PlaySound(&fallback);
  EXPECT_TRUE(own->Sound()->isPlaying());
  EXPECT_FALSE(fallback.isPlaying());
  own->Sound()->stop();

  Probe* plain = make("plain", "Image=sheet\nX=0\nY=0\n");
  // An object without its own sound must accept a null fallback, in which case there is nothing to
  // play.
  plain->PlaySound(nullptr);
  plain->PlaySound(&fallback);
  EXPECT_TRUE(fallback.isPlaying());
  fallback.stop();

  // A sound name that cannot be found is logged together with the room and leaves the pointer
  // null, so the object behaves like one without the key and uses the fallback.
  Probe* wrong = make("wrong", "Image=sheet\nX=0\nY=0\nPickupSound=nosuch\n");
  EXPECT_EQ(wrong->Sound(), nullptr);
  EXPECT_NE(log().find("Cannot find sound \"nosuch:den\""), std::string::npos) << log();
  wrong->PlaySound(&fallback);
  EXPECT_TRUE(fallback.isPlaying());
  fallback.stop();
}

// The payload: x, y, visible state, container slot, showing and show time.
std::string Payload(float x, float y, int32_t visible, int32_t slot, uint8_t showing, float elapsed) {
  std::string s;
  // Appends the fields' bytes one after another, which gives 4 + 4 + 4 + 4 + 1 + 4 = 21. A struct
  // copied whole would usually carry padding after the one-byte flag.
  auto add = [&](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
  add(&x, 4);
  add(&y, 4);
  add(&visible, 4);
  add(&slot, 4);
  add(&showing, 1);
  add(&elapsed, 4);
  return s;
}

using objtest::Loaded;
using objtest::Saved;

TEST_F(ObjectsTest, ThePayloadIsTwentyOneBytesAndComesBack) {
  Probe* p = make("probe", "Image=sheet\nRect=0 0 16 16\nX=10\nY=20\nPosInContainer=-2\n");
  p->SetVisible(SpyObject::V_HIDDEN_HINT, false);
  p->OnMouseClick(true, nullptr);
  p->Update(0.5f);
  const std::string bytes = Saved(*p);
  ASSERT_EQ(bytes.size(), 21u);
  // x is saved with its shift already in it, 10 + 179 = 189. The visible state 2 is V_HIDDEN_HINT,
  // and a negative slot is stored as it is.
  EXPECT_EQ(bytes, Payload(189, 20, 2, -2, 1, 0.5f));

  Probe* q = make("other", "Image=sheet\nRect=0 0 16 16\nX=0\nY=0\n");
  ASSERT_TRUE(Loaded(*q, bytes));
  // The loaded x is used unchanged; adding the 179 again on loading would move the object with
  // every save.
  EXPECT_EQ(q->GetX(), 189.0f);
  EXPECT_EQ(q->GetY(), 20.0f);
  EXPECT_EQ(q->GetVisible(), SpyObject::V_HIDDEN_HINT);
  EXPECT_EQ(q->GetPosInContainer(), -2);
  EXPECT_TRUE(q->IsStillActive());
  EXPECT_EQ(q->Elapsed(), 0.5f);
  // Saving the loaded object must give the same bytes, which also covers fields without a check of
  // their own above.
  EXPECT_EQ(Saved(*q), bytes);
}

TEST_F(ObjectsTest, AnObjectSavesAsItsOwnEntity) {
  SpyObject* cup = object("cup");
  const std::string file = content.file("objects.dat");
  SaveLoadSystem sl(1);
  sl.BeginSave(file, SAVE_FORMAT_VERSION);
  sl.SaveEntity(cup);
  // The file is read back after Finish has reported success, since that call completes the save.
  ASSERT_TRUE(sl.Finish());
  // Expected layout inside the seal: the format version, the number of entities, then one block
  // with the entity's name and its payload.
  EXPECT_EQ(testsupport::readFile(file),
            savetest::seal(savetest::word(SAVE_FORMAT_VERSION) + savetest::word(1) +
                           savetest::block("o:den:cup", Payload(189, 20, 0, 0, 0, 0))));
}

// A damaged payload is refused and the object keeps what it had.
TEST_F(ObjectsTest, ShortOrOutOfRangePayloadsAreRefused) {
  const std::string good = Payload(300, 40, 1, 5, 1, 0.25f);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Cutting to 20 bytes removes part of the show time, cutting to 17 all of it. The other rows
  // have full length but a value outside its range: visible must be 0 to 2 and showing 0 or 1.
  const Case cases[] = {
      {"empty", ""},
      {"one byte short", good.substr(0, 20)},
      {"no show time", good.substr(0, 17)},
      {"visible 3", Payload(300, 40, 3, 5, 1, 0.25f)},
      {"visible -1", Payload(300, 40, -1, 5, 1, 0.25f)},
      {"showing 2", Payload(300, 40, 1, 5, 2, 0.25f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Probe* p = make("probe", "Image=sheet\nRect=0 0 16 16\nX=10\nY=20\n");
    EXPECT_FALSE(Loaded(*p, c.bytes));
    // Comparing the whole saved form shows that nothing was taken over, not even the valid x and y
    // that come before the bad field.
    EXPECT_EQ(Saved(*p), Payload(189, 20, 0, 0, 0, 0));
  }
  Probe* p = make("probe", "Image=sheet\nX=0\nY=0\n");
  // The undamaged payload is accepted, so the refusals above come from the damage and not from the
  // test data.
  EXPECT_TRUE(Loaded(*p, good));
  EXPECT_EQ(p->GetVisible(), SpyObject::V_HIDDEN);
}

// A derived class's own fields come before the base payload, both ways.
class SavingProbe : public Probe {
 public:
  using Probe::Probe;
  // Reads in the order SaveSelf writes; the two must change together. If the own field is cut
  // short, && stops before the base reads from the wrong place.
  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override { return GetValue(in, own) && Probe::LoadSelf(sl, in); }
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override {
    PutValue(out, own);
    Probe::SaveSelf(sl, out);
  }
  int32_t own = 0;
};

TEST_F(ObjectsTest, DerivedFieldsPrecedeTheBasePayload) {
  auto* p = make<SavingProbe>("probe", "Image=sheet\nX=1\nY=2\n");
  // Four different bytes, so the byte order shows in the saved text: the lowest byte, 44, comes
  // first.
  p->own = 0x11223344;
  const std::string bytes = Saved(*p);
  // Four bytes of the derived field plus the 21 of the base.
  ASSERT_EQ(bytes.size(), 25u);
  EXPECT_EQ(bytes, savetest::hexBytes("44332211") + Payload(180, 2, 0, 0, 0, 0));

  auto* q = make<SavingProbe>("other", "Image=sheet\nX=0\nY=0\n");
  ASSERT_TRUE(Loaded(*q, bytes));
  EXPECT_EQ(q->own, 0x11223344);
  EXPECT_EQ(q->GetX(), 180.0f);
  // With one byte missing at the end the derived field is complete and the base part is short; the
  // base's refusal must come back through the derived LoadSelf.
  EXPECT_FALSE(Loaded(*q, bytes.substr(0, 24)));
}

}  // namespace
