/*
 * Tests the giant by driving it by hand: a test sets the clocks and fields, calls think and act in
 * the order the game logic depends on, then reads the giant's state and the shared lists of shots
 * and effects. Physics is stepped only where contacts or falling matter, so elsewhere grounded is
 * set directly. WatchingMesh replaces the giant's mesh to show what draw had set at the moment of
 * each draw call.
 */
#include "game/bosses/rolly_giant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/enemies/enemy_test_support.h"
#include "game/objects/bullet.h"
#include "game/render/mesh.h"
#include "game/render/render_context.h"

namespace {

// Records the world matrix and the texture of each draw.
class WatchingMesh : public Mesh_DX9 {
 public:
  explicit WatchingMesh(RenderContext_DX9* rc) : Mesh_DX9(rc), rc_(rc) {}
  // The state is copied before the base class draws, because the giant changes the same matrix and
  // sampler again for its next picture.
  bool draw(const char* pass, int count, int first) override {
    std::vector<float> m(16);
    rc_->getMatrix("World", m.data());
    worlds.push_back(m);
    textures.push_back(rc_->namedTexture("samplerTex1"));
    return Mesh_DX9::draw(pass, count, first);
  }
  std::vector<std::vector<float>> worlds;
  std::vector<std::shared_ptr<Texture>> textures;

 private:
  // Not owned; the context must outlive this mesh.
  RenderContext_DX9* rc_;
};

class RollyGiantTest : public enemy_testing::EnemyWorld {
 protected:
  // setup has already run on the result, so its mesh exists. Tests that loop over cases call this
  // once per case to start from an unwoken giant.
  RollyGiant& giant(float x = 10, float y = 10) {
    auto* g = keep(new RollyGiant(15, x, y, 8, 8, {0.1, 0}));
    g->setup();
    return *g;
  }
};

TEST_F(RollyGiantTest, AMinibossOnFiveFixturesWithFullHealth) {
  // Must be set before the giant is built, since the constructor takes the health from it: (3 + 1)
  // * 25000 = 100000.
  currentLevel.levelNumber = 3;
  RollyGiant& g = giant();
  EXPECT_EQ(g.kind, 15);
  EXPECT_EQ(g.unitRank, 2);
  EXPECT_TRUE(g.isFlaggedKind());
  EXPECT_EQ(g.maxHp, 100000);
  EXPECT_EQ(g.hp, g.maxHp);
  EXPECT_FLOAT_EQ(g.damageReduction, 0.5f);
  EXPECT_EQ(g.knockOutSound, 204);
  EXPECT_EQ(static_cast<sUnit&>(g).tallyValue, 1000);
  EXPECT_DOUBLE_EQ(g.actionDelay(), 2000);
  EXPECT_TRUE(g.invulnerable);
  struct Seen {
    std::uint32_t category;
    std::uint32_t mask;
    std::int16_t group;
    bool sensor;
  };
  std::vector<Seen> seen;
  for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext())
    seen.push_back({fixtureCategory(f), fixtureMask(f), fixtureGroup(f), f->IsSensor()});
  ASSERT_EQ(seen.size(), 5u);
  int terrainHull = 0, feet = 0;
  for (const Seen& s : seen) {
    // Two octagons share this mask and group; the category 0x10 is what singles out this one.
    if (s.category == 0x10 && s.mask == 0x2812 && s.group == -1) ++terrainHull;
    if (s.sensor && s.mask == 0x81b) ++feet;
    // The equality works both ways: the fixture with mask 0x1 must have all the bits, and no other
    // fixture may have them.
    EXPECT_EQ(s.mask == 0x1, s.category == 0xFFFFFFFF);  // octagon D meets only category 1
  }
  EXPECT_EQ(terrainHull, 1);
  EXPECT_EQ(feet, 1);
}

// The outer hull carries every one of the 32 category bits: a category-1
// fixture over the giant that looks for one of the high bits alone (the aura
// sensors' 0x10000 and above) touches it in the world's step.
TEST_F(RollyGiantTest, ItsOuterHullMeetsAFixtureLookingForAnyCategoryBit) {
  RollyGiant& g = giant();
  for (const std::uint32_t bit : {0x1u, 0x10000u, 0x100000u, 0x80000000u}) {
    SCOPED_TRACE(bit);
    b2BodyDef def;
    // For an 8 by 8 giant the outer hull reaches from y 0 to about 6.1 above the origin, so a
    // probe 3 up lies well inside it.
    def.position = g.getPosition() + b2Vec2(0, 3);
    b2Body* probe = physicsWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    // Box2D never lets two fixtures of the same negative group meet, so group -1 rules out the
    // three octagons that share it and leaves the outer hull to be found.
    addFixture(probe, fixture, -1, 0x1, bit);
    // Contacts are found during a step, so without this the probe's contact list would be empty.
    physicsWorld->Step(1.0f / 60, 8, 3);
    int touching = 0;
    for (b2ContactEdge* e = probe->GetContactList(); e; e = e->next)
      if (e->contact->IsTouching() && e->other == g.body) ++touching;
    // Removing the probe keeps it out of the step made for the next bit.
    physicsWorld->DestroyBody(probe);
    EXPECT_EQ(touching, 1);
  }
}

TEST_F(RollyGiantTest, OnlyAPlayerBetweenSixAndAHundredToItsRightWakesIt) {
  // Both limits are exclusive. The giant stands at x = 10, so a player at 16 or at 110 leaves it
  // asleep, while 16.5 and 109.5 wake it.
  const struct {
    float dx;
    bool wakes;
  } cases[] = {{-20, false}, {0, false}, {6, false}, {6.5f, true}, {99.5f, true}, {100, false}, {150, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    RollyGiant& g = giant();
    g.think(10 + c.dx, 10, gameClocks.gameClock);
    EXPECT_EQ(g.rolling, c.wakes);
    EXPECT_EQ(g.invulnerable, !c.wakes);
    EXPECT_EQ(g.pendingAction, c.wakes ? RollyGiant::kStart : RollyGiant::kNone);
    EXPECT_EQ(g.rollEvent, c.wakes ? 1 : 0);
    EXPECT_EQ(g.attachedSound != 0, c.wakes);
  }
}

TEST_F(RollyGiantTest, ItLandsOnceRollsOnAndFallsNoFasterThanSixteen) {
  RollyGiant& g = giant();
  // The first call only wakes it; the fall speed is then forced to -30 so that the next call has
  // something to cap.
  g.think(20, 10, gameClocks.gameClock);
  g.setBodyVelocity(0, -30);
  g.think(20, 10, gameClocks.gameClock);
  EXPECT_FLOAT_EQ(g.velocityY(), -16);
  // No step runs here, so the landing contact has to be set by hand.
  g.grounded = true;
  g.think(20, 10, gameClocks.gameClock);
  EXPECT_TRUE(g.landed);
  EXPECT_EQ(g.pendingAction, RollyGiant::kLanded);
  EXPECT_FLOAT_EQ(g.velocityX(), 9);  // landed outside the arena: it rolls on at 9
  g.act(20, 10, gameClocks.gameClock);
  EXPECT_EQ(g.pendingAction, RollyGiant::kNone);
  // Landing set the vertical speed from -16 to 0, which is under the 4.5 limit for dust, and act
  // adds two puffs per call.
  EXPECT_EQ(worldLists.effectsFront.size(), 2u);  // dust behind it

  g.hp = 0;
  // The call that first sees no health sets 10 and skips the usual 9, so the speed shows which
  // branch ran.
  g.think(20, 10, gameClocks.gameClock);
  EXPECT_TRUE(g.dyingFlash);
  EXPECT_FLOAT_EQ(g.velocityX(), 10);
}

// Woken, the giant rolls right along the floor after the player, and where
// the floor ends it falls: it is a heavy ball, not a cloud.
TEST_F(RollyGiantTest, AWokenGiantFallsWhereTheFloorEnds) {
  terrain(8, 9.5f, 8, 0.5f);  // floor from 0 to 16, its top at 10; a pit beyond
  RollyGiant& g = giant(6, 10);
  // The player is 34 to the right of the giant at the start, inside the waking range, so the first
  // frame starts the roll.
  const b2Vec2 player(40, 10);
  float lowest = g.y();
  for (int frame = 0; frame < 180; ++frame) {
    gameClocks.gameClock += gameClocks.frameStep;
    g.think(player.x, player.y, gameClocks.gameClock);
    g.act(player.x, player.y, gameClocks.gameClock);
    // It stays true even over the pit, so the fall must come from gravity and from think keeping
    // the vertical speed.
    g.grounded = true;  // its feet on the floor (these frames run no contact listener)
    physicsWorld->Step(static_cast<float>(gameClocks.frameStep / 1000), 8, 3);
    // The minimum is kept over all frames, so the check does not depend on where the giant is in
    // the last one.
    lowest = std::min(lowest, g.y());
  }
  ASSERT_TRUE(g.rolling);
  EXPECT_GT(g.x(), 16) << "it never rolled past the floor's end";
  EXPECT_LT(lowest, 5.0f) << "it stayed at the floor's height over the pit";
}

TEST_F(RollyGiantTest, VolleysByDirectionAndLevel) {
  // Levels 1 and 2 give the short volleys and 3 and above the long ones. The pause matters for
  // direction 0 alone, where it turns the throw to the left.
  const struct {
    int direction;
    bool paused;
    int level;
    std::vector<b2Vec2> expected;
  } cases[] = {
      {0, true, 1, {{-9, 15}, {-13, 15}, {-7, 15}, {-3, 15}}},
      {1, false, 2, {{-9, 15}, {-13, 15}, {-7, 15}, {-3, 15}}},
      {0, false, 1, {{9, 15}, {13, 15}, {7, 15}, {3, 15}}},
      {0, false, 3, {{5, 15}, {9, 15}, {13, 15}, {11, 15}, {7, 15}, {3, 15}}},
      {1, false, 3, {{-5, 15}, {-9, 15}, {-13, 15}, {-11, 15}, {-7, 15}, {-3, 15}}},
      {3, false, 1, {{19, 0}, {11, 0}, {3, 0}}},
      {3, false, 4, {{7, 0}, {19, 0}, {15, 0}, {11, 0}, {3, 0}}},
      {2, false, 1, {{-19, 0}, {-11, 0}, {-3, 0}}},
      {2, false, 3, {{-7, 0}, {-19, 0}, {-15, 0}, {-11, 0}, {-3, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.direction) + (c.paused ? " paused" : "") + " level " +
                 std::to_string(c.level));
    currentLevel.levelNumber = c.level;
    RollyGiant& g = giant();
    g.direction = c.direction;
    g.volleyPaused = c.paused;
    // Calling this directly fixes the shift that act would draw at random, so the speeds can be
    // compared exactly.
    g.fillVolley(0.5f);
    ASSERT_EQ(g.volley.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      // The shift is added with the same sign on both sides: 9 becomes 9.5 and -9 becomes -8.5.
      EXPECT_FLOAT_EQ(g.volley[i].x, c.expected[i].x + 0.5f);
      EXPECT_FLOAT_EQ(g.volley[i].y, c.expected[i].y);
    }
  }
}

TEST_F(RollyGiantTest, TheArenaCirclesEveryTwoSecondsAndThrowsRocks) {
  RollyGiant& g = giant();
  // This must come before activate, because think returns early while the giant has not been
  // woken.
  g.think(20, 10, gameClocks.gameClock);  // rolling
  g.activate();
  for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext())
    EXPECT_EQ(fixtureCategory(f) & 0x10u, 0u);
  const double start = gameClocks.gameClock;
  // Right after waking: still paused, so the first volley goes up and left.
  g.pendingAction = RollyGiant::kVolley;
  g.act(20, 10, gameClocks.gameClock);
  // Four rocks is the count for levels below 3; six would mean the long volley.
  ASSERT_EQ(pendingEnemyShots.size(), 4u);
  EXPECT_LT(pendingEnemyShots[0]->velocityX(), 0);
  EXPECT_EQ(pendingEnemyShots[0]->kind, 243);
  EXPECT_NEAR(pendingEnemyShots[0]->y(), g.y() + 3, 1e-3);
  EXPECT_TRUE(soundQueued(369));
  // Each turn sets the next one 2000 ms after the call that made it: the call at 2100 sets 4100,
  // the one at 4200 sets 6200 and the one at 6300 sets 8300, so every step here is 100 ms past its
  // limit.
  const struct {
    double at;
    int direction;
    b2Vec2 velocity;
  } steps[] = {{2100, 1, {0, 10}}, {4200, 2, {-20, 0}}, {6300, 3, {0, -10}}, {8400, 0, {20, 0}}};
  for (const auto& s : steps) {
    gameClocks.gameClock = start + s.at;
    g.pendingAction = RollyGiant::kVolley;  // a pending volley does not hold the turn
    g.think(20, 10, gameClocks.gameClock);
    EXPECT_EQ(g.direction, s.direction) << s.at;
    EXPECT_FALSE(g.volleyPaused);
    EXPECT_FLOAT_EQ(g.velocityX(), s.velocity.x);
    EXPECT_FLOAT_EQ(g.velocityY(), s.velocity.y);
  }
  g.pendingAction = RollyGiant::kNone;
  // The wait must be exceeded, not just met, hence 2001 for an interval of 2000.
  g.setActionTime(gameClocks.gameClock - 2001);
  g.think(20, 10, gameClocks.gameClock);
  EXPECT_EQ(g.pendingAction, RollyGiant::kVolley);
}

TEST_F(RollyGiantTest, ItRumblesHarderAsItWeakens) {
  const struct {
    double share;
    bool rumbles;
    float strength;
  } cases[] = {{0.7, false, 0}, {0.59, true, 1}, {0.39, true, 3}, {0.19, true, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.share);
    RollyGiant& g = giant();
    g.think(20, 10, gameClocks.gameClock);
    // Waking leaves kStart in the slot, and a rumble is queued only when the slot is empty.
    g.pendingAction = RollyGiant::kNone;
    g.hp = static_cast<std::int64_t>(c.share * static_cast<double>(g.maxHp));
    g.think(20, 10, gameClocks.gameClock + 1000);
    EXPECT_EQ(g.pendingAction == RollyGiant::kRumble, c.rumbles);
    // At 0.7 no rumble is queued, so the size keeps its initial 0.
    EXPECT_FLOAT_EQ(g.smokeSize, c.strength);
    if (c.rumbles) {
      EXPECT_GE(g.rumbleInterval, 100);
      EXPECT_LT(g.rumbleInterval, 200);
      EXPECT_EQ(g.act(20, 10, gameClocks.gameClock + 1000), 177);
    }
  }
}

TEST_F(RollyGiantTest, TheSyncLineRoundTripsAndStartsThePeersRoll) {
  // Whole coordinates give a predictable text, and the player at x = 30 is 18 away, near enough to
  // wake the giant and set the roll event.
  RollyGiant& host = giant(12, 4);
  host.think(30, 4, gameClocks.gameClock);
  host.angle = 45;
  const std::string line = host.writeSync();
  // After the position come facing 0, the angle, two flags at 0, the roll event 1 and the second
  // event 0.
  EXPECT_EQ(line, "pse " + std::to_string(host.unitNumber) + " 12.0000 4.0000 0 45.0000 0 0 1 0");
  EXPECT_EQ(host.rollEvent, 0);
  RollyGiant& peer = giant(0, 0);
  // The search starts after the four characters of "pse ", so it finds the space behind the unit
  // number and the rest begins at x, where readSync expects it.
  std::string rest = line.substr(line.find(' ', 4) + 1);
  // readSync moves the cursor through this buffer, so the string must stay alive and unchanged
  // during the call.
  char* cursor = rest.data();
  peer.readSync(&cursor);
  EXPECT_TRUE(peer.rolling);
  EXPECT_FLOAT_EQ(peer.angle, 45);
  EXPECT_NE(peer.attachedSound, 0);
  std::string shortLine = "1 2 1";  // the absent fields read as 0
  cursor = shortLine.data();
  peer.readSync(&cursor);
  EXPECT_FLOAT_EQ(peer.angle, 0);
}

TEST_F(RollyGiantTest, ItIsDrawnAsASpinningBodyQuadAndAFixedHeadQuad) {
  RollyGiant& g = giant(10, 10);
  auto* mesh = dynamic_cast<Mesh_DX9*>(g.mesh.get());
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->vertices().size(), 4u);
  for (const Vertex& v : mesh->vertices()) {
    EXPECT_EQ(std::fabs(v.x), 3);
    EXPECT_TRUE(v.y == 0 || v.y == 6);
    EXPECT_EQ(v.nz, -1);
    // (0, 0) at the top left, (1, 1) at the bottom right.
    EXPECT_EQ(v.u, v.x > 0 ? 1 : 0);
    EXPECT_EQ(v.v, v.y > 0 ? 0 : 1);
  }
  EXPECT_TRUE(RollyGiant::texturesLoaded);
  auto watching = std::make_unique<WatchingMesh>(world->context);
  // The plain pointer is taken before the move; it stays valid as long as the giant holds the
  // mesh.
  WatchingMesh* w = watching.get();
  g.mesh = std::move(watching);
  g.angle = 100;  // shown as 99, a whole number of 9-degree steps
  // The giant was never woken, so draw does not advance the angle and it stays at 100.
  g.draw(gameClocks.gameClock, 1);
  ASSERT_EQ(w->worlds.size(), 2u);
  const float a = 99 * 3.14159265f / 180;
  // Body: about its centre 3 up, then to the unit; rows as the effect takes them.
  EXPECT_NEAR(w->worlds[0][0], std::cos(a), 1e-5);
  EXPECT_NEAR(w->worlds[0][1], -std::sin(a), 1e-5);
  // The centre offset (0, -3) is turned and then moved by (10, 13). At 99 degrees that gives about
  // 7.04 and 13.47.
  EXPECT_NEAR(w->worlds[0][12], 10 - 3 * std::sin(a), 1e-4);
  EXPECT_NEAR(w->worlds[0][13], 13 - 3 * std::cos(a), 1e-4);
  // Head: only moved to the unit.
  EXPECT_EQ(w->worlds[1], (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 10, 0, 1}));
  EXPECT_EQ(w->textures[0], RollyGiant::bodyTexture);
  EXPECT_EQ(w->textures[1], RollyGiant::headTexture);
}

TEST_F(RollyGiantTest, ItDropsTheMinibossCoinsAndAPickupSeven) {
  // The helper gets a function that builds a giant, not a finished one, so it can make one when it
  // needs it.
  enemy_testing::expectMinibossDrops([&]() -> sUnit& { return giant(); });
}

}  // namespace
