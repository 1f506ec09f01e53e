// The image object (its rectangle, alpha hit test, clicks and drawing, with the pick-up zoom
// and the hint glow read back from offscreen frames) and the body that reveals objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/SpyObjMarisseBody.h"
#include "objects_fixture.h"
#include "orvex/gfx/a_graphserver.h"
#include "screen_fixture.h"

namespace {

using objtest::kBlue;
using objtest::kGreen;
using objtest::kGrey;
using objtest::ObjectsTest;
using objtest::Probe;

// The cleared background, without alpha. Object colours carry alpha in their top byte, hence the &
// 0xFFFFFF where they are compared with pixels.
constexpr uint32_t kBlack = 0x000000u;

// Allows a difference of 3 for rounding in blending and filtering. Background pixels are compared
// exactly instead, so that even a faint stray edge is noticed.
bool Near(uint32_t a, uint32_t b) { return screentest::near(a, b, 3); }

TEST_F(ObjectsTest, TheRectangleIsTheWholeImageOrTheGivenOne) {
  // A null rect leaves the Rect key out, while "" writes the key with no value. The two differ:
  // the first gives the whole 64 x 32 sheet, the second an empty rectangle.
  struct Case {
    const char* rect;
    aRect expected;
  };
  // Numbers missing at the end read as 0, so "8 4" has an origin but no size, and "-3 2 5" has a
  // width of 5 and no height. A negative origin is kept as given.
  const Case cases[] = {
      {nullptr, aRect(0, 0, 64, 32)},
      {"10 20 30 40", aRect(10, 20, 30, 40)},
      {"8 4", aRect(8, 4, 0, 0)},
      {"-3 2 5", aRect(-3, 2, 5, 0)},
      {"", aRect(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rect ? c.rect : "(none)");
    Probe* p = make("probe", std::string("Image=sheet\nX=0\nY=0\n") + (c.rect ? std::string("Rect=") + c.rect + "\n" : ""));
    EXPECT_EQ(p->Rect(), c.expected);
    EXPECT_EQ(p->GetWidth(), float(c.expected.width));
    EXPECT_EQ(p->GetHeight(), float(c.expected.height));
  }
}

TEST_F(ObjectsTest, AHitNeedsAnAlphaOfAtLeastTheThreshold) {
  struct Case {
    const char* alphaKey;
    bool at16, at15, at200, clear;
  };
  // The threshold itself is a hit: 200 passes Alpha=200 and fails Alpha=201. Without the key 16
  // hits and 15 does not. Alpha=0 accepts even the fully transparent pixel.
  const Case cases[] = {
      {"", true, false, true, false},
      {"Alpha=15\n", true, true, true, false},
      {"Alpha=200\n", false, false, true, false},
      {"Alpha=201\n", false, false, false, false},
      {"Alpha=0\n", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alphaKey);
    // Pixels (40, 0), (41, 0), (42, 0) and (43, 0) of the sheet: alphas 16, 15, 200, 0.
    Probe* p = make("probe", std::string("Image=sheet\nRect=40 0 4 1\nX=0\nY=0\n") + c.alphaKey);
    // The point is relative to the object's own rectangle: (0, 0) here is pixel (40, 0) of the
    // sheet.
    EXPECT_EQ(p->IsMouseOver(0, 0), c.at16);
    EXPECT_EQ(p->IsMouseOver(1, 0), c.at15);
    EXPECT_EQ(p->IsMouseOver(2, 0), c.at200);
    EXPECT_EQ(p->IsMouseOver(3, 0), c.clear);
  }
  // The cup does not stand at the room's origin, so hits at its corners (0, 0) and (15, 15) show
  // that its position plays no part in the test.
  EXPECT_TRUE(object("cup")->IsMouseOver(0, 0));
  EXPECT_TRUE(object("cup")->IsMouseOver(15, 15));
}

TEST_F(ObjectsTest, NoHitDuringTheShowForAShadowOrWithoutAPicture) {
  SpyObject* cup = object("cup");
  ASSERT_TRUE(cup->OnMouseClick(true, nullptr));
  EXPECT_FALSE(cup->IsMouseOver(5, 5));
  // Long enough to finish the show. The cup is hidden by then, yet it answers hits again, so
  // callers must check visibility themselves.
  cup->Update(1.4f);
  EXPECT_TRUE(cup->IsMouseOver(5, 5)) << "the room skips hidden objects itself";

  EXPECT_FALSE(object("#s_cup")->IsMouseOver(5, 5));
  // With Alpha=0 any pixel of the picture would pass, so the refusal comes from the shadow's name
  // and not from its transparency.
  EXPECT_FALSE(make("#s_probe", "Image=sheet\nRect=0 0 16 16\nX=0\nY=0\nAlpha=0\n")->IsMouseOver(5, 5));

  SpyObject* ghost = object("ghost");
  EXPECT_EQ(ghost->GetWidth(), 0.0f);
  EXPECT_EQ(ghost->GetHeight(), 0.0f);
  EXPECT_FALSE(ghost->IsMouseOver(0, 0));
  // The rectangle has a size and the threshold is 0, so the missing picture alone must refuse the
  // hit.
  EXPECT_FALSE(make("probe", "Image=nothing\nRect=0 0 16 16\nX=0\nY=0\nAlpha=0\n")->IsMouseOver(5, 5));
  EXPECT_NE(log().find("Cannot find image: nothing : den"), std::string::npos) << "the image manager logs the missing picture\n" << log();
}

TEST_F(ObjectsTest, ClicksFreeDirectAndIntoAContainer) {
  SpyObject* cup = object("cup");
  SpyObject* shadow = object("#s_cup");
  // A refused click must leave no trace, with or without a container: no show starts, and object
  // and shadow stay visible.
  EXPECT_FALSE(cup->OnMouseClick(false, nullptr)) << "a free click is refused";
  EXPECT_FALSE(cup->OnMouseClick(false, object("box")));
  EXPECT_FALSE(cup->IsStillActive());
  EXPECT_EQ(cup->GetVisible(), SpyObject::V_VISIBLE);
  EXPECT_EQ(shadow->GetVisible(), SpyObject::V_VISIBLE);

  // With a container as partner, object and shadow disappear within the click itself.
  EXPECT_TRUE(cup->OnMouseClick(true, object("box")));
  EXPECT_FALSE(cup->IsStillActive()) << "no zoom into a container";
  EXPECT_EQ(cup->GetVisible(), SpyObject::V_HIDDEN);
  EXPECT_EQ(shadow->GetVisible(), SpyObject::V_HIDDEN);

  SpyObject* key = object("#ikey");
  // Without a partner the object stays visible for its zoom while its shadow goes at once. The
  // shadow of "#ikey" is "#skey", whereas the cup's is "#s_cup".
  EXPECT_TRUE(key->OnMouseClick(true, nullptr));
  EXPECT_TRUE(key->IsStillActive());
  EXPECT_EQ(key->GetVisible(), SpyObject::V_VISIBLE);
  EXPECT_EQ(object("#skey")->GetVisible(), SpyObject::V_HIDDEN);
}

TEST_F(ObjectsTest, TheImageDrawsItsRectangleAtItsPositionWhileVisible) {
  SpyObject* cup = object("cup");  // grey, 16 x 16 at (189, 20)
  // The room is drawn 179 pixels in from the left of the screen, so X=100 lands at 279 and the
  // pixel read at (287, 28) is 8 pixels inside the square.
  Probe* blue = make("probe", "Image=sheet\nRect=16 0 16 16\nX=100\nY=20\n");
  draw([&] {
    cup->Draw();
    blue->Draw();
  });
  // The 16 x 16 picture covers 189 to 204 across and 20 to 35 down; the two black pixels checked
  // next lie just outside opposite corners.
  EXPECT_TRUE(Near(pixel(189, 20), kGrey & 0xFFFFFF)) << std::hex << pixel(189, 20);
  EXPECT_TRUE(Near(pixel(204, 35), kGrey & 0xFFFFFF));
  EXPECT_EQ(pixel(188, 20), kBlack);
  EXPECT_EQ(pixel(205, 36), kBlack);
  EXPECT_TRUE(Near(pixel(287, 28), kBlue & 0xFFFFFF)) << std::hex << pixel(287, 28);

  // Both hidden states must suppress drawing, V_HIDDEN_HINT included.
  for (SpyObject::VisibleState state : {SpyObject::V_HIDDEN, SpyObject::V_HIDDEN_HINT}) {
    cup->SetVisible(state, false);
    draw([&] { cup->Draw(); });
    EXPECT_EQ(pixel(197, 28), kBlack) << state;
  }
}

TEST_F(ObjectsTest, AnObjectWithoutItsPictureDrawsNothing) {
  SpyObject* ghost = object("ghost");
  // The hint and then the show are switched on because both draw in their own way, and neither may
  // fail without a picture.
  ghost->OnHint(true);
  draw([&] { ghost->Draw(); });
  // The whole frame is searched, since an object without a size gives no place where a stray pixel
  // would be expected.
  for (uint32_t c : frame) ASSERT_EQ(c & 0xFFFFFFu, kBlack);
  ghost->OnMouseClick(true, nullptr);
  ghost->Update(0.35f);
  draw([&] { ghost->Draw(); });
  for (uint32_t c : frame) ASSERT_EQ(c & 0xFFFFFFu, kBlack);
}

TEST_F(ObjectsTest, TheShowDrawsThePictureZoomedAboutItsCentreInOpaqueWhite) {
  Probe* p = make("probe", "Image=sheet\nRect=0 0 16 16\nX=10\nY=20\n");
  ASSERT_TRUE(p->OnMouseClick(true, nullptr));
  // Half of the 0.7 s zoom. The 16 pixels grow to 24, 4 more on every side, so the corner moves
  // from (189, 20) to (185, 16).
  p->Update(0.35f);  // scale 1.5: 24 x 24 at (185, 16)
  // The colour passed in is a mostly transparent red. The plain grey expected below shows that the
  // zoom ignores it.
  draw([&] { p->DrawImpl(0x40FF0000u); });
  // Away from the edges, where the zoom filters in the sheet's neighbouring texels.
  EXPECT_TRUE(Near(pixel(186, 17), kGrey & 0xFFFFFF)) << std::hex << pixel(186, 17);
  // This pixel lies beyond the unzoomed picture, which ends at (204, 35), but inside the zoomed
  // one, which ends at (208, 39).
  EXPECT_TRUE(Near(pixel(206, 37), kGrey & 0xFFFFFF)) << std::hex << pixel(206, 37);
  EXPECT_EQ(pixel(183, 15), kBlack);
  EXPECT_EQ(pixel(210, 41), kBlack);

  p->Update(0.35f);  // back to 1.0
  draw([&] { p->Draw(); });
  EXPECT_TRUE(Near(pixel(189, 20), kGrey & 0xFFFFFF));
  EXPECT_EQ(pixel(188, 20), kBlack);
  EXPECT_EQ(pixel(205, 36), kBlack);
}

TEST_F(ObjectsTest, TheHintGlowAddsAPulseAndLeavesTheNormalBlend) {
  SpyObject* cup = object("cup");
  // The glow is drawn additively, so the blend mode is read back after drawing: left switched, it
  // would brighten whatever is drawn next.
  aGraphServer* gs = aGraphServer::GetInstance();
  cup->OnHint(true);
  // At 0 s the glow's alpha is 0.6: 0x40 + 0.6 * 0x40.
  draw([&] { cup->Draw(); });
  EXPECT_TRUE(Near(pixel(197, 28), 0x666666u)) << std::hex << pixel(197, 28);
  EXPECT_EQ(gs->getBlendMode(), BLEND_NORMAL);
  EXPECT_EQ(pixel(188, 28), kBlack);

  // The pulse takes 1/3 s and swings the alpha by 0.4 around 0.6. A quarter of it, 1/12 s, reaches
  // 1, which doubles the grey: 0x40 + 0x40 = 0x80.
  cup->Update(1.0f / 12);  // the top of the first pulse: alpha 1
  draw([&] { cup->Draw(); });
  EXPECT_TRUE(Near(pixel(197, 28), 0x808080u)) << std::hex << pixel(197, 28);
  // Half a pulse further the alpha is 0.2: 0x40 + 0.2 * 0x40 is about 0x4D.
  cup->Update(1.0f / 6);  // its bottom: alpha 0.2
  draw([&] { cup->Draw(); });
  EXPECT_TRUE(Near(pixel(197, 28), 0x4D4D4Du)) << std::hex << pixel(197, 28);

  // No glow during the show.
  cup->OnMouseClick(true, nullptr);
  draw([&] { cup->Draw(); });
  EXPECT_TRUE(Near(pixel(197, 28), kGrey & 0xFFFFFF)) << std::hex << pixel(197, 28);

  cup->OnExitRoom();
  // Shown again so that there is a picture to read: a hint that survived the exit would make it
  // brighter than plain grey.
  cup->SetVisible(SpyObject::V_VISIBLE, false);
  draw([&] { cup->Draw(); });
  EXPECT_TRUE(Near(pixel(197, 28), kGrey & 0xFFFFFF)) << "the hint ends with the visit";
}

TEST_F(ObjectsTest, TheDragAngleTurnsThePictureAboutTheDragHotspotWhileHeld) {
  Probe* p = make("probe", "Image=sheet\nRect=0 0 16 16\nX=10\nY=20\nDragAngle=180\nDragHotspot=0 0\n");
  // While the object is not held, the drag angle has no effect and the picture stands upright in
  // its place.
  draw([&] { p->Draw(); });
  EXPECT_TRUE(Near(pixel(197, 28), kGrey & 0xFFFFFF));
  EXPECT_EQ(pixel(181, 12), kBlack);

  // The pixel 8 right and 8 below the hotspot at (189, 20) moves to 8 left and 8 above it: (197,
  // 28) becomes (181, 12).
  p->mIsOnTop = true;  // half a turn about the top-left corner
  draw([&] { p->Draw(); });
  EXPECT_EQ(pixel(197, 28), kBlack);
  EXPECT_TRUE(Near(pixel(181, 12), kGrey & 0xFFFFFF)) << std::hex << pixel(181, 12);

  // Without a DragHotspot key the centre is the pivot, so half a turn of a plain green square
  // covers the same pixels.
  Probe* centred = make("centred", "Image=sheet\nRect=0 16 16 16\nX=10\nY=20\nDragAngle=180\n");
  centred->mIsOnTop = true;  // about its centre: in place
  draw([&] { centred->Draw(); });
  EXPECT_TRUE(Near(pixel(197, 28), kGreen & 0xFFFFFF)) << std::hex << pixel(197, 28);
  EXPECT_EQ(pixel(181, 12), kBlack);
}

TEST_F(ObjectsTest, TheBodyListsItsObjectsOnceAndStartsShownWithThemHidden) {
  auto* body = dynamic_cast<SpyObjMarisseBody*>(object("body"));
  ASSERT_NE(body, nullptr);
  // The list keeps its order and leaves out the name that was not found, which is logged instead
  // of stored as a null entry.
  const std::vector<SpyObject*> listed = {object("ring"), object("pen")};
  EXPECT_EQ(body->GetObjects(), listed);
  EXPECT_NE(log().find("SpyRoom::FindObjectByName - object 'nosuch' not found"), std::string::npos) << log();
  EXPECT_EQ(body->GetVisible(), SpyObject::V_VISIBLE);
  EXPECT_EQ(object("ring")->GetVisible(), SpyObject::V_HIDDEN);
  // Hiding a listed object takes its shadow along, although the body does not list the shadow.
  EXPECT_EQ(object("#s_ring")->GetVisible(), SpyObject::V_HIDDEN);
  EXPECT_EQ(object("pen")->GetVisible(), SpyObject::V_HIDDEN);

  // The room loads its resources again with the same objects, so the body must not append to the
  // list it already has.
  room->LoadResources(level);
  EXPECT_EQ(body->GetObjects(), listed) << "a second load adds nothing";
}

TEST_F(ObjectsTest, FindingTheBodyRevealsItsObjectsAndALevelStartHidesThemAgain) {
  auto* body = dynamic_cast<SpyObjMarisseBody*>(object("body"));
  ASSERT_NE(body, nullptr);
  // A refused click must not give the hidden objects away.
  EXPECT_FALSE(body->OnMouseClick(false, nullptr));
  EXPECT_EQ(body->GetVisible(), SpyObject::V_VISIBLE);
  EXPECT_EQ(object("ring")->GetVisible(), SpyObject::V_HIDDEN);

  // Unlike the cup, the body skips the zoom even without a partner: it and its shadow vanish at
  // once, and the listed objects appear in the same click.
  EXPECT_TRUE(body->OnMouseClick(true, nullptr));
  EXPECT_FALSE(body->IsStillActive()) << "no show";
  EXPECT_EQ(body->GetVisible(), SpyObject::V_HIDDEN);
  EXPECT_EQ(object("#s_body")->GetVisible(), SpyObject::V_HIDDEN);
  for (const char* name : {"ring", "#s_ring", "pen"}) EXPECT_EQ(object(name)->GetVisible(), SpyObject::V_VISIBLE) << name;

  // Initialize puts back the state of a level start, undoing the find: body and shadow shown,
  // listed objects hidden with their shadows.
  body->Initialize();
  EXPECT_EQ(body->GetVisible(), SpyObject::V_VISIBLE);
  EXPECT_EQ(object("#s_body")->GetVisible(), SpyObject::V_VISIBLE);
  for (const char* name : {"ring", "#s_ring", "pen"}) EXPECT_EQ(object(name)->GetVisible(), SpyObject::V_HIDDEN) << name;

  // The body can be found again after Initialize, and a container as partner gives the same result
  // as none.
  EXPECT_TRUE(body->OnMouseClick(true, object("box")) ) << "the partner is not looked at";
  EXPECT_EQ(body->GetVisible(), SpyObject::V_HIDDEN);
}

}  // namespace
