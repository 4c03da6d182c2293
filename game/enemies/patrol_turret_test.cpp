/*
 * Checks the turret's radar geometry, sweep, lock cycle, syncing and drawing against real objects
 * in a test world. The fixture builds turrets and, through targetAt, computes target points from
 * the pointer's present angle, so the tests can place a player on or just off the beam. Timing
 * tests step the shared game clock, while drawing tests swap in recording art or read the last
 * quad's corners.
 */
#include "game/enemies/patrol_turret.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "game/core/platform.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/render_context.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;

// Art that also records the hit-flash value the shaders hold while it draws.
class FlashSeer : public RecordingDrawable {
 public:
  spineDraw::Vec2 draw(float x, float y, bool centred, bool flipX, bool flipY, float alpha,
                       bool additiveFirst, bool batch, bool rotate, float angle, int slotFilter) override {
    // The value is read before the base class records the draw, so it is what was in force at that
    // moment; a leftover -1 means the art was never drawn.
    platform->getRenderContext()->getFloatArray("EnemyFlash", seen, 2);
    return RecordingDrawable::draw(x, y, centred, flipX, flipY, alpha, additiveFirst, batch, rotate, angle,
                                   slotFilter);
  }
  float seen[2] = {-1, -1};
};

class PatrolTurretTest : public EnemyWorld {
 protected:
  PatrolTurret& turret(int mount = 90) {
    // Neither remote nor above level 0; with the default mount the pointer starts at 90, straight
    // up.
    auto* t = keep(new PatrolTurret(10, 10, 1.5f, 1.5f, 0, 0, 0, false, mount));
    t->setup();
    return *t;
  }
  // The target point whose aim point lies `r` from the pointer's origin,
  // `degrees` off the pointer's world direction.
  static b2Vec2 targetAt(const PatrolTurret& t, float r, float degrees) {
    // This is radarSees run backwards, including the 2.5 it takes off the target's height: with
    // the pointer at 90, r = 4 and 0 degrees, the target is 6.5 above the origin.
    const b2Vec2 origin = t.getPosition() + t.pointerOffset;
    const double a = (180 - t.pointerAngle + degrees) * std::numbers::pi / 180;
    return {origin.x + static_cast<float>(r * std::cos(a)),
            origin.y + static_cast<float>(r * std::sin(a)) + 2.5f};
  }
};

TEST_F(PatrolTurretTest, TheRadarSeesWithinRangeAndTenDegrees) {
  PatrolTurret& t = turret();
  // The first two rows show that the range includes 6.5 itself. In the angle rows 100.7 is cut to
  // 100, which is 10 off and seen, while 79.7 is cut to 79, which is 11 off and missed.
  const struct {
    float r, degrees;
    bool seen;
  } cases[] = {{6.5f, 0, true},
               {6.6f, 0, false},
               {1, 0, true},
               {6.4f, 10, true},
               // Whole degrees are cut, not rounded: with the pointer straight up (90)
               // what lies from 80 to just under 101 degrees is seen. Exactly 101 and 80
               // are the edges themselves, where a float's last bit decides, so the
               // table steps just inside and outside them.
               {6, 10, true},
               {6, 10.7f, true},
               {6, 11.1f, false},
               {6, -9.9f, true},
               {6, -10.3f, false},
               {6, -11, false}};
  for (const auto& c : cases) {
    const b2Vec2 p = targetAt(t, c.r, c.degrees);
    EXPECT_EQ(t.radarSees(p.x, p.y), c.seen) << c.r << " " << c.degrees;
  }
}

TEST_F(PatrolTurretTest, MountsSetTheRadarsMiddleAndTheBody) {
  const struct {
    int mount, centre;
    b2Vec2 at;
  } cases[] = {{0, 180, {10, 10.5f}}, {90, 90, {10, 10}}, {180, 0, {9, 10.5f}}, {270, 270, {10, 10}}};
  // The expected positions include the constructor's shift for the side mounts, and word 12 of the
  // spawn line, counted from 0, must hold the mount.
  for (const auto& c : cases) {
    PatrolTurret& t = turret(c.mount);
    EXPECT_EQ(t.centreAngle, c.centre) << c.mount;
    EXPECT_EQ(t.getPosition(), c.at) << c.mount;
    int fixtures = 0;
    for (const b2Fixture* f = t.body->GetFixtureList(); f; f = f->GetNext(), ++fixtures) {
      EXPECT_EQ(fixtureKind(f), 1);
      EXPECT_TRUE(fixtureMask(f) == 0x12 || fixtureMask(f) == 0x8);
    }
    // One body and one hit fixture must be all that is left once the constructor has cleared the
    // earlier ones.
    EXPECT_EQ(fixtures, 2);
    std::istringstream line(t.spawnCommand());
    std::string word;
    for (int i = 0; i <= 12; ++i) line >> word;
    EXPECT_EQ(word, std::to_string(c.mount));
  }
}

TEST_F(PatrolTurretTest, TheSweepStaysInItsArc) {
  PatrolTurret& t = turret(90);
  float low = 1e9f, high = -1e9f;
  // At 1/60 s a frame, one full crossing takes about 42 steps, so both ends are reached many
  // times. The exact limits 10 and 170 hold because sweepStep sets the pointer to the end before
  // turning.
  for (int i = 0; i < 2000; ++i) {
    t.sweepStep();
    low = std::min(low, t.pointerAngle);
    high = std::max(high, t.pointerAngle);
  }
  EXPECT_FLOAT_EQ(low, 10);
  EXPECT_FLOAT_EQ(high, 170);
}

TEST_F(PatrolTurretTest, ALockTellsFiresTheFanCoolsDownAndWaitsForTheNextCheck) {
  PatrolTurret& t = turret(90);
  const auto target = [&] { return targetAt(t, 4, 0); };
  b2Vec2 p = target();
  // The first look is not held back, as lastCheck is still 0. The pointer sweeps before it looks,
  // so the target is already a few degrees off the beam, but within the 10 allowed.
  t.think(p.x, p.y, gameClocks.gameClock);
  ASSERT_EQ(t.radarState, 1);
  EXPECT_EQ(t.animationName(), "shoottell");
  EXPECT_TRUE(soundQueued(542));
  const double locked = gameClocks.gameClock;
  // Taken after the lock, because the pointer now stays put until the cooldown is over and the fan
  // is measured from it.
  const float pointer = t.pointerAngle;
  // 240 ms falls short of the 250 ms lock delay; the next 20 ms carry the clock past it.
  run(t, p, 240);
  EXPECT_TRUE(pendingEnemyShots.empty());
  run(t, p, 20);
  ASSERT_EQ(pendingEnemyShots.size(), 6u);
  EXPECT_EQ(t.radarState, 2);
  const float offsets[] = {10, 5, 0, -5, -10, -15};
  for (std::size_t i = 0; i < 6; ++i) {
    const b2Vec2 v = pendingEnemyShots[i]->velocity();
    EXPECT_NEAR(v.Length(), 25, 1e-3);
    const double a = std::atan2(v.y, v.x) * 180 / std::numbers::pi;
    EXPECT_NEAR(a, 180 - pointer + offsets[i], 1e-2) << i;
    EXPECT_EQ(pendingEnemyShots[i]->kind, 223);
  }
  run(t, p, 300);
  EXPECT_EQ(t.radarState, 0);
  // Sweeping again, the radar waits 1000 ms from the lock before it looks.
  while (gameClocks.gameClock < locked + 990) {
    // The target follows the moving pointer, so only the check interval can be keeping the radar
    // from locking.
    p = target();
    run(t, p, gameClocks.frameStep);
    EXPECT_EQ(t.radarState, 0);
  }
  // A few frames are allowed because the clock moves in whole frames and may step past the 1000 ms
  // mark.
  for (int i = 0; i < 3 && t.radarState == 0; ++i) {
    p = target();
    run(t, p, gameClocks.frameStep);
  }
  EXPECT_EQ(t.radarState, 1);
}

TEST_F(PatrolTurretTest, ThePeerFollowsThePointerWhenItStrays) {
  PatrolTurret& host = turret(90);
  PatrolTurret& peer = turret(90);
  // The host ends far more than 10 degrees from the peer's 90, so the peer must take its angle;
  // the 0.01 tolerance covers the cut to hundredths.
  host.pointerAngle = 150;
  host.think(0, 0, gameClocks.gameClock);
  const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
  // readSync starts after the command word and the unit number, so both are stripped first.
  std::string rest = host.writeSync().substr(head.size());
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_NEAR(peer.pointerAngle, host.pointerAngle, 0.01);
  EXPECT_EQ(host.syncValid, 0);  // sent once
}

TEST_F(PatrolTurretTest, TheRadarGoesToTheSecondBatchUnflashedAndTheBaseOnTheSpriteLayer) {
  RenderContext& rc = *platform->getRenderContext();  // the art world's
  PatrolTurret& t = turret();
  EXPECT_TRUE(t.areaDrawable->secondBatch);
  EXPECT_TRUE(t.pointerDrawable->secondBatch);
  EXPECT_FALSE(t.drawable->secondBatch);
  auto* area = new FlashSeer();
  auto* pointer = new FlashSeer();
  auto* base = new FlashSeer();
  // The turret's pointers own the new art from here on; the raw pointers stay usable only while
  // the turret keeps it.
  t.areaDrawable.reset(area);
  t.pointerDrawable.reset(pointer);
  t.drawable.reset(base);
  const float flash[2] = {0.7f, 1.0f};
  rc.setFloatArray("EnemyFlash", flash, 2);
  drawPassState.flashActive = 1;
  t.draw(gameClocks.gameClock, 1);
  drawPassState.flashActive = 0;
  for (const FlashSeer* radar : {area, pointer}) {
    EXPECT_FLOAT_EQ(radar->seen[0], 0);
    EXPECT_EQ(radar->layers, std::vector<int>{0});
  }
  EXPECT_FLOAT_EQ(base->seen[0], 0.7f);
  EXPECT_EQ(base->layers, std::vector<int>{1});
  EXPECT_EQ(spineDraw::quadBatching.drawLayer, 0);
  // The flash value must be back after the draw, or whatever is drawn next would lose its tint.
  float after[2] = {-1, -1};
  ASSERT_TRUE(rc.getFloatArray("EnemyFlash", after, 2));
  EXPECT_FLOAT_EQ(after[0], 0.7f);
  EXPECT_FLOAT_EQ(after[1], 1.0f);
}

TEST_F(PatrolTurretTest, ThePointerTurnsAboutItsFootAtTheRadarsOrigin) {
  PatrolTurret& t = turret(90);
  ASSERT_NE(t.pointerDrawable, nullptr);
  t.drawable.reset();  // the pointer is then the last quad drawn
  t.areaDrawable.reset();
  for (const float pointerAngle : {90.0f, 180.0f, 10.0f, 135.0f}) {
    SCOPED_TRACE(pointerAngle);
    t.pointerAngle = pointerAngle;
    t.draw(gameClocks.gameClock, 1);
    float cx = 0, cy = 0;
    // The mean of the four corners is the quad's middle, which must lie 3 units from the origin
    // along the beam: at pointer angle 180 that is (3, 0) away.
    for (const auto& v : spineDraw::quadBatching.quadScratch) cx += v.x / 4, cy += v.y / 4;
    const b2Vec2 origin = t.getPosition() + t.pointerOffset;
    const double world = (180 - pointerAngle) * std::numbers::pi / 180;  // the radar's own direction
    EXPECT_NEAR(cx - origin.x, 3 * std::cos(world), 1e-3);
    EXPECT_NEAR(cy - origin.y, 3 * std::sin(world), 1e-3);
  }
}

}  // namespace
