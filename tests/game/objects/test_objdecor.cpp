// The decorative objects: the clouds' scroll, wrap, tiles and hit test; the panel's way,
// effect, sounds, bands and saved byte; the particle object's warm-up; the vegetables' hop;
// the objects of no size; and the table of content values they refuse or clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "decor_fixture.h"
#include "game/SaveReader.h"
#include "game/SaveWriter.h"
#include "game/objects/SpyObjZaloupe.h"
#include "orvex/audio/a_sound.h"
#include "orvex/gfx/a_graphserver.h"
#include "screen_fixture.h"

namespace {

using decortest::CloudsProbe;
using decortest::DecorTest;
using decortest::PanelProbe;
using decortest::ParticlesProbe;
using decortest::VegetablesProbe;

// Feeds the decorative objects chosen time steps and compares positions, sounds, particle systems,
// pixels and log text. Screen x is the object's X plus 179, so a panel at X=0 rests at 179.
// Running effects are judged by the change in the particle manager's count and not by its absolute
// value, and a sound is stopped by hand once heard, so that a second start would show. The table
// at the end runs bad content values through creation, a click, uneven updates, a draw, the exit
// and the release.
constexpr uint32_t kBlack = 0x000000u;
// Neither colour is masked here, so callers strip the alpha from the expected one themselves.
bool Near(uint32_t a, uint32_t b, int tolerance = 3) { return screentest::near(a, b, tolerance); }

using objtest::Loaded;
using objtest::Saved;

// --- Clouds ---------------------------------------------------------------------------

TEST_F(DecorTest, CloudsScrollAndWrapByTheTileWidth) {
  struct Case {
    const char* what;
    const char* speed;
    // Paired by index with positions, which therefore needs at least as many entries.
    std::vector<float> steps;
    std::vector<float> positions;  // mPos after each step
  };
  // The position starts at 0. With a 200-pixel tile, 4 s at speed 20 reach 80, which is past 0 and
  // goes back one tile to -120. Moving right, exactly 0 stays; moving left, exactly -200 becomes
  // 0. A 5 s step at speed 100 reaches 500 and has to go back three tiles, to -100, so a single
  // subtraction would not do.
  const Case cases[] = {
      {"rightwards, wrapping past 0", "20", {4, 1, 1}, {-120, -100, -80}},
      {"rightwards, just at 0 no wrap", "20", {10, 0.5f}, {0, -190}},
      {"leftwards, wrapping at -200 to 0", "-20", {9, 1, 1}, {-180, 0, -20}},
      {"a long exit update passes several tiles", "100", {5}, {-100}},
      {"standing still", "0", {3}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* clouds =
        make<CloudsProbe>("clouds", std::string("Image=sheet\nRect=0 0 200 16\nX=0\nY=0\nAreaWidth=500\nSpeed=") +
                                        c.speed + "\n");
    clouds->Initialize();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      clouds->Update(c.steps[i]);
      EXPECT_FLOAT_EQ(clouds->Pos(), c.positions[i]) << "step " << i;
    }
  }
}

TEST_F(DecorTest, TheStripLaysTilesOverlappingByOneAndAHalfPixels) {
  auto* clouds = make<CloudsProbe>("clouds", "Image=sheet\nRect=0 0 200 16\nX=0\nY=0\nAreaWidth=500\nSpeed=20\n");
  clouds->Initialize();
  clouds->Update(5);
  ASSERT_FLOAT_EQ(clouds->Pos(), -100);
  EXPECT_EQ(clouds->GetWidth(), 500.0f);
  EXPECT_EQ(clouds->GetHeight(), 16.0f);
  struct Case {
    const char* what;
    float left, right;
    std::vector<float> tiles;
  };
  // Tiles are 200 - 1.5 = 198.5 pixels apart, so they start at -100, 98.5, 297 and 495.5, and the
  // next one at 694 lies past the 500-pixel strip. A tile starting right at the right edge, 297,
  // is left out. With a left edge of 150 the first tile is dropped, as it ends at 100.
  const Case cases[] = {
      {"the whole strip", -1e9f, 1e9f, {-100, 98.5f, 297, 495.5f}},
      {"up to the screen's right edge", -1e9f, 297, {-100, 98.5f}},
      {"from a left edge the first tile does not reach", 150, 1e9f, {98.5f, 297, 495.5f}},
      {"a left edge far beyond the strip", 1e6f, 1e9f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<float> tiles = clouds->Tiles(c.left, c.right);
    // Stops the test on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(tiles.size(), c.tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) EXPECT_NEAR(tiles[i], c.tiles[i], 1e-3) << i;
  }
}

// A strip placed far off to the left reaches the screen billions of pixels along: only the
// tiles in sight are laid, and each step still moves on there.
TEST_F(DecorTest, AFarStripLaysOnlyTheTilesInSight) {
  auto* clouds =
      make<CloudsProbe>("clouds", "Image=sheet\nRect=0 0 2 8\nX=0\nY=0\nAreaWidth=2000000000\nSpeed=0\n");
  clouds->Initialize();
  // Near 1e9 neighbouring floats are 64 apart, so adding the half-pixel step to a float position
  // would leave it where it was and the loop would never end.
  const std::vector<float> tiles = clouds->Tiles(1e9f, 1e9f + 1024);
  // 1026 pixels (the screen and a tile reaching into it) at half a pixel a step.
  EXPECT_GE(tiles.size(), 2048u);
  // 1026 pixels at half a pixel a step make 2052 tiles; the bounds leave a little room for
  // rounding at the ends.
  EXPECT_LE(tiles.size(), 2053u);
  EXPECT_NEAR(tiles.front(), 1e9f, 64) << "as near as floats tell there";
}

TEST_F(DecorTest, CloudsDrawInTheirStripOnlyWhateverTheirStateAndRestoreTheClip) {
  // A grey 16-pixel tile on a 40-pixel strip at screen x 179.
  auto* clouds = make<CloudsProbe>("clouds", "Image=sheet\nRect=0 0 16 16\nX=0\nY=100\nAreaWidth=40\nSpeed=0\n");
  clouds->Initialize();
  // Hidden clouds still draw, unlike a panel in the hidden hint state further down.
  clouds->SetVisible(SpyObject::V_HIDDEN, false);
  aGraphServer* gs = aGraphServer::GetInstance();
  // The clip region belongs to the shared graphics server, so one left narrowed would cut off
  // whatever is drawn next.
  const aRect before = gs->getClipRegion();
  aRect during, after;
  draw([&] {
    clouds->Draw();
    during = gs->getClipRegion();
  });
  after = gs->getClipRegion();
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  // The tiles start 14.5 pixels apart, at 179, 193.5 and 208, so the samples touch all three. The
  // third would reach 224, but the strip ends at 219.
  for (int x : {179, 190, 200, 218}) EXPECT_TRUE(Near(pixel(x, 108), objtest::kGrey & 0xFFFFFF)) << x;
  EXPECT_EQ(pixel(219, 108), kBlack) << "clipped at the strip's end";
  EXPECT_EQ(pixel(178, 108), kBlack);
  EXPECT_EQ(pixel(190, 116), kBlack) << "one tile high";
}

TEST_F(DecorTest, CloudsAreHitWhereTheWrappedTileIsOpaque) {
  // Tile columns 8, 9 and 10 hold the alphas 16, 15 and 200 (sheet pixels 40 to 42).
  auto* clouds = make<CloudsProbe>("clouds", "Image=sheet\nRect=32 0 32 16\nX=0\nY=0\nAreaWidth=300\nSpeed=-4\n");
  clouds->Initialize();
  // Alpha 16 is the least seen here to count as a hit, since 15 in the next column does not.
  EXPECT_TRUE(clouds->IsMouseOver(8, 0));
  EXPECT_FALSE(clouds->IsMouseOver(9, 0));
  // The hit test repeats the tile every 32 pixels, so column 8 is found again at x 40.
  EXPECT_TRUE(clouds->IsMouseOver(8 + 32, 0)) << "the next tile";
  EXPECT_TRUE(clouds->IsMouseOver(10 + 5 * 32, 0));
  EXPECT_FALSE(clouds->IsMouseOver(8, 1));
  // The hit test has to move with the drawing: one second at -4 takes the opaque column from x 8
  // to x 4.
  clouds->Update(1);  // mPos -4: tile column 8 is now at x 4
  EXPECT_TRUE(clouds->IsMouseOver(4, 0));
  EXPECT_FALSE(clouds->IsMouseOver(8, 0));
}

// Clouds skip the base update; picked as an item their show must still end.
TEST_F(DecorTest, CloudsPickedAsAnItemEndTheirShowAndVanish) {
  auto* clouds = make<CloudsProbe>("clouds", "Image=sheet\nRect=0 0 16 16\nX=0\nY=0\nAreaWidth=100\nSpeed=10\n");
  clouds->Initialize();
  clouds->OnHint(true);
  clouds->Update(0.5f);
  EXPECT_EQ(clouds->HintClock(), 0.0f) << "the glow's clock stands for clouds";
  clouds->OnHint(false);
  // Being found as an item is taken, but it is logged as a content fault.
  ASSERT_TRUE(clouds->OnMouseClick(true, nullptr));
  EXPECT_NE(log().find(fault("SpyObjMovingClouds - clouds picked as an item", "clouds")), std::string::npos) << log();
  // The loop allows at most 1.4 s and stops as soon as the show ends; a show that never ended
  // would fail the next check and not hang the test.
  for (int i = 0; i < 14 && clouds->IsStillActive(); ++i) clouds->Update(0.1f);
  EXPECT_FALSE(clouds->IsStillActive());
  EXPECT_EQ(clouds->GetVisible(), SpyObject::V_HIDDEN);
}

// --- Panel ----------------------------------------------------------------------------

const char* kPanel =
    "Image=panel\nX=0\nY=300\nPopDistance=20\nPopTime=0.5\nSlideDistance=100\nSlideTime=1\nPickupSound=ding\n"
    "HintHotspot=4 5\n";

TEST_F(DecorTest, ThePanelPopsAlongTheDiagonalThenSlidesAndEndsWithEffectAndSound) {
  auto* panel = make<PanelProbe>("lid", kPanel);
  panel->Initialize();
  ASSERT_NE(panel->ActivateSound(), nullptr);
  ASSERT_NE(panel->Pickup(), nullptr);
  EXPECT_EQ(panel->GetHeight(), 16.0f) << "a third of the rectangle";
  panel->Update(1);
  // The panel stands at X=0, which is screen x 179. A whole second before the click must not count
  // towards the pop.
  EXPECT_EQ(panel->GetX(), 179.0f) << "nothing moves before the click";

  ASSERT_TRUE(panel->OnMouseClick(false, nullptr)) << "a free click is taken";
  EXPECT_TRUE(panel->ActivateSound()->isPlaying());
  // Stopped here so that the check after the later click can tell a new start from the old sound
  // still playing.
  panel->ActivateSound()->stop();
  EXPECT_FALSE(panel->IsStillActive()) << "no pick-up show";

  const size_t systems = particles().GetSystemsCount();
  struct Step {
    float dt, x, y;
    bool ends;
  };
  // The pop covers 20 pixels right and 20 up in 0.5 s, so 0.25 s give (189, 290). The slide then
  // goes 100 pixels right in 1 s at a fixed height. At 0.99 s of sliding x is 298, and the next
  // step overshoots by 0.49 s and is held at 299.
  const Step steps[] = {{0.25f, 189, 290, false}, {0.25f, 199, 280, false}, {0.5f, 249, 280, false},
                        {0.49f, 298, 280, false}, {0.5f, 299, 280, true},   {1, 299, 280, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.dt);
    panel->Update(s.dt);
    EXPECT_NEAR(panel->GetX(), s.x, 1e-3);
    EXPECT_NEAR(panel->GetY(), s.y, 1e-3);
    if (s.ends) {
      // The effect and the sound belong to the update that reaches the end, not to the one after
      // it.
      EXPECT_EQ(particles().GetSystemsCount(), systems + 1) << "the effect starts on the very update";
      EXPECT_TRUE(panel->Pickup()->isPlaying());
      // Silenced so that the extra second that follows would reveal a repeated sound.
      panel->Pickup()->stop();
    } else {
      EXPECT_FALSE(panel->Pickup()->isPlaying());
    }
  }
  EXPECT_EQ(particles().GetSystemsCount(), systems + 1) << "once";
  EXPECT_TRUE(panel->OnMouseClick(true, nullptr)) << "later clicks are still taken";
  EXPECT_FALSE(panel->ActivateSound()->isPlaying()) << "and sound no more";
  panel->Update(1);
  EXPECT_EQ(panel->GetX(), 299.0f);

  // Resets the activation but not the position, so a panel already moved stays at its end.
  panel->Initialize();
  EXPECT_FALSE(panel->Activated());
  EXPECT_EQ(panel->GetX(), 299.0f) << "a new level rests where the object stands";
}

TEST_F(DecorTest, LeavingTheRoomPutsThePanelAtItsEndWithoutEffectOrSound) {
  auto* panel = make<PanelProbe>("lid", kPanel);
  panel->Initialize();
  panel->OnMouseClick(true, nullptr);
  panel->ActivateSound()->stop();
  // Stops halfway through the pop, so the exit has both the rest of the pop and the whole slide to
  // finish.
  panel->Update(0.25f);
  const size_t systems = particles().GetSystemsCount();
  panel->OnExitRoom();
  // 179 + 20 + 100 = 299 across, and 300 - 20 = 280 down: the same end as a panel that has played
  // out.
  EXPECT_EQ(panel->GetX(), 299.0f);
  EXPECT_EQ(panel->GetY(), 280.0f);
  EXPECT_EQ(particles().GetSystemsCount(), systems) << "no effect over the map";
  EXPECT_FALSE(panel->Pickup()->isPlaying());
  // Coming back must not make up for the effect that was left out on the exit.
  panel->Update(1);
  EXPECT_EQ(particles().GetSystemsCount(), systems) << "nor when the player comes back";
}

TEST_F(DecorTest, ThePanelSavesOneByteAndLoadsIntoItsFinalPlace) {
  auto* panel = make<PanelProbe>("lid", kPanel);
  panel->Initialize();
  EXPECT_EQ(Saved(*panel), std::string(1, '\0'));
  panel->OnMouseClick(true, nullptr);
  panel->ActivateSound()->stop();
  panel->Update(0.25f);
  // The byte says just whether the panel was activated. How far it had got is not saved, which is
  // why loading goes straight to the end.
  EXPECT_EQ(Saved(*panel), std::string(1, '\1')) << "no base payload";

  auto* loaded = make<PanelProbe>("lid2", kPanel);
  loaded->Initialize();
  const size_t systems = particles().GetSystemsCount();
  // Loaded into a fresh panel at rest, so the whole move to (299, 280) comes from the load.
  ASSERT_TRUE(Loaded(*loaded, Saved(*panel)));
  EXPECT_TRUE(loaded->Activated());
  EXPECT_EQ(loaded->GetX(), 299.0f);
  EXPECT_EQ(loaded->GetY(), 280.0f);
  loaded->Update(0.1f);
  EXPECT_EQ(particles().GetSystemsCount(), systems) << "no effect";
  EXPECT_FALSE(loaded->Pickup()->isPlaying());

  auto* closed = make<PanelProbe>("lid3", kPanel);
  closed->Initialize();
  ASSERT_TRUE(Loaded(*closed, std::string(1, '\0')));
  EXPECT_FALSE(closed->Activated());
  EXPECT_EQ(closed->GetX(), 179.0f);
  // An empty payload and a byte other than 0 or 1 are both refused, and the panel stays closed.
  for (const std::string& bad : {std::string(), std::string(1, '\2')}) {
    EXPECT_FALSE(Loaded(*closed, bad)) << bad.size();
    EXPECT_FALSE(closed->Activated());
  }
}

TEST_F(DecorTest, ThePanelDrawsItsBandsTheBackFadingInBeneath) {
  // Both distances are 0, so the bands stay on the same pixels and any change of colour comes from
  // the opening alone.
  auto* panel = make<PanelProbe>("lid", "Image=panel\nX=0\nY=300\nPopDistance=0\nPopTime=1\nSlideDistance=0\n"
                                        "SlideTime=1\n");
  panel->Initialize();
  // Draws afresh on each call and samples one pixel in each of three columns, which show different
  // bands.
  auto colours = [&] {
    draw([&] { panel->Draw(); });
    return std::vector<uint32_t>{pixel(181, 305), pixel(185, 305), pixel(190, 305)};
  };
  std::vector<uint32_t> c = colours();
  EXPECT_TRUE(Near(c[0], decortest::kRed & 0xFFFFFF)) << std::hex << c[0];
  EXPECT_EQ(c[1], kBlack);
  EXPECT_EQ(c[2], kBlack);

  panel->OnMouseClick(true, nullptr);
  panel->ActivateSound()->stop();
  panel->Update(0.5f);  // half the pop time: the back at half alpha
  c = colours();
  EXPECT_TRUE(Near(c[0], decortest::kRed & 0xFFFFFF)) << "the closed band over the back";
  EXPECT_TRUE(Near(c[1], decortest::kPanelGreen & 0xFFFFFF)) << std::hex << c[1];
  // Blue at half alpha over black gives about 0x80, with a tolerance of 4 for rounding. The other
  // two samples are already at full strength.
  EXPECT_TRUE(Near(c[2], 0x000080u, 4)) << std::hex << c[2];
  panel->Update(1);
  c = colours();
  EXPECT_TRUE(Near(c[2], decortest::kPanelBlue & 0xFFFFFF)) << std::hex << c[2];
  panel->SetVisible(SpyObject::V_HIDDEN_HINT, false);
  c = colours();
  EXPECT_EQ(c[0], kBlack);
}

// --- Particles ------------------------------------------------------------------------

TEST_F(DecorTest, AParticleObjectRunsThirtySecondsOfItsSystemBeforeItIsSeen) {
  // Other systems may be running, so all the counts are taken relative to this one.
  const size_t systems = particles().GetSystemsCount();
  auto* fire = make<ParticlesProbe>("fire", "System=glow\nX=10\nY=20\nEmitterSize=3 4\n");
  ASSERT_NE(fire->System(), nullptr);
  EXPECT_EQ(particles().GetSystemsCount(), systems + 1);
  EXPECT_NEAR(fire->System()->GetCurrentTime(), 30.0, 1e-6) << "900 steps of 1/30 s";
  EXPECT_EQ(fire->System()->GetParticlesAlive(), 10u) << "in full flow";
  EXPECT_EQ(fire->System()->emitterSize1, 3.0f);
  EXPECT_EQ(fire->System()->emitterSize2, 4.0f);
  // The emitter uses screen coordinates: X=10 becomes 189.
  EXPECT_EQ(fire->System()->GetEmitterPos(), D3DXVECTOR2(189, 20));

  // The count must not grow, which shows that the first system is given up. This time EmitterSize
  // is absent, so the size is back at 0 and not the earlier 3.
  create(*fire, "System=glow\nX=10\nY=20\n");
  EXPECT_EQ(particles().GetSystemsCount(), systems + 1) << "a second Create replaces the system";
  EXPECT_EQ(fire->System()->emitterSize1, 0.0f);

  // A warm-up that waited for this system's clock to reach 30 s would never finish.
  auto* frozen = make<ParticlesProbe>("ice", "System=frozen\nX=0\nY=0\n");
  ASSERT_NE(frozen->System(), nullptr);
  EXPECT_EQ(frozen->System()->GetCurrentTime(), 0.0) << "a system that never steps is not warmed up";

  fire->Release();
  frozen->Release();
  EXPECT_EQ(fire->System(), nullptr);
  // Both objects have to give back their systems, or they would stay in the manager after the
  // objects are gone.
  EXPECT_EQ(particles().GetSystemsCount(), systems);
}

// --- Vegetables -----------------------------------------------------------------------

TEST_F(DecorTest, OneRandomLayerOfTheHeapHopsAtATimeThenRests) {
  auto* heap = make<VegetablesProbe>(
      "heap", "Image=sheet\nRect=0 0 60 16\nX=0\nY=0\nCount=5\nPeriodTime=0.5\nAmplitude=4 8\nInterval=1 2\n");
  EXPECT_EQ(heap->GetWidth(), 12.0f);
  EXPECT_EQ(heap->GetHeight(), 16.0f);
  // The layer, the height and the rest are random, so twenty rounds check their ranges and not
  // single values.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(heap->Hopping(), -1);
    // While the heap rests, the elapsed value is negative and counts up towards 0, so Interval=1 2
    // starts it between -2 and -1.
    EXPECT_LE(heap->Elapsed(), -1.0f);
    EXPECT_GE(heap->Elapsed(), -2.0f);
    float rest = 0;
    // The limit of 3 s ends the loop if no hop ever starts; the range checks below then fail.
    while (heap->Hopping() == -1 && rest < 3) {
      heap->Update(0.01f);
      rest += 0.01f;
    }
    // The bounds are 0.01 s wider than the interval, because time is measured in steps of that
    // size.
    EXPECT_GE(rest, 0.99f);
    EXPECT_LE(rest, 2.01f);
    ASSERT_GE(heap->Hopping(), 0);
    EXPECT_LT(heap->Hopping(), 5);
    EXPECT_GE(heap->Height(), 4.0f);
    EXPECT_LE(heap->Height(), 8.0f);
    heap->Update(0.25f);
    // During a hop the value is a fraction of PeriodTime and not seconds: 0.25 s of 0.5 s gives
    // 0.5.
    EXPECT_NEAR(heap->Elapsed(), 0.5f, 1e-5) << "half the hop";
    heap->Update(0.25f);
    EXPECT_EQ(heap->Hopping(), -1) << "a hop lasts PeriodTime";
  }
}

TEST_F(DecorTest, TheHoppingLayerRisesAndTheOthersStay) {
  // Two layers, grey and blue, drawn at the same place: blue on top.
  auto* heap = make<VegetablesProbe>("heap", "Image=sheet\nRect=0 0 32 16\nX=0\nY=100\nCount=2\nPeriodTime=1\n"
                                             "Amplitude=8 8\nInterval=5 5\n");
  draw([&] { heap->Draw(); });
  EXPECT_TRUE(Near(pixel(185, 110), objtest::kBlue & 0xFFFFFF));
  EXPECT_EQ(pixel(185, 95), kBlack);
  // Sets the hop directly, as chance would otherwise choose the layer. Lifted by 8, the blue layer
  // covers y 92 to 107, so y 94 is blue, y 91 is clear and y 110 uncovers the grey.
  heap->Hop(1, 8, 0.5f);  // the top of the hop: 8 pixels up
  draw([&] { heap->Draw(); });
  EXPECT_TRUE(Near(pixel(185, 94), objtest::kBlue & 0xFFFFFF)) << std::hex << pixel(185, 94);
  EXPECT_TRUE(Near(pixel(185, 110), objtest::kGrey & 0xFFFFFF)) << "the resting layer shows beneath";
  EXPECT_EQ(pixel(185, 91), kBlack);
  // The layers keep their order while hopping: the grey one shows above the blue at y 94 but stays
  // behind it at y 110.
  heap->Hop(0, 8, 0.5f);
  draw([&] { heap->Draw(); });
  EXPECT_TRUE(Near(pixel(185, 110), objtest::kBlue & 0xFFFFFF)) << "a hop under the top layer hides";
  EXPECT_TRUE(Near(pixel(185, 94), objtest::kGrey & 0xFFFFFF));
}

TEST_F(DecorTest, TheHeapIsHitAllOverAndTakesOnlyAFind) {
  auto* heap = make<VegetablesProbe>("heap", "Image=sheet\nRect=40 0 20 16\nX=0\nY=0\nCount=2\nPeriodTime=1\n"
                                             "Amplitude=1 2\nInterval=1 2\n");
  EXPECT_TRUE(heap->IsMouseOver(9, 15)) << "clear pixels too";
  EXPECT_FALSE(heap->OnMouseClick(false, nullptr));
  EXPECT_FALSE(heap->IsStillActive());
  EXPECT_TRUE(heap->OnMouseClick(true, nullptr));
  EXPECT_TRUE(heap->IsStillActive());
  // Long enough for the show of a found object to end, after which it is hidden.
  heap->Update(1.4f);
  EXPECT_EQ(heap->GetVisible(), SpyObject::V_HIDDEN);
}

// --- Objects of no size ---------------------------------------------------------------

TEST_F(DecorTest, ObjectsOfNoSizeAreNeverHitNorTakeAClick) {
  // Made by class name through the factory, as content would do it, and given one set of keys for
  // all three.
  for (const char* cls : {"Zaloupe", "Particles", "Fireworks"}) {
    SCOPED_TRACE(cls);
    probes.push_back(std::unique_ptr<SpyObject>(SpyObjectFactory::Instance().NewObject(cls, room.get(), "none")));
    SpyObject* none = probes.back().get();
    create(*none, "X=10\nY=20\nHitDistance=5\nSystem=glow\nHintHotspot=1 1\n");
    EXPECT_EQ(none->GetWidth(), 0.0f);
    EXPECT_EQ(none->GetHeight(), 0.0f);
    // Asked through the room and with a HitDistance of 5, so the distance must not give an object
    // without size an area to hit.
    EXPECT_FALSE(room->IsMouseOverObject(none, 189, 20, true));
    EXPECT_FALSE(room->IsMouseOverObject(none, 190, 21, true));
    EXPECT_FALSE(none->OnMouseClick(false, nullptr));
    EXPECT_FALSE(none->IsStillActive());
    // Position and hotspot are still read: 179 + 10 + 1 = 190 and 20 + 1 = 21.
    EXPECT_EQ(none->GetHotspot(HST_HINT, true), D3DXVECTOR2(190, 21)) << "common state kept";
  }
}

// --- Content values refused or clamped ------------------------------------------------

// Each value would hang, divide by zero or never end; each is logged with the object and
// its room, and the object then plays and draws in finite time with finite numbers.
TEST_F(DecorTest, BadContentValuesAreRefusedOrClampedAndLogged) {
  // The fireworks row passes no keys of its own; its two shots come from this file, which bears
  // the name given to the objects below. The first delay is negative and the second valid, so the
  // check can see that only the bad one changes.
  put("gameres/rooms/den/bad.ini",
      "[shot_type]\nname=red\nps_bullet=rocket\n[red]\ndelay=-1\nx=0\ny=0\n[red]\ndelay=0.5\nx=0\ny=0\n");
  using Creator = SpyObject* (*)(SpyRoom*, const std::string&);
  struct Case {
    const char* what;
    // A function pointer and not a class name, so that each row creates the probe type its check
    // casts to.
    Creator creator;
    const char* keys;
    const char* logged;
    std::function<void(SpyObject&)> check;
  };
  const Creator clouds = &SpyObjectFactory::Create<CloudsProbe>, panel = &SpyObjectFactory::Create<PanelProbe>,
                heap = &SpyObjectFactory::Create<VegetablesProbe>,
                system = &SpyObjectFactory::Create<ParticlesProbe>,
                show = &SpyObjectFactory::Create<decortest::FireworksProbe>;
  // Whichever time is clamped, the panel must still cover its full distances. The 300 is the Y set
  // for every row in the loop.
  auto panelAtEnd = [](SpyObject& o) {
    EXPECT_FLOAT_EQ(o.GetX(), 179 + 20 + 100);
    EXPECT_FLOAT_EQ(o.GetY(), 300 - 20);
  };
  // The width is that of one layer, the 32 pixels shared out by the clamped Count: 32 for one
  // layer and 1 for thirty-two.
  auto heapWidth = [](float w) { return [w](SpyObject& o) { EXPECT_EQ(o.GetWidth(), w); }; };
  const Case cases[] = {
      {"a cloud tile 1 pixel wide", clouds, "Image=sheet\nRect=0 0 1 16\nAreaWidth=100\nSpeed=10\n",
       "SpyObjMovingClouds - tile width 1 is 1.5 pixels or less: the clouds are not drawn",
       [](SpyObject& o) { EXPECT_EQ(o.GetWidth(), 0.0f); }},
      {"a cloud tile of no width", clouds, "Image=sheet\nRect=0 0 0 16\nAreaWidth=100\nSpeed=10\n",
       "SpyObjMovingClouds - tile width 0 is 1.5 pixels or less",
       [](SpyObject& o) {
         EXPECT_EQ(o.GetWidth(), 0.0f);
         EXPECT_FALSE(o.IsMouseOver(0, 0));
         // Wrapping by a width of 0 would never bring the position back in range, so it must stay
         // at 0 in spite of Speed=10.
         EXPECT_EQ(static_cast<CloudsProbe&>(o).Pos(), 0.0f);
       }},
      {"a panel PopTime of 0", panel, "Image=panel\nPopDistance=20\nPopTime=0\nSlideDistance=100\nSlideTime=1\n",
       "SpyObjPanel - \"PopTime\" 0 is too short: clamped to 0.001 s", panelAtEnd},
      {"a panel SlideTime of 0", panel, "Image=panel\nPopDistance=20\nPopTime=0.5\nSlideDistance=100\nSlideTime=0\n",
       "SpyObjPanel - \"SlideTime\" 0 is too short", panelAtEnd},
      {"a negative panel SlideTime", panel,
       "Image=panel\nPopDistance=20\nPopTime=0.5\nSlideDistance=100\nSlideTime=-2\n",
       "SpyObjPanel - \"SlideTime\" -2 is too short", panelAtEnd},
      {"both panel times 0", panel, "Image=panel\nPopDistance=20\nPopTime=0\nSlideDistance=100\nSlideTime=0\n",
       "SpyObjPanel - \"PopTime\" 0 is too short", panelAtEnd},
      {"a vegetable Count of 0", heap,
       "Image=sheet\nRect=0 0 32 16\nCount=0\nPeriodTime=1\nAmplitude=1 2\nInterval=0 0\n",
       "SpyObjVegetables - Count 0 out of range, set to 1", heapWidth(32)},
      {"a negative vegetable Count", heap,
       "Image=sheet\nRect=0 0 32 16\nCount=-3\nPeriodTime=1\nAmplitude=1 2\nInterval=0 0\n",
       "SpyObjVegetables - Count -3 out of range, set to 1", heapWidth(32)},
      {"more vegetable layers than pixels", heap,
       "Image=sheet\nRect=0 0 32 16\nCount=2000000000\nPeriodTime=1\nAmplitude=1 2\nInterval=0 0\n",
       "SpyObjVegetables - Count 2000000000 out of range, set to 32", heapWidth(1)},
      {"a vegetable PeriodTime of 0", heap,
       "Image=sheet\nRect=0 0 32 16\nCount=2\nPeriodTime=0\nAmplitude=1 2\nInterval=0 0\n",
       "SpyObjVegetables - \"PeriodTime\" 0 is too short: clamped to 0.001 s",
       [](SpyObject& o) {
         // A frame of no time in a hop: 0 / 0 would stop the heap for good.
         auto& v = static_cast<VegetablesProbe&>(o);
         v.Hop(1, 2, 0);
         v.Update(0);
         EXPECT_EQ(v.Elapsed(), 0.0f);
         // Ten times the clamped period of 0.001 s, so the hop is over in a single step.
         v.Update(0.01f);
         EXPECT_EQ(v.Hopping(), -1);
       }},
      {"a missing particle template", system, "System=nosuch\n",
       "SpyObjParticles - no particle system 'nosuch': nothing is shown",
       [](SpyObject& o) { EXPECT_EQ(static_cast<ParticlesProbe&>(o).System(), nullptr); }},
      {"a negative fireworks delay", show, "", "SpyObjFireworks - shot 1 of type 'red' has the delay -1: clamped to 0",
       [](SpyObject& o) {
         auto& f = static_cast<decortest::FireworksProbe&>(o);
         // Stops the check before the two indexed reads if the file gave another number of shots.
         ASSERT_EQ(f.Shots().size(), 2u);
         EXPECT_EQ(f.Shots()[0].delay, 0.0f);
         EXPECT_EQ(f.Shots()[1].delay, 0.5f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    probes.push_back(std::unique_ptr<SpyObject>(c.creator(room.get(), "bad")));
    SpyObject& o = *probes.back();
    // The position comes first and is the same for every row, so the rows list just what matters
    // to them.
    create(o, std::string("X=0\nY=300\n") + c.keys);
    EXPECT_NE(log().find(fault(c.logged, "bad")), std::string::npos) << log();
    o.Initialize();
    o.OnMouseClick(true, nullptr);
    for (int i = 0; i < 20; ++i) {
      // The first update has no length, which would expose a division by elapsed time, and the
      // eleventh is a 5 s jump like the one on leaving a room. The rest are ordinary steps of 0.05
      // s.
      o.Update(i == 10 ? 5.0f : i == 0 ? 0.0f : 0.05f);
      stepParticles(0.05f);
    }
    draw([&] { o.Draw(); });
    // A NaN would slip through many comparisons unnoticed, so both coordinates are tested for it
    // outright.
    EXPECT_TRUE(std::isfinite(o.GetX()) && std::isfinite(o.GetY()));
    // Has to come before Release, which gives up what the check reads, such as a particle system.
    c.check(o);
    o.OnExitRoom();
    o.Release();
  }
}

}  // namespace
