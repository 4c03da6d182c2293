/*
 * Checks the shield face in a small physics world: what the constructor derives from its
 * arguments, the wake, walk and turn cycle, the fan that answers a hit, and the sync line between
 * two instances. The cycle is tested twice, once by running frames from sleep through a full walk
 * and turn, and once by placing a face at a chosen moment and calling think a single time. The fan
 * tests send real damage and then call act, since a hit by itself only leaves a request behind.
 */
#include "game/enemies/shield_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/math_util.h"
#include "game/enemies/enemy_test_support.h"
#include "game/fx/fx.h"
#include "game/objects/bullet.h"
#include "game/render/drawable.h"
#include "game/world/world_lists.h"

namespace {

using enemy_testing::EnemyWorld;
constexpr float kPi = MathUtil::kPi;

class ShieldFaceTest : public EnemyWorld {
 protected:
  // Builds a 2 by 4 face at (10, 10). setup runs here so that "move" is already playing, which the
  // state table relies on in the rows where think starts no animation.
  ShieldFace& face(std::int16_t level = 0, bool facingFlag = false, float walkTenths = 0) {
    auto* f = keep(new ShieldFace(10, 10, 2, 4, 0.1f, level, facingFlag, walkTenths));
    f->setup();
    return *f;
  }
  // Returns the first fixture of that kind, or nullptr when there is none, so callers assert the
  // result before using it.
  static const b2Fixture* fixtureOfKind(const ShieldFace& f, int kind) {
    for (const b2Fixture* x = f.body->GetFixtureList(); x; x = x->GetNext())
      if (fixtureKind(x) == kind) return x;
    return nullptr;
  }
  static float vx(const ShieldFace& f) { return f.body->GetLinearVelocity().x; }
  // Goes through damage rather than calling onEvent, so the path from a hit to the fire request is
  // covered too. An amount of 10 is far below the 3000 health of even a level 0 face.
  void hit(ShieldFace& f) {
    HitInfo h;
    h.amount = 10;
    h.damageKind = 1;
    f.damage(h, true, true, false);
  }
};

TEST_F(ShieldFaceTest, ConstructionByLevelFacingAndWalk) {
  const struct {
    std::int16_t level;
    bool facingFlag;
    float walk;
    std::int64_t hp, damage;
    std::uint32_t bodyMask;
    double moveTime;
    // The facing is the opposite of facingFlag. The walks of 0, 25 and 3 tenths cover the
    // one-second fallback and both longer and shorter times.
    bool right;
  } cases[] = {{0, false, 0, 3000, 1000, 0x81B, 1000, true},
               {1, true, 25, 6000, 2000, 0xFFFFFFFF, 2500, false},
               {2, false, 3, 9000, 2000, 0xFFFFFFFF, 300, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ShieldFace& f = face(c.level, c.facingFlag, c.walk);
    EXPECT_EQ(f.kind, 96);
    EXPECT_EQ(f.maxHp, c.hp);
    EXPECT_EQ(f.attackPower, c.damage);
    EXPECT_DOUBLE_EQ(f.moveTime, c.moveTime);
    EXPECT_EQ(f.facingRight, c.right);
    EXPECT_TRUE(f.turning);
    EXPECT_EQ(f.knockOutSound, 392);
    EXPECT_FLOAT_EQ(f.body->GetGravityScale(), 0);
    // The face stands turned for its first walk, not its present facing: one that faces right will
    // flip and walk left, so its shield already points left at pi.
    EXPECT_FLOAT_EQ(f.body->GetAngle(), c.right ? kPi : 0);
    EXPECT_EQ(f.flipped, !c.right);
    const b2Fixture* bodyFixture = fixtureOfKind(f, -1);
    ASSERT_NE(bodyFixture, nullptr);
    EXPECT_FALSE(bodyFixture->IsSensor());
    EXPECT_EQ(fixtureMask(bodyFixture), c.bodyMask);
    const b2Fixture* shield = fixtureOfKind(f, ShieldFace::kShieldKind);
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->IsSensor());
    EXPECT_EQ(fixtureMask(shield), 0xAu);
    // In front of the body: its box spans x 0 to the width.
    const auto* shape = static_cast<const b2PolygonShape*>(shield->GetShape());
    // Both start outside the box, so the first vertex replaces them. The vertices are in body
    // space, which keeps the body's angle out of the result.
    float low = 99, high = -99;
    for (int i = 0; i < shape->m_count; ++i) {
      low = std::min(low, shape->m_vertices[i].x);
      high = std::max(high, shape->m_vertices[i].x);
    }
    EXPECT_NEAR(low, 0, 1e-4);
    EXPECT_NEAR(high, 2, 1e-4);
    ASSERT_NE(f.drawable, nullptr);
  }
}

TEST_F(ShieldFaceTest, ItWakesWithin25ThenWalksTurnsAndWalksBack) {
  ShieldFace& f = face(0, true);  // facing left: its first walk goes right
  // The face stands at x 10, so x 35 is exactly 25 away and x 34.9 is 24.9 away. Waking needs a
  // distance strictly below 25.
  run(f, {35, 10}, 500);          // 25 away: asleep
  EXPECT_FALSE(f.secondVisible);
  EXPECT_FLOAT_EQ(vx(f), 0);
  run(f, {34.9f, 10}, gameClocks.frameStep);
  ASSERT_TRUE(f.secondVisible);
  EXPECT_FLOAT_EQ(vx(f), 0);
  run(f, {34.9f, 10}, gameClocks.frameStep);
  // From the next frame it walks: the turn that begins the walk flips it right.
  EXPECT_FALSE(f.turning);
  EXPECT_TRUE(f.facingRight);
  EXPECT_FLOAT_EQ(vx(f), 10);
  EXPECT_NE(f.attachedSound, 0);
  EXPECT_EQ(f.animationName(), "move");
  // All later times count from here: the walk ends after 1000 ms, the body rotates from 1280 to
  // 1600, and the facing flips after 1750.
  const double walkStart = f.lastTurnTime;
  // The walk lasts its move time, then it stands and turns.
  while (gameClocks.gameClock <= walkStart + 1000) run(f, {34.9f, 10}, gameClocks.frameStep);
  EXPECT_TRUE(f.turning);
  EXPECT_FLOAT_EQ(vx(f), 0);
  EXPECT_EQ(f.attachedSound, 0);
  EXPECT_TRUE(soundQueued(394));
  EXPECT_EQ(f.animationName(), "turn");
  // Half a turn between 280 and 600 ms into it.
  while (gameClocks.gameClock <= walkStart + 1000 + 280) run(f, {34.9f, 10}, gameClocks.frameStep);
  // The frame that ends the loop may lie a little past 280 ms. At pi per 320 ms, the 0.2 tolerance
  // allows about 20 ms of rotation.
  EXPECT_NEAR(f.body->GetAngle(), 0, 0.2f);  // walking right the shield is in front at angle 0
  while (gameClocks.gameClock <= walkStart + 1000 + 440) run(f, {34.9f, 10}, gameClocks.frameStep);
  // 160 of the 320 ms have passed, so the body is halfway round.
  EXPECT_NEAR(f.body->GetAngle(), kPi / 2, 0.2f);
  EXPECT_EQ(f.turnEvent, 1);
  while (gameClocks.gameClock <= walkStart + 1000 + 750) run(f, {34.9f, 10}, gameClocks.frameStep);
  // Then it walks back.
  EXPECT_FALSE(f.turning);
  EXPECT_FALSE(f.facingRight);
  EXPECT_FALSE(f.flipped);
  EXPECT_FLOAT_EQ(vx(f), -10);
  EXPECT_FLOAT_EQ(f.body->GetAngle(), kPi);
}

TEST_F(ShieldFaceTest, StatesAndLifecycle) {
  // Situation (move time 1000 ms; `since` is the clock past the last turn),
  // then the state think leaves and its signs.
  const struct {
    const char* situation;
    bool awake, turning, facingRight;
    double since;
    float distance, vxBefore;
    // expected
    bool awakeAfter, turningAfter, facingRightAfter;
    // With a cycle of 1000 + 750 ms, the rows sit on both sides of each limit: 1000 still walks
    // and 1001 turns, 1750 still turns and 1751 walks. The facing flips as the turn ends, so a row
    // that starts facing left walks right.
    float vx;
    bool walkSound, turnSound;
    const char* animation;
  } cases[] = {
      {"asleep, player at 25: stays", false, true, false, 0, 25, 0, false, true, false, 0, false, false,
       "move"},
      {"asleep, player at 24.9: primed, standing", false, true, false, 0, 24.9f, 0, true, true, false, 0,
       false, false, "move"},
      {"turn over: walks right", true, true, false, 1751, 10, 0, true, false, true, 10, true, false, "move"},
      {"turn over facing right: walks left", true, true, true, 1751, 10, 0, true, false, false, -10, true,
       false, "move"},
      {"turning at 1750: still turning", true, true, false, 1750, 10, 0, true, true, false, 0, false, false,
       "move"},
      {"walking at 1000: walks on", true, false, true, 1000, 10, 10, true, false, true, 10, false, false,
       "move"},
      {"walking past 1000: stands and turns", true, false, true, 1001, 10, 10, true, true, true, 0, false,
       true, "turn"},
      {"walking, player far: walks on all the same", true, false, true, 500, 100, 10, true, false, true, 10,
       false, false, "move"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    ShieldFace& f = face();
    f.secondVisible = c.awake;
    f.turning = c.turning;
    f.facingRight = c.facingRight;
    // Moving the last turn back puts the face at the wanted moment without running frames. The row
    // that wakes has this value overwritten by think.
    f.lastTurnTime = gameClocks.gameClock - c.since;
    f.body->SetLinearVelocity(b2Vec2(c.vxBefore, 0));
    // The row before the last one queues the turn sound; without a reset it could be counted for
    // the last row, which expects none.
    SoundSystem::resetState();
    f.think(f.getPosition().x + c.distance, f.getPosition().y, gameClocks.gameClock);
    EXPECT_EQ(f.secondVisible, c.awakeAfter);
    EXPECT_EQ(f.turning, c.turningAfter);
    EXPECT_EQ(f.facingRight, c.facingRightAfter);
    EXPECT_FLOAT_EQ(vx(f), c.vx);
    EXPECT_EQ(f.attachedSound != 0, c.walkSound);
    EXPECT_EQ(soundQueued(394), c.turnSound);
    EXPECT_EQ(f.animationName(), c.animation);
    // Only the waking row gets here: think must have set the turn clock back by one full cycle.
    if (c.awake != c.awakeAfter) {
      EXPECT_DOUBLE_EQ(f.lastTurnTime, gameClocks.gameClock - 1000 - 750);
    }
  }
}

TEST_F(ShieldFaceTest, HitsFromLevel1AnswerWithOneFanEach50ms) {
  const struct {
    std::int16_t level;
    double gap;
    std::size_t fans;
  } cases[] = {{0, 100, 0}, {1, 30, 1}, {1, 50, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level * 1000 + c.gap);
    ShieldFace& f = face(c.level);
    const std::size_t shots = pendingEnemyShots.size();
    hit(f);
    gameClocks.gameClock += c.gap;
    // Taking the request between the hits matters: it is a single flag, so two hits before one act
    // would give one fan even when both were accepted.
    f.act(0, 0, gameClocks.gameClock);  // the first request is taken
    hit(f);
    f.act(0, 0, gameClocks.gameClock);
    EXPECT_EQ(pendingEnemyShots.size() - shots, 5 * c.fans);
  }
}

TEST_F(ShieldFaceTest, AFanIsFiveShotsSixtyDegreesEitherSideOfTheFacing) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right);
    ShieldFace& f = face(1, !right);
    // The lists still hold what the earlier pass added, so the new shots and flashes are counted
    // from these sizes.
    const std::size_t shots = pendingEnemyShots.size(), effects = worldLists.effectsFront.size();
    hit(f);
    f.act(0, 0, gameClocks.gameClock);
    const auto fan = shotsSince(shots);
    ASSERT_EQ(fan.size(), 5u);
    ASSERT_EQ(worldLists.effectsFront.size(), effects + 5);
    const float c = right ? 1.0f : -1.0f;
    for (int i = 0; i < 5; ++i) {
      const float a = static_cast<float>(i - 2) * 30 * kPi / 180;
      EXPECT_EQ(fan[static_cast<std::size_t>(i)]->kind, 220);
      const b2Vec2 v = fan[static_cast<std::size_t>(i)]->body->GetLinearVelocity();
      // The factor c turns the whole fan by half a turn, not just its x. The first shot, at -60
      // degrees, flies at about (6, -10.4) facing right and (-6, 10.4) facing left.
      EXPECT_NEAR(v.x, c * std::cos(a) * 12, 1e-3);
      EXPECT_NEAR(v.y, c * std::sin(a) * 12, 1e-3);
      auto* flash = dynamic_cast<FX*>(worldLists.effectsFront[effects + static_cast<std::size_t>(i)]);
      ASSERT_NE(flash, nullptr);
      // The flashes run from 120 to 240 degrees facing right and from -60 to 60 facing left.
      EXPECT_FLOAT_EQ(flash->angle, static_cast<float>(i - 2) * 30 + (right ? 180 : 0));
    }
    EXPECT_FLOAT_EQ(f.aimDirection.x, c);
  }
}

TEST_F(ShieldFaceTest, TheStateLineCarriesTheTurnOnce) {
  ShieldFace& host = face(0, true);
  ShieldFace& peer = face(0, true);
  host.turnEvent = 1;
  host.turnBody(1.25f);
  const std::string line = host.writeSync();
  // The two named fields close the line in order: turnEvent 1, then syncEventB 0.
  EXPECT_EQ(line.substr(line.size() - 4), " 1 0") << line;
  // Writing the line uses the event up, so the next line carries 0.
  EXPECT_EQ(host.turnEvent, 0);
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_EQ(peer.turnEvent, 1);
  EXPECT_NEAR(peer.body->GetAngle(), 1.25f, 1e-4);
  // Without the event the body keeps its angle.
  const std::string calm = host.writeSync();
  rest = calm.substr(calm.find(' ', 4) + 1);
  // The new text may sit in another buffer, so the cursor has to be taken again after the
  // assignment.
  cursor = rest.data();
  // Moved away from 1.25 first, so that an angle applied without the event would show.
  peer.body->SetTransform(peer.body->GetPosition(), 0);
  peer.readSync(&cursor);
  EXPECT_FLOAT_EQ(peer.body->GetAngle(), 0);
}

}  // namespace
