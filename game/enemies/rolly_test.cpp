#include "game/enemies/rolly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/fx/fx_stand_ins.h"
#include "game/render/fx_catalogue.h"
#include "game/render/render_state.h"
#include "game/render/sprite_drawable.h"
#include "game/render/sprite_sheet.h"
#include "game/render/test_support.h"
#include "game/render/texture_loader.h"
#include "platform/testing/restore.h"

namespace {

using enemy_testing::EnemyWorld;

class RollyTest : public EnemyWorld {
 protected:
  Rolly& rolly(std::int16_t level = 0, std::uint32_t flags = 0x8000) {
    auto* r = keep(new Rolly(10, 10, 2, 2, 0.1f, flags, level));
    r->setup();
    return *r;
  }
  // One think and act at the velocity, the player near.
  b2Vec2 frame(Rolly& r, b2Vec2 velocity) {
    r.body->SetLinearVelocity(velocity);
    gameClocks.gameClock += gameClocks.frameStep;
    r.think(12, 10, gameClocks.gameClock);
    r.act(12, 10, gameClocks.gameClock);
    return r.body->GetLinearVelocity();
  }
};

TEST_F(RollyTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    std::uint32_t flags;
    std::int64_t hp, damage;
    double pace;
    bool art;
  } cases[] = {{0, 0x8000, 2000, 1000, 1, true},
               {1, 0x8000, 5000, 1000, 1.25, true},
               {2, 0x8000, 8000, 2000, 1.5, true},  // no sheet of its own, yet not dead for want of one
               {0, 0x8400, 2000, 1000, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Rolly& r = rolly(c.level, c.flags);
    EXPECT_EQ(r.kind, 5);
    EXPECT_EQ(r.maxHp, c.hp);
    EXPECT_EQ(r.hp, c.hp);
    EXPECT_EQ(r.attackPower, c.damage);
    EXPECT_DOUBLE_EQ(r.speedFactor, c.pace);
    EXPECT_DOUBLE_EQ(r.actionInterval, c.pace * 2000);
    EXPECT_EQ(r.drawable != nullptr, c.art);
    EXPECT_FLOAT_EQ(r.body->GetGravityScale(), 3);
    int hurt = 0, shotBox = 0, feet = 0;
    for (const b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
      hurt += fixtureKind(f) == 1 && fixtureMask(f) == 0xc12;
      shotBox += fixtureKind(f) == 1 && fixtureMask(f) == 0x8;
      feet += fixtureKind(f) == 3 && fixtureMask(f) == 0xc1b && f->IsSensor();
    }
    EXPECT_EQ(hurt + shotBox * 10 + feet * 100, 111);
    EXPECT_FALSE(r.dead);
  }
}

TEST_F(RollyTest, RollingKeepsItsSpeedBandAndReversesWhenStopped) {
  // Situation: the level, the velocity it had; then the velocity the frame leaves.
  const struct {
    std::int16_t level;
    int direction;
    b2Vec2 before, after;
  } cases[] = {
      {0, 0, {0.1f, 0}, {-5, 0}},     // stopped: it turns (-1 from none) and rolls off at level + 5
      {0, -1, {-0.2f, 0}, {5, 0}},    // |vx| <= 0.2 still counts as stopped
      {0, 1, {-0.3f, 2}, {4.9f, 2}},  // too slow: the band's low end in its direction, vy kept
      {0, 1, {9, -3}, {5.1f, -3}},    // too fast: the high end
      {0, 1, {5, 0}, {5, 0}},         // in the band: left alone
      {2, 1, {0.1f, 0}, {-7, 0}},     // level 2 reverses at 7
      {2, -1, {-8, 0}, {-7.1f, 0}},   //   and keeps within 6.9 to 7.1
      {2, -1, {-1, 0}, {-6.9f, 0}},  {0, 1, {2, -30}, {4.9f, -16}},  // falls no faster than 16
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " vx " << c.before.x);
    Rolly& r = rolly(c.level);
    r.awake = true;
    r.rollDirection = c.direction;
    r.setActionTime(gameClocks.gameClock + 100000);  // no hop in this frame
    const b2Vec2 v = frame(r, c.before);
    EXPECT_NEAR(v.x, c.after.x, 1e-4);
    EXPECT_NEAR(v.y, c.after.y, 1e-4);
  }
}

TEST_F(RollyTest, AStoppedRollyTurnsEvenWhenAShotOrAHopIsDueOnTheGround) {
  // Situation: the level, whether a hop is due; the turn wins that frame, the other follows the next.
  const struct {
    std::int16_t level;
    bool hopDue;
  } cases[] = {{1, false}, {0, true}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " hop due " << c.hopDue);
    Rolly& r = rolly(c.level);
    r.awake = true;
    r.rollDirection = 1;
    r.grounded = true;
    r.setActionTime(c.hopDue ? gameClocks.gameClock - 5000 : gameClocks.gameClock + 100000);
    const std::size_t shots = pendingEnemyShots.size();
    const b2Vec2 v = frame(r, {0.1f, 0});  // against a wall
    EXPECT_NEAR(v.x, -(c.level + 5.0f), 1e-4);
    EXPECT_FALSE(r.hopping);
    EXPECT_EQ(pendingEnemyShots.size(), shots);
    frame(r, v);
    if (c.level == 1)
      EXPECT_EQ(pendingEnemyShots.size(), shots + 1);  // the shot comes on the next frame
    else
      EXPECT_TRUE(r.hopping);  // and so does the hop
  }
}

TEST_F(RollyTest, StateAndLifecycle) {
  // Situation (awake, on the ground, hopping, the pose shown, its velocity, a hop due, the
  // player's distance); then the state it is in after one frame and the sign that shows it.
  const struct {
    const char* situation;
    bool awake, grounded, hopping;
    int pose;
    b2Vec2 before;
    bool hopDue;
    float playerDx;
    bool awakeAfter, hoppingAfter;
    int poseAfter;  // the animation it plays, 0 none
    int sound;      // queued, 0 none
    b2Vec2 after;
  } cases[] = {
      {"asleep, player far", false, true, false, 1, {3, 0}, false, 31, false, false, 0, 0, {0, 0}},
      {"asleep, player near: wakes and rolls",
       false,
       true,
       false,
       1,
       {5, 0},
       false,
       2,
       true,
       false,
       0,
       0,
       {5, 0}},
      {"rolling in its band", true, true, false, 1, {5, 0}, false, 2, true, false, 0, 0, {5, 0}},
      {"stopped at a wall: turns", true, true, false, 1, {0.1f, 0}, false, 2, true, false, 0, 0, {-5, 0}},
      {"hop due: curls up", true, true, false, 1, {5, 0}, true, 2, true, true, 3, 365, {0, 0}},
      {"curled, hop pose shown: leaps", true, false, true, 4, {0, 0}, false, 2, true, false, 0, 0, {5, 15}},
      {"lands curled: rolls again", true, true, false, 4, {5, 0}, false, 2, true, false, 1, 366, {5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    SoundSystem::resetState();
    Rolly& r = rolly();
    auto* art = enemy_testing::recordArt(r);
    r.awake = c.awake;
    r.grounded = c.grounded;
    r.hopping = c.hopping;
    r.hopVelocity.Set(5, 15);
    r.animState = c.pose;
    r.rollDirection = 1;
    r.setActionTime(c.hopDue ? gameClocks.gameClock - 5000 : gameClocks.gameClock + 100000);
    r.body->SetLinearVelocity(c.before);
    gameClocks.gameClock += gameClocks.frameStep;
    const b2Vec2 target(r.getPosition().x + c.playerDx, r.getPosition().y);
    r.think(target.x, target.y, gameClocks.gameClock);
    r.act(target.x, target.y, gameClocks.gameClock);
    EXPECT_EQ(r.awake, c.awakeAfter);
    EXPECT_EQ(r.hopping, c.hoppingAfter);
    EXPECT_EQ(art->tracks[0], c.poseAfter);
    if (c.sound) {
      EXPECT_TRUE(soundQueued(c.sound));
    }
    const b2Vec2 v = r.body->GetLinearVelocity();
    EXPECT_NEAR(v.x, c.after.x, 1e-4);
    EXPECT_NEAR(v.y, c.after.y, 1e-4);
  }
}

TEST_F(RollyTest, AsleepItHoldsStillUntilAPlayerIsNear) {
  Rolly& r = rolly();
  r.body->SetLinearVelocity(b2Vec2(3, 0));
  r.think(10 + 31, 10, gameClocks.gameClock);
  EXPECT_FALSE(r.awake);
  EXPECT_EQ(r.body->GetLinearVelocity(), b2Vec2(0, 0));
  r.think(10, 10 + 12.5f, gameClocks.gameClock);
  EXPECT_FALSE(r.awake);
  r.think(10 + 30, 10 - 12, gameClocks.gameClock);
  EXPECT_TRUE(r.awake);
  EXPECT_NE(r.attachedSound, 0);  // its rolling sound
}

TEST_F(RollyTest, OnTheGroundItCurlsUpAndThenHops) {
  Rolly& r = rolly();
  auto* art = enemy_testing::recordArt(r);
  r.awake = true;
  r.rollDirection = 1;
  r.grounded = true;
  r.setActionTime(gameClocks.gameClock - 5000);
  frame(r, {5, 0});
  EXPECT_TRUE(r.hopping);
  EXPECT_EQ(r.body->GetLinearVelocity(), b2Vec2(0, 0));
  EXPECT_EQ(r.hopVelocity, b2Vec2(5, 15));
  EXPECT_EQ(art->tracks[0], 3);
  EXPECT_TRUE(soundQueued(365));
  EXPECT_EQ(r.attachedSound, 0);
  r.draw(gameClocks.gameClock, 1);
  frame(r, {0, 0});
  EXPECT_TRUE(r.hopping);  // still curling
  art->tracks[0] = 4;
  r.draw(gameClocks.gameClock, 1);
  r.grounded = false;
  const b2Vec2 v = frame(r, {0, 0});
  EXPECT_FALSE(r.hopping);
  EXPECT_NEAR(v.x, 5, 1e-4);
  EXPECT_NEAR(v.y, 15, 1e-4);
  // Landing again: back to rolling with its sounds.
  r.grounded = true;
  SoundSystem::resetState();
  frame(r, {5, 0});
  EXPECT_EQ(art->tracks[0], 1);
  EXPECT_TRUE(soundQueued(366));
  EXPECT_NE(r.attachedSound, 0);  // its rolling sound
}

TEST_F(RollyTest, Level1SpraysAShotEvery150msOnTheGround) {
  Rolly& r = rolly(1);
  r.awake = true;
  r.rollDirection = 1;
  r.grounded = true;
  r.setActionTime(gameClocks.gameClock + 100000);  // no hop in the meantime
  int shots = 0;
  for (int i = 0; i < 60; ++i) {  // one second
    const std::size_t before = pendingEnemyShots.size();
    frame(r, {6, 0});
    shots += static_cast<int>(pendingEnemyShots.size() - before);
  }
  EXPECT_GE(shots, 6);
  EXPECT_LE(shots, 7);
  ASSERT_FALSE(pendingEnemyShots.empty());
  EXPECT_EQ(pendingEnemyShots.back()->kind, 202);
  r.grounded = false;
  const std::size_t before = pendingEnemyShots.size();
  for (int i = 0; i < 30; ++i) frame(r, {6, 0});
  EXPECT_EQ(pendingEnemyShots.size(), before);  // none in the air
}

TEST_F(RollyTest, TheUpdateArgumentTogglesTheFloorBit) {
  Rolly& r = rolly();
  r.update(-1);
  for (const b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_TRUE(fixtureMask(f) & 0x400);
  r.update(0);
  for (const b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_FALSE(fixtureMask(f) & 0x400);
}

// The stand-in roller of each look stands on the floor: the lowest row of
// its drawn frame lies at the foot of its body (a 32nd of a tile is a screen
// pixel at the default zoom).
TEST_F(RollyTest, TheStandInRollerStandsOnItsFoot) {
  Rolly* shown = nullptr;
  const render_testing::StandInFrames frames([&] {
    if (shown) shown->drawable.reset();
  });
  writeFxStandIns(std::filesystem::current_path());
  for (const std::int16_t level : {0, 1}) {
    SCOPED_TRACE(level);
    Rolly& r = rolly(level);
    float foot = 1e9f;
    for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor()) continue;
      const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
      for (int i = 0; i < shape->m_count; ++i)
        foot = std::min(foot, r.body->GetWorldPoint(shape->m_vertices[i]).y);
    }
    const std::string base = "data/spriteexports/" + fxCatalogueRow(level <= 0 ? 263 : 264)->asset;
    auto art = std::make_unique<spineDraw::SpriteDrawable>(base + ".xml", base + ".png", true);
    ASSERT_FALSE(spriteSheets.spriteMap[art->objectName].empty());
    ASSERT_TRUE(art->playAnimation(spriteSheets.spriteMap[art->objectName].begin()->first, false));
    art->neverCull = true;
    if (shown) shown->drawable.reset();
    r.drawable = std::move(art);
    shown = &r;
    for (Vertex& v : spineDraw::quadBatching.quadScratch) v.y = 1e9f;
    r.draw(gameClocks.gameClock, 1);
    float lowest = 1e9f;
    for (const Vertex& v : spineDraw::quadBatching.quadScratch) lowest = std::min(lowest, v.y);
    ASSERT_LT(lowest, 1e8f) << "nothing drawn";
    EXPECT_NEAR(lowest, foot, 1.0f / 32);
  }
}

TEST_F(RollyTest, TheStateLineRoundTrips) {
  Rolly& a = rolly();
  a.body->SetTransform(b2Vec2(4.5f, 3.25f), 0);
  a.facing = std::numbers::pi_v<float>;
  const std::string line = a.writeSync();
  ASSERT_EQ(line.rfind("pse ", 0), 0u);
  Rolly& b = rolly();
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  b.readSync(&cursor);
  ASSERT_FALSE(b.trail.empty());
  EXPECT_NEAR(b.trail.front().x, 4.5f, 1e-3);
  EXPECT_NEAR(b.trail.front().y, 3.25f, 1e-3);
  EXPECT_FLOAT_EQ(b.facing, a.facing);
}

}  // namespace
