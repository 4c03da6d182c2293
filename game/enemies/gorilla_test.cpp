/*
 * Tests the gorilla's construction, waking, clinging, leaping, throwing, hurt box and state line.
 * Most tests call its methods directly and move the game clock by hand, setting the action and
 * landing times back when a delay should count as over. A recording drawable stands in for the
 * art, and the tests write animation numbers into its tracks to play the part of a take-off or
 * tell that has run on. The hurt box tests use a drawable with a fixed box for each slot instead.
 */
#include "game/enemies/gorilla.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::RecordingDrawable;

// A skeleton with a box for each body part, so the hurt box has something to follow.
class PartsDrawable : public RecordingDrawable {
 public:
  // A clone must keep this type, or it would lose the part boxes.
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<PartsDrawable>(*this); }
  bool getSlotPolygon(spineDraw::PointList& out, const char* name, bool flipX, bool, float) override {
    static const char* const parts[] = {"abs", "body", "armF", "armB", "legF", "legB"};
    for (int i = 0; i < 6; ++i) {
      if (std::strcmp(parts[i], name) != 0) continue;
      // Each part is shifted 0.1 further sideways than the one before, so mirroring shows. "legB",
      // at index 5, spans x 0.1 to 0.9, or -0.9 to -0.1 when flipped.
      const float x0 = (flipX ? -1.0f : 1.0f) * 0.1f * static_cast<float>(i),
                  y0 = 0.3f * static_cast<float>(i);
      out = {{x0 - 0.4f, y0}, {x0 + 0.4f, y0}, {x0 + 0.4f, y0 + 0.5f}, {x0 - 0.4f, y0 + 0.5f}};
      return true;
    }
    return false;
  }
};

class GorillaTest : public EnemyWorld {
 protected:
  // The default flags lack bit 0x400, so this is an ordinary gorilla with probe bars, and setup
  // leaves it clinging to the floor.
  Gorilla& gorilla(std::int16_t level = 0, std::uint32_t flags = 0x8000) {
    auto* g = keep(new Gorilla(physicsWorld, 10, 10, 4, 4, 0.1f, flags, level));
    g->setup();
    return *g;
  }
  // A gorilla with art whose tracks the test sets, awake and ready.
  Gorilla& awake(std::int16_t level, RecordingDrawable*& art) {
    Gorilla& g = gorilla(level);
    art = enemy_testing::recordArt(g);
    g.secondVisible = true;
    // Going back 100000 ms exceeds any action delay, and the landing 1000 ms ago is past both the
    // 250 ms wait before a leap and the 100 ms guard in cling.
    g.setActionTime(gameClocks.gameClock - 100000);
    g.lastLandTime = static_cast<float>(gameClocks.gameClock - 1000);
    return g;
  }
  static int countKind(const Gorilla& g, int kind) {
    int n = 0;
    for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext()) n += fixtureKind(f) == kind;
    return n;
  }
  // Runs think alone, without a physics step, so the position stays put and a launch velocity can
  // be read back unchanged.
  void step(Gorilla& g, b2Vec2 target) {
    gameClocks.gameClock += gameClocks.frameStep;
    g.think(target.x, target.y, gameClocks.gameClock);
  }
};

TEST_F(GorillaTest, ConstructionByLevel) {
  const struct {
    std::int16_t level;
    std::int64_t hp, damage;
    double delay;
    int fx;
  } cases[] = {{0, 5000, 1000, 2000, 295},
               {1, 7000, 2000, 1500, 296},
               {2, 13000, 2000, 1000, 297},
               {3, 15000, 2000, 1000, 297}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // setup is left out on purpose: it would cling to the floor, clearing notLanded and removing
    // the main body fixture that is counted below.
    auto* g = keep(new Gorilla(physicsWorld, 10, 10, 4, 4, 0.1f, 0x8000, c.level));
    EXPECT_EQ(g->kind, 21);
    EXPECT_EQ(g->maxHp, c.hp);
    EXPECT_EQ(g->attackPower, c.damage);
    EXPECT_GE(g->actionInterval, c.delay * 0.8 - 1e-6);
    EXPECT_LE(g->actionInterval, c.delay * 1.2 + 1e-6);
    EXPECT_EQ(g->state, 1);
    EXPECT_TRUE(g->notLanded && g->throwDone && g->isAirborne());
    EXPECT_FALSE(g->secondVisible);
    EXPECT_NE(g->drawable, nullptr);
    EXPECT_FLOAT_EQ(g->body->GetGravityScale(), 7);
    // the main body and four probe bars
    EXPECT_EQ(countKind(*g, 1), 1);
    for (int bar : {3, 9, 10, 11}) EXPECT_EQ(countKind(*g, bar), 1) << bar;
    EXPECT_EQ(g->bodyFixtureDef.filter.maskBits, 0xc1a);
    EXPECT_EQ(g->legFixtureDef.filter.maskBits, 0xa);
  }
}

TEST_F(GorillaTest, TheBossBodyHasOnlyItsFullHeightMainFixtureAndNoArt) {
  auto* g = keep(new Gorilla(physicsWorld, 10, 10, 4, 4, 0.1f, 0x8400, 0));
  ASSERT_NE(g->body->GetFixtureList(), nullptr);
  EXPECT_EQ(g->body->GetFixtureList()->GetNext(), nullptr);
  EXPECT_EQ(g->drawable, nullptr);
  const auto mainHeight = [](const Gorilla& u) {
    for (const b2Fixture* f = u.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureKind(f) == 1) return f->GetAABB(0).upperBound.y - f->GetAABB(0).lowerBound.y;
    return 0.0f;
  };
  // Box2D adds a thin skin around polygons, which the tolerance of 0.05 absorbs.
  EXPECT_NEAR(mainHeight(*g), 4.0f * 5 / 6, 0.05f);  // 5h/6 of the full height
  auto* plain = keep(new Gorilla(physicsWorld, 10, 10, 4, 4, 0.1f, 0x8000, 0));
  EXPECT_NEAR(mainHeight(*plain), 2.0f * 5 / 6, 0.05f);
}

TEST_F(GorillaTest, SetupPutsAnOrdinaryGorillaOnTheFloor) {
  Gorilla& g = gorilla();
  EXPECT_FALSE(g.notLanded);
  EXPECT_EQ(g.state, 1);
  EXPECT_EQ(g.lastSurface, 1);
  // The body is dropped: no gravity, no body parts, its next body meets no ground.
  EXPECT_FLOAT_EQ(g.body->GetGravityScale(), 0);
  // 0x810 are the ground bits that dropKind1Fixtures takes out of the template. The parts
  // themselves return with the next draw.
  EXPECT_EQ(g.bodyFixtureDef.filter.maskBits & 0x810, 0);
  EXPECT_EQ(countKind(g, 1), 0);
  EXPECT_EQ(g.drawable->currentAnimation(0), 5);
}

TEST_F(GorillaTest, ItNeverWakesWhileItsTargetIsBeyond15) {
  Gorilla& g = gorilla();
  // An action time of 0 keeps the delay from being what holds the gorilla back, so it is the sleep
  // that is tested.
  g.setActionTime(0);
  const b2Vec2 start = g.getPosition();
  // The wake-up test is a strict less-than, so a target at exactly 15 leaves it asleep.
  for (int i = 0; i < 600; ++i) step(g, {start.x + 15.0f, start.y});
  EXPECT_FALSE(g.secondVisible);
  EXPECT_FALSE(g.takingOff);
  EXPECT_EQ(g.state, 1);
  EXPECT_EQ(g.body->GetLinearVelocity(), b2Vec2(0, 0));
  step(g, {start.x + 14.9f, start.y});
  EXPECT_TRUE(g.secondVisible);
}

TEST_F(GorillaTest, TwoAttachmentsToOneSurfaceWithin100msCountOnce) {
  Gorilla& g = gorilla();
  // landingKind serves as a marker: an accepted cling writes 1, 2 or 3, so a 0 that survives shows
  // that the call was ignored.
  g.landingKind = 0;
  gameClocks.gameClock += 50;  // setup's floor attachment was 50 ms ago
  g.cling(1, false);
  EXPECT_EQ(g.landingKind, 0);
  g.cling(5, false);  // a different surface is taken
  EXPECT_EQ(g.landingKind, 2);
  EXPECT_EQ(g.state, 5);
  g.landingKind = 0;
  gameClocks.gameClock += 100;  // 100 ms: still the same attachment
  g.cling(5, false);
  EXPECT_EQ(g.landingKind, 0);
  // The guard includes the 100th millisecond, so 101 ms after the landing is the first time that
  // counts as a new one.
  gameClocks.gameClock += 1;
  g.cling(5, false);
  EXPECT_EQ(g.landingKind, 2);
  g.landingKind = 0;
  g.takingOff = true;  // a take-off is never interrupted...
  g.cling(6, false);
  EXPECT_EQ(g.landingKind, 0);
  g.cling(6, true);  // ...unless forced
  EXPECT_EQ(g.landingKind, 3);
}

TEST_F(GorillaTest, SurfacesAndLeaps) {
  // Situation: the surface it clings to, the target's side and the level;
  // then the flight state it launches into and its velocity.
  const struct {
    int surface;
    bool targetRight;
    std::int16_t level;
    int flight;
    b2Vec2 velocity;
    bool facingRight;
  } cases[] = {
      {1, true, 0, 2, {10, 30}, true},   {1, false, 0, 3, {-10, 30}, false},
      {4, true, 1, 10, {-15, 0}, false}, {4, false, 1, 8, {-15, 20}, false},
      {5, true, 2, 9, {20, 0}, true},    {5, false, 2, 7, {20, 20}, true},
      {6, true, 3, 11, {20, 0}, true},   {6, false, 0, 12, {-10, 0}, false},
  };
  // Levels 0 to 3 launch at 10, 15, 20 and 20 sideways. From a wall the direction is fixed, and
  // the target's side decides whether the upward part is 0 or 20.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "surface " << c.surface << " right " << c.targetRight);
    RecordingDrawable* art = nullptr;
    Gorilla& g = awake(c.level, art);
    g.cling(c.surface, true);
    // cling has just stamped both times with the current clock, so they are set back again or
    // think would wait.
    g.lastLandTime = static_cast<float>(gameClocks.gameClock - 1000);
    g.setActionTime(gameClocks.gameClock - 100000);
    const b2Vec2 at = g.getPosition();
    step(g, {at.x + (c.targetRight ? 5.0f : -5.0f), at.y});
    ASSERT_TRUE(g.takingOff);
    EXPECT_EQ(g.nextState, c.flight);
    EXPECT_EQ(g.state, c.surface);  // still on the surface until the take-off ends
    // Track 0 still shows the take-off pose, so this step must not launch the leap.
    step(g, {at.x, at.y});
    EXPECT_TRUE(g.takingOff);
    art->tracks[0] = 3;  // the take-off has run into the flight
    step(g, {at.x, at.y});
    EXPECT_FALSE(g.takingOff);
    EXPECT_EQ(g.state, c.flight);
    EXPECT_TRUE(g.isAirborne());
    EXPECT_EQ(g.flipped, c.facingRight);
    EXPECT_FLOAT_EQ(g.body->GetGravityScale(), 7);
    EXPECT_EQ(g.bodyFixtureDef.filter.maskBits & 0x810, 0x810);  // its body meets the ground again
    EXPECT_NEAR(g.body->GetLinearVelocity().x, c.velocity.x, 1e-4);
    EXPECT_NEAR(g.body->GetLinearVelocity().y, c.velocity.y, 1e-4);
  }
}

TEST_F(GorillaTest, ATakeOffThatNeverReachesTheFlightEndsAfter10000ms) {
  for (std::int16_t level : {0, 1}) {
    SCOPED_TRACE(level);
    RecordingDrawable* art = nullptr;
    Gorilla& g = awake(level, art);
    const b2Vec2 at = g.getPosition();
    step(g, {at.x + 5, at.y});
    ASSERT_TRUE(g.takingOff);
    const double began = g.getActionTime();
    while (gameClocks.gameClock < began + 10000 - gameClocks.frameStep) step(g, at);
    EXPECT_DOUBLE_EQ(g.getActionTime(), began);
    EXPECT_FALSE(g.telling);
    // The loop stops less than one frame short of the limit. One step may land exactly on 10000
    // ms, which still counts as waiting, so a second one is needed to pass it.
    step(g, at);
    step(g, at);
    // At level 0 throwDone is still set, so beginLeap runs again and renews the action time. At
    // level 1 the first take-off cleared it, which leads to the tell.
    if (level == 0) {
      EXPECT_GT(g.getActionTime(), began + 10000);  // given up: a new take-off began
    } else {
      EXPECT_TRUE(g.telling);  // given up: the throw of the next cycle comes first
      EXPECT_EQ(art->tracks[1], 10);
    }
    EXPECT_EQ(g.state, 1);
  }
}

TEST_F(GorillaTest, FromLevel1ItAlternatesAThrowAndALeap) {
  const struct {
    std::int16_t level;
    int code;
  } cases[] = {{1, 211}, {2, 210}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    RecordingDrawable* art = nullptr;
    Gorilla& g = awake(c.level, art);
    const b2Vec2 at = g.getPosition();
    step(g, {at.x + 5, at.y});
    ASSERT_TRUE(g.takingOff);  // created ready to leap
    EXPECT_FALSE(g.throwDone);
    art->tracks[0] = 3;
    step(g, at);
    // Landing by hand ends the flight; throwDone is still false from the leap, so the next ready
    // step starts the tell.
    g.cling(1, true);
    g.setActionTime(gameClocks.gameClock - 100000);
    step(g, at);
    EXPECT_TRUE(g.telling);
    EXPECT_EQ(g.act(at.x, at.y, gameClocks.gameClock), 0);  // the tell is still running
    // The recorded tracks hold what they are given, so the test moves track 1 from the tell to the
    // throw, the animation act waits for.
    art->tracks[1] = 11;
    EXPECT_EQ(g.act(at.x, at.y, gameClocks.gameClock), c.code);
    EXPECT_FALSE(g.telling);
    EXPECT_TRUE(g.throwDone);
    EXPECT_EQ(g.aimDirection, b2Vec2(0, 1));
    // act lowers the bone's height by 0.75, so this result means that the recording drawable
    // reports the bone at height 0.
    EXPECT_FLOAT_EQ(g.aimOffset.y, -0.75f);
  }
  // Level 0 only leaps.
  RecordingDrawable* art = nullptr;
  Gorilla& g = awake(0, art);
  step(g, g.getPosition());
  EXPECT_TRUE(g.takingOff);
  EXPECT_TRUE(g.throwDone);
}

TEST_F(GorillaTest, TheHurtBoxFollowsTheSkeletonWithoutLeaking) {
  Gorilla& g = gorilla(1);
  g.drawable = std::make_unique<PartsDrawable>();
  g.draw(gameClocks.gameClock, 1);
  const int total = [&] {
    int n = 0;
    for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
  }();
  EXPECT_EQ(countKind(g, 1), 6);
  // Six body parts and four probe bars.
  EXPECT_EQ(total, 10);
  // Each draw must destroy the old parts before building new ones; otherwise the count would grow
  // by 6 per frame. Flipping every frame also covers the mirrored polygons.
  for (int frame = 0; frame < 400; ++frame) {
    gameClocks.gameClock += gameClocks.frameStep;
    g.flipped = frame % 2 == 0;
    g.draw(gameClocks.gameClock, 1);
    ASSERT_EQ(countKind(g, 1), 6) << frame;
  }
  // While it clings the parts leave terrain and lava alone; the "legF" part meets only players and their
  // shots.
  int legs = 0;
  for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext()) {
    if (fixtureKind(f) != 1) continue;
    legs += fixtureMask(f) == 0xa;
    if (fixtureMask(f) != 0xa) {
      // That leaves 0x40a, because the cling in setup removed the ground bits from the body
      // template.
      EXPECT_EQ(fixtureMask(f), 0xc1au & ~0x810u);
    }
  }
  EXPECT_EQ(legs, 1);
  // The parts follow the mirrored slots.
  g.flipped = false;
  // Changing flipped does nothing to existing fixtures; the draw rebuilds them on the other side.
  g.draw(gameClocks.gameClock, 1);
  float right = -1e9f;
  for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext())
    if (fixtureKind(f) == 1) right = std::max(right, f->GetAABB(0).upperBound.x);
  g.flipped = true;
  g.draw(gameClocks.gameClock, 1);
  float left = 1e9f;
  for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext())
    if (fixtureKind(f) == 1) left = std::min(left, f->GetAABB(0).lowerBound.x);
  // The outermost box reaches 0.9 from the body's centre at x = 10, so both limits of 0.8 hold
  // only if the shifted parts are really mirrored.
  EXPECT_LT(left, 10.0f - 0.4f - 0.4f);
  EXPECT_GT(right, 10.0f + 0.4f + 0.4f);
  // In flight the parts meet terrain again.
  g.restoreGravity();
  // restoreGravity destroys the parts, so a draw is needed before their new masks can be read.
  g.draw(gameClocks.gameClock, 1);
  for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext())
    if (fixtureKind(f) == 1 && fixtureMask(f) != 0xa) {
      EXPECT_EQ(fixtureMask(f), 0xc1au);
    }
  g.dead = true;
  g.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(countKind(g, 1), 0);  // a dead gorilla rebuilds none
}

TEST_F(GorillaTest, ClingingSilencesTheBarTowardsTheSurface) {
  const struct {
    // -1 matches no fixture kind: on the floor none of the bars is silenced.
    int surface, silenced;
    bool flipped;
    int pose;
  } cases[] = {{1, -1, false, 5}, {4, 11, true, 24}, {5, 10, false, 24}, {6, 9, false, 28}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.surface);
    Gorilla& g = gorilla();
    g.cling(c.surface, true);
    EXPECT_EQ(g.flipped, c.flipped);
    EXPECT_EQ(g.drawable->currentAnimation(0), c.pose);
    // Nothing has been drawn since the cling, so the body holds just the four bars and needs no
    // case for the parts.
    for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext()) {
      const int k = fixtureKind(f);
      const std::uint32_t expected = k == c.silenced ? 0u : k == 3 ? 0xc10u : 0x810u;
      EXPECT_EQ(fixtureMask(f), expected) << k;
    }
  }
}

TEST_F(GorillaTest, TheStateLineRoundTrips) {
  Gorilla& a = gorilla();
  a.body->SetTransform(b2Vec2(12.5f, 7.25f), 0);
  const std::string line = a.writeSync();
  ASSERT_EQ(line.rfind("pse ", 0), 0u);
  Gorilla& b = gorilla();
  // The search from index 4 finds the blank after the unit number, and the rest of the line is
  // what readSync takes.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  char* cursor = rest.data();
  b.readSync(&cursor);
  ASSERT_FALSE(b.trail.empty());  // the peer glides to where the line says
  EXPECT_NEAR(b.trail.front().x, 12.5f, 1e-3);
  EXPECT_NEAR(b.trail.front().y, 7.25f, 1e-3);
  EXPECT_EQ(b.drawable->currentAnimation(0), a.drawable->currentAnimation(0));
}

}  // namespace
