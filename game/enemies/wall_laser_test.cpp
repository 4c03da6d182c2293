/*
 * Steps wall lasers in a test physics world and checks their fields, beam fixtures, queued sounds,
 * sync lines and draw layers. The firing tests make a laser with a backdated spawnTime, run it
 * until beamOn, then examine the beam or change what surrounds it. Time comes from the shared
 * gameClocks, so expected moments are worked out from spawnTime, lifetime and frameStep. The
 * spawner is driven through act with chosen clock values, and its laser is picked up from
 * pendingNewUnits.
 */
#include "game/enemies/wall_laser.h"

#include <gtest/gtest.h>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/render/drawable.h"

namespace {

using enemy_testing::EnemyWorld;

class WallLaserTest : public EnemyWorld {
 protected:
  // Units still queued by a spawner are dropped before the base class tears its world down.
  void TearDown() override {
    pendingNewUnits.clear();
    EnemyWorld::TearDown();
  }
  // A laser firing to the right from (10, 10), started long enough ago to fire at once.
  WallLaser& laser(std::uint32_t flags = 0x8000, float lifetimeBase = 10000) {
    auto* l = keep(new WallLaser(10, 10, lifetimeBase, 0, flags));
    l->spawnTime = gameClocks.gameClock - 3001;
    return *l;
  }
  // Null means that the body carries no beam fixture, which the shutdown test relies on.
  static const b2Fixture* beam(const WallLaser& l) {
    for (const b2Fixture* f = l.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 15) return f;
    return nullptr;
  }
  // Runs the laser until it fires its beam.
  void untilFiring(WallLaser& l) {
    // The cap of 20 steps turns a laser that never fires into a failure instead of an endless
    // loop. The ASSERT leaves only this helper, not the calling test.
    for (int i = 0; i < 20 && !l.beamOn; ++i) run(l, {0, 0}, gameClocks.frameStep);
    ASSERT_TRUE(l.beamOn);
  }
};

TEST_F(WallLaserTest, DirectionsByOrientation) {
  // The angle is -90 minus the orientation, wrapped: 90 gives -180, which is 180, and 270 gives
  // -360, which is 0. An orientation off the four axes, such as 45, falls back to the values for
  // 0.
  const struct {
    int orientation;
    b2Vec2 direction;
    float angle;
  } cases[] = {{0, {1, 0}, -90}, {90, {0, 1}, 180}, {180, {-1, 0}, 90}, {270, {0, -1}, 0}, {45, {1, 0}, -90}};
  for (const auto& c : cases) {
    auto* l = keep(new WallLaser(10, 10, 0, c.orientation, 0x8000));
    EXPECT_EQ(l->beamDirection, c.direction) << c.orientation;
    EXPECT_EQ(l->beamAngle, c.angle) << c.orientation;
    EXPECT_TRUE(l->invulnerable);
    EXPECT_EQ(l->lifetime, 1000);
  }
}

TEST_F(WallLaserTest, WithoutAWallTheBeamIsFiftyUnits) {
  WallLaser& l = laser();
  untilFiring(l);
  EXPECT_EQ(l.beamTiles, 50);
  EXPECT_FALSE(l.beamHit);
  const b2Fixture* f = beam(l);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->IsSensor());
  EXPECT_EQ(fixtureMask(f), 0x2u);  // players only
  EXPECT_EQ(fixtureCategory(f), 0x1u);
  EXPECT_EQ(l.attackPower, 1000);
}

TEST_F(WallLaserTest, AWallCutsTheBeamAndItGrowsBackAtMost200UnitsASecond) {
  // The box sizes are half extents: the face is at 14.4 - 1 = 13.4, and 3.4 units make 3 whole
  // tiles.
  b2Body* wall = terrain(14.4f, 10, 1, 5);  // its face 3.4 units from the emitter
  WallLaser& l = laser(0x1008000);
  untilFiring(l);
  EXPECT_EQ(l.beamTiles, 3);
  EXPECT_TRUE(l.beamHit);
  EXPECT_NEAR(l.impactOffset.x, 3.4f, 1e-3);
  EXPECT_NEAR(l.impactOffset.y, 0, 1e-3);      // from the ray's start, off to the side
  EXPECT_EQ(fixtureCategory(beam(l)), 0x10u);  // a hazard's beam counts as terrain
  EXPECT_EQ(l.attackPower, 0);
  physicsWorld->DestroyBody(wall);
  float length = l.beamLength;
  // Growing from about 3 units to 50 at 200 a second takes some 0.24 s, which the 30 steps have to
  // cover.
  for (int i = 0; i < 30; ++i) {
    run(l, {0, 0}, gameClocks.frameStep);
    EXPECT_LE(l.beamLength - length, 200 * gameClocks.frameStep / 1000 + 1e-3);
    length = l.beamLength;
  }
  EXPECT_EQ(l.beamLength, 50);
}

TEST_F(WallLaserTest, TheNearerOfTheTwoRaysSetsTheLength) {
  // This box spans y 10.25 to 10.75 and the next one 9.25 to 9.75, so a single ray along y = 10
  // would miss both.
  terrain(13, 10.5f, 0.5f, 0.25f);  // meets only the upper ray, 2.5 units out
  terrain(15, 9.5f, 0.5f, 0.25f);   // meets only the lower ray, 4.5 units out
  WallLaser& l = laser();
  untilFiring(l);
  EXPECT_EQ(l.beamTiles, 2);
  EXPECT_NEAR(l.impactOffset.x, 2.5f, 1e-3);
}

TEST_F(WallLaserTest, ItShutsDownOnceAndDiesHalfASecondLater) {
  WallLaser& l = laser(0x8000, 2500);
  l.spawnTime = gameClocks.gameClock - 2999;
  untilFiring(l);
  const double end = l.spawnTime + l.lifetime;
  // One long step lands a frame past the end of the lifetime; the unit must still have hp then,
  // and loses it 500 ms later.
  run(l, {0, 0}, end - gameClocks.gameClock + gameClocks.frameStep);
  EXPECT_TRUE(l.shutDown);
  EXPECT_EQ(beam(l), nullptr);
  EXPECT_EQ(l.syncEvent, 2);
  EXPECT_FALSE(l.shutDownLaser());
  EXPECT_TRUE(soundQueued(527));
  EXPECT_GT(l.hp, 0);
  run(l, {0, 0}, 500);
  EXPECT_EQ(l.hp, -1);
}

TEST_F(WallLaserTest, ASpawnerLetsOutTravellingHazardLasers) {
  // The last three zeros are travel distance, move angle and speed; setup replaces a zero distance
  // and a zero speed with 10 each.
  auto* s = keep(new WallLaserSpawner(10, 10, 1, 1, 0.1f, 0, 90, 0, 0, 0));
  s->setup();
  EXPECT_EQ(s->travelDistance, 10);
  EXPECT_EQ(s->speed, 10);
  s->setActionTime(gameClocks.gameClock);
  s->act(0, 0, gameClocks.gameClock + 1999);
  EXPECT_TRUE(pendingNewUnits.empty());
  s->act(0, 0, gameClocks.gameClock + 2001);
  ASSERT_EQ(pendingNewUnits.size(), 1u);
  auto* l = dynamic_cast<WallLaser*>(pendingNewUnits[0]);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->lifetime, 4000);  // 10 units at 10 a second, plus the appearance
  EXPECT_EQ(l->spawnTime, gameClocks.gameClock + 1);
  EXPECT_EQ(l->motionFlags, 0x1008000);
  EXPECT_EQ(l->getPosition(), b2Vec2(9.5f, 11));
  // Travel and beam are independent: move angle 0 carries the laser to the right while orientation
  // 90 points its beam up.
  EXPECT_NEAR(l->moveVelocity.x, 10, 1e-4);
  EXPECT_EQ(l->beamDirection, b2Vec2(0, 1));
  EXPECT_TRUE(soundQueued(529));
}

TEST_F(WallLaserTest, TheStateLineFiresAndShutsThePeersCopy) {
  WallLaser& host = laser();
  auto* peer = keep(new WallLaser(10, 10, 10000, 0, 0x8000));
  untilFiring(host);
  const std::string head = "pse " + std::to_string(host.unitNumber) + " ";
  std::string rest = host.writeSync().substr(head.size());
  EXPECT_EQ(rest.substr(rest.size() - 4), " 1 0");
  // readSync takes the text after the head and advances this pointer into rest, so it must be set
  // again whenever rest is reassigned.
  char* cursor = rest.data();
  peer->readSync(&cursor);
  EXPECT_TRUE(peer->remoteFire);
  // Reading the line only raises remoteFire; the beam is checked after this draw.
  peer->draw(gameClocks.gameClock, 1);
  EXPECT_EQ(peer->beamTiles, 50);
  host.shutDownLaser();
  host.syncEvent = 2;
  rest = host.writeSync().substr(head.size());
  cursor = rest.data();
  peer->readSync(&cursor);
  EXPECT_TRUE(peer->shutDown);
  const std::string spawn = host.spawnCommand();
  // The position goes out in hundredths, 10 as 1000; rfind from 0 returning 0 means the command
  // starts with this text.
  EXPECT_EQ(spawn.rfind("e 1000 1000 1 1 137 ", 0), 0u) << spawn;
}

TEST_F(WallLaserTest, BeamImpactAndEmitterAreDrawnOnLayersOneTwoAndThree) {
  terrain(14.4f, 10, 1, 5);  // a wall 3.4 units away: 3 tiles and an impact
  WallLaser& l = laser();
  EXPECT_TRUE(l.beamDrawable->secondBatch);
  EXPECT_FALSE(l.drawable->secondBatch);
  EXPECT_FALSE(l.impactDrawable->secondBatch);
  untilFiring(l);
  ASSERT_TRUE(l.beamHit);
  auto* body = enemy_testing::recordArt(l);
  // The laser's unique_ptrs take ownership of the recorders, so these raw pointers are good only
  // while the laser keeps them.
  auto* beamArt = new enemy_testing::RecordingDrawable();
  auto* impactArt = new enemy_testing::RecordingDrawable();
  l.beamDrawable.reset(beamArt);
  l.impactDrawable.reset(impactArt);
  l.draw(gameClocks.gameClock, 1);
  // One draw on layer 1 is expected for each tile, here {1, 1, 1}.
  EXPECT_EQ(beamArt->layers, std::vector<int>(static_cast<std::size_t>(l.beamTiles), 1));
  EXPECT_EQ(impactArt->layers, std::vector<int>{2});
  EXPECT_EQ(body->layers, std::vector<int>{3});
  EXPECT_EQ(spineDraw::quadBatching.drawLayer, 0);
}

}  // namespace
