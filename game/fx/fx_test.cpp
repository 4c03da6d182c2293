/*
 * Drives effect objects with a hand-stepped game clock and checks what they show, where they draw
 * and when they die. The fixture sets the clock and frame step, and runTo then advances the clock
 * and draws until an age counted from the effect's own spawn time, so later checks continue the
 * same run. Table-driven tests reset the clock between rows. Placement tests swap the effect's
 * drawable for a recording one after construction, while the body and homing tests supply a
 * physics world or a stub owner. Several tests change global options, clocks or level state, so
 * those values must be put back before another test runs.
 */
#include "game/fx/fx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/level_flow.h"
#include "game/core/options.h"
#include "game/core/test_support.h"
#include "game/fx/fx_test_support.h"
#include "platform/testing/restore.h"

namespace {

class Effects : public fx_testing::WithArt {
 protected:
  // The frame step equals the 10 ms that runTo adds to the clock. runTo does not set it, so the
  // two numbers have to change together.
  void SetUp() override {
    gameClocks.gameClock = 1000;
    gameClocks.frameStep = 10;
  }
  // Resetting the option here rather than in the test body covers a test that an ASSERT ends
  // early.
  void TearDown() override {
    options.hideExplosions = false;
    WithArt::TearDown();
  }
  // Draws the effect every 10 ms of game clock up to `until` ms after it was
  // made (or until it is dead).
  static void runTo(FX& fx, double until) {
    // The limit counts from spawnTime, not from the call. An effect made at 1000 and run to 100
    // stops with the clock at 1100, and a following run to 270 adds 17 draws. An age already
    // reached draws nothing.
    while (gameClocks.gameClock < fx.spawnTime + until && !fx.dead) {
      gameClocks.gameClock += 10;
      fx.draw(gameClocks.gameClock, 1);
    }
  }
};

// The state of an effect at a time after its creation.
struct Expect {
  // Ages in ms must not fall within one case, because runTo cannot go back.
  double at;
  const char* state;       // nullptr: not checked
  float drawOffsetY = -1;  // below 0: not checked
  bool dead = false;
};

TEST_F(Effects, OneShotsOverTheirLifetimes) {
  struct Case {
    const char* name;
    int id, flags;
    std::vector<Expect> expect;
  };
  const Case cases[] = {
      // Starts 20 above its point and comes down 0.7 a draw (70 a second),
      // then plays its intro and end once (100 ms each in the stand-in art)
      // and goes.
      {"teleport in",
       2,
       1,
       {{0, "beam", 19.3f},
        {100, "beam", 12.3f},
        {270, "beam", 0.4f},
        {280, "intro", 0},
        {450, "end", 0},
        {560, nullptr, -1, true}}},
      // Its intro and end, then the beam rises until it is 20 up.
      {"teleport out", 3, 0, {{0, "intro", 0}, {150, "end", 0}, {250, "beam"}, {650, nullptr, -1, true}}},
      {"jump dust, diagonal",
       5,
       0x4000,
       {{0, "jumpdiagonal"}, {90, "jumpdiagonal"}, {120, nullptr, -1, true}}},
      {"landing dust", 5, 0x8000000, {{0, "land"}, {120, nullptr, -1, true}}},
      {"wall slide dust", 5, 0x1000, {{0, "wallslide"}}},
      {"dash dust", 5, 0x10, {{0, "jumpdiagonaldash"}}},
      {"wall jump dust", 5, 1, {{0, "jumpwall"}}},
      {"level-up burst",
       349,
       1,
       {{0, "intro"}, {150, "loop"}, {790, "loop"}, {820, "outro"}, {930, nullptr, -1, true}}},
      {"character change", 459, 1, {{0, "intro"}, {990, "loop"}, {1020, "outro"}, {1130, nullptr, -1, true}}},
      {"chest particle", 401, 1, {{0, "particle"}, {120, nullptr, -1, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left the clock more than a second ahead, so it is rewound before
    // the effect is made.
    gameClocks.gameClock = 1000;
    FX fx(nullptr, c.flags, c.id, 0, nullptr, 3, 4);
    ASSERT_NE(fx.drawable, nullptr);
    // This draw at age 0 counts too. The arriving beam is at 20 - 0.7 = 19.3 after it, at 12.3
    // after the eleven draws up to 100 ms and at 0.4 after the 28 up to 270 ms. The next draw
    // would pass zero, so the intro starts with the offset at 0.
    fx.draw(gameClocks.gameClock, 1);
    for (const Expect& e : c.expect) {
      runTo(fx, e.at);
      SCOPED_TRACE(e.at);
      // Checked for all entries, so those before the last also prove that the effect has not ended
      // early.
      EXPECT_EQ(fx.dead, e.dead);
      if (e.state) {
        EXPECT_EQ(fx.drawable->currentAnimationName(), e.state);
      }
      if (e.drawOffsetY >= 0) {
        EXPECT_NEAR(fx.drawOffsetY, e.drawOffsetY, 1e-3);
      }
    }
  }
}

TEST_F(Effects, TheTeleportOutBeamRisesSeventyUnitsASecondToTwenty) {
  FX fx(nullptr, 0, 3, 0, nullptr, 0, 0);
  // Starting the beam directly skips the intro and end, so the draws below all count towards the
  // rise.
  ASSERT_TRUE(fx.drawable->playAnimation("beam", false));
  // Ten draws of 0.7 give 7. Eighteen more reach 19.6, still short of 20, and the 29th draw goes
  // past it and ends the effect.
  for (int i = 0; i < 10; ++i) fx.draw(gameClocks.gameClock += 10, 1);
  EXPECT_NEAR(fx.drawOffsetY, 7, 1e-4);
  EXPECT_FALSE(fx.dead);
  for (int i = 0; i < 18; ++i) fx.draw(gameClocks.gameClock += 10, 1);
  EXPECT_FALSE(fx.dead);  // 19.6
  fx.draw(gameClocks.gameClock += 10, 1);
  EXPECT_TRUE(fx.dead);
}

TEST_F(Effects, AlphaByIdAndFlags) {
  struct Case {
    int id, flags;
    double age;
    float low, high;
  };
  // Flags can override an id's usual alpha: 72 lies between 0.4 and 0.5 with flag 1 but is opaque
  // with 0x1000. The 225 rows fit a straight fade from 500 to 750 ms: at 630 ms, 1 - 130 / 250 =
  // 0.48.
  const Case cases[] = {
      {8, 1, 10, 1, 1},
      {8, 0x4, 10, 0.7f, 0.7f},
      {8, 0x2000, 10, 0.7f, 0.7f},
      {68, 1, 10, 0.7f, 0.7f},
      {71, 1, 10, 0.7f, 0.7f},
      {69, 1, 10, 0.4f, 0.5f},
      {72, 1, 10, 0.4f, 0.5f},
      {72, 0x1000, 10, 1, 1},
      {225, 1, 500, 1, 1},
      {225, 1, 630, 0.479f, 0.481f},
      {225, 1, 760, 0, 0},
  };
  for (const Case& c : cases) {
    // Packs both keys into one number for the failure message: id 72 with flags 0x1000 (4096)
    // reads 7204096.
    SCOPED_TRACE(c.id * 100000 + c.flags);
    gameClocks.gameClock = 1000;
    FX fx(nullptr, c.flags, c.id, 0, nullptr, 0, 0);
    if (c.id == 225) fx.drawable->playAnimation("gear3", false);
    runTo(fx, c.age);
    EXPECT_GE(fx.lastAlpha, c.low);
    EXPECT_LE(fx.lastAlpha, c.high);
  }
}

TEST_F(Effects, HiddenExplosionsStillEnd) {
  options.hideExplosions = true;
  gameClocks.gameClock = 1000;
  FX hidden(nullptr, 1, 68, 0, nullptr, 0, 0);
  ASSERT_TRUE(hidden.drawable->playAnimation("explosionsmall", false));
  // Hiding must not stop the effect's progress, or hidden explosions would pile up without ever
  // dying.
  runTo(hidden, 200);
  EXPECT_TRUE(hidden.lastHidden);
  EXPECT_TRUE(hidden.dead);
  // The deadline of a run in its final zone for the second time shows them.
  const platform_testing::Restore<int, int> flow{levelFlow.stage15Count, currentLevel.levelStage};
  // The option is still on, so these two values alone account for the second explosion showing.
  // The guard above must be built before they are assigned, since it saves what it finds and
  // restores that at scope end.
  levelFlow.stage15Count = 2, currentLevel.levelStage = kLevelStageRumble;
  FX shown(nullptr, 1, 68, 0, nullptr, 0, 0);
  shown.draw(gameClocks.gameClock + 10, 1);
  EXPECT_FALSE(shown.lastHidden);
}

TEST_F(Effects, SetupAppliesTheIdTable) {
  gameClocks.gameClock = 1000;
  FX both(nullptr, 1, 8, 3, nullptr, 0, 0);
  EXPECT_TRUE(both.flipX);
  EXPECT_TRUE(both.flipY);
  EXPECT_EQ(both.spawnCommand(), "fxc 0000 0000 0001 0008 0003 ");
  FX ring(nullptr, 0x4000, 248, 0, nullptr, 0, 0);
  EXPECT_EQ(ring.drawable->scaleX, 6);
  FX burst(nullptr, 0x8000000 | 0x4000, 10, 0, nullptr, 0, 0);
  EXPECT_FLOAT_EQ(burst.drawable->scaleX, 12 * 1.1f);
  FX dust(nullptr, 0x4000 | 0x1000000, 5, 0, nullptr, 0, 0);
  EXPECT_TRUE(dust.flipX);
  EXPECT_EQ(dust.drawable->offsetY, 1.5f);
  FX spark(nullptr, 1, 74, 1, nullptr, 0, 0);
  EXPECT_EQ(spark.drawable->offsetX, -1.5f);
  EXPECT_EQ(spark.drawable->currentAnimationName(), "spark");
  FX slash(nullptr, 1, 7, 0, nullptr, 0, 0);
  EXPECT_TRUE(slash.drawable->currentAnimationName().starts_with("slash"));  // "anim" is no state of it
  // The first five ids must draw in the second batch. Ids 8 and 73 are the counterexamples, which
  // a setup that marked everything would fail.
  for (const int id : {55, 63, 65, 81, 349, 8, 73}) {
    FX fx(nullptr, 1, id, 0, nullptr, 0, 0);
    ASSERT_NE(fx.drawable, nullptr) << id;
    EXPECT_EQ(fx.drawable->secondBatch, id != 8 && id != 73) << id;
  }
  FX noArt(nullptr, 1, 21, 0, nullptr, 0, 0);  // no row: it goes at its first draw
  EXPECT_EQ(noArt.drawable, nullptr);
  noArt.draw(gameClocks.gameClock, 1);
  EXPECT_TRUE(noArt.dead);
  EXPECT_EQ(noArt.lingerTime, 0);
  // The id the world update makes for trails has no row either; it must not linger.
  FX trail(nullptr, 1, 338, 0, nullptr, 0, 0);
  EXPECT_EQ(trail.drawable, nullptr);
  trail.draw(gameClocks.gameClock, 1);
  EXPECT_TRUE(trail.dead);
}

TEST_F(Effects, SpawnCommandsKeepTheSignInsideTheirFields) {
  struct Case {
    float x, y;
    int flags, id, mode;
    const char* line;
  };
  // Coordinates are written in hundredths, so 12.5 becomes 1250. A minus sign uses one of the four
  // places, turning -0.45 into -045. Flags are decimal and may outgrow the width: 0x4000 gives the
  // five digits 16384. The trailing space belongs to the line.
  const Case cases[] = {
      {12.5f, -3.2f, 1, 5, 0, "fxc 1250 -320 0001 0005 0000 "},
      {-0.45f, 0.07f, 0x4000, 73, 2, "fxc -045 0007 16384 0073 0002 "},
  };
  for (const Case& c : cases) {
    FX fx(nullptr, c.flags, c.id, c.mode, nullptr, c.x, c.y);
    EXPECT_EQ(fx.spawnCommand(), c.line);
  }
}

// The aim point ignores its arguments, so the orb's target is known exactly, and refresh only
// counts its calls.
struct Owner : sUnit {
  Owner() { kind = 3; }
  void draw(double, int) override {}
  void setup() override {}
  b2Vec2 getAimPoint(float, float) override { return aim; }
  void refresh() override { ++refreshed; }
  b2Vec2 aim{6, 0};
  int refreshed = 0;
};

TEST_F(Effects, AHomingOrbReachesItsOwnerAndRefreshesItOnce) {
  Owner owner;
  gameClocks.gameClock = 1000;
  FX orb(nullptr, 0x40000000, 96, 0, &owner, 0, 0);
  ASSERT_EQ(orb.drawable->currentAnimation(0), 2);
  std::vector<b2Vec2> path;
  // Animation 2 is the flight and 4 the arrival. At half a unit a step the six units take about
  // twelve steps; the cap of 40 turns an orb that never arrives into a failure instead of an
  // endless loop.
  for (int i = 0; i < 40 && orb.drawable->currentAnimation(0) == 2; ++i) {
    gameClocks.gameClock += 1000.0 / 60, gameClocks.frameStep = 1000.0 / 60;
    orb.draw(gameClocks.gameClock, 1);
    path.emplace_back(orb.entry.x, orb.entry.y);
  }
  ASSERT_GE(path.size(), 3u);
  // The last step is left out because it ends on the target and may be shorter than the minimum.
  for (std::size_t i = 1; i + 1 < path.size(); ++i)  // at least half a unit a 60th of a second
    EXPECT_GE((path[i] - path[i - 1]).Length(), 0.5f - 1e-4f) << i;
  EXPECT_EQ(orb.drawable->currentAnimation(0), 4);
  EXPECT_FLOAT_EQ(orb.entry.x, 6);
  EXPECT_EQ(owner.refreshed, 1);
  // Further draws after the arrival must not refresh the owner again.
  for (int i = 0; i < 5; ++i) orb.draw(gameClocks.gameClock += 17, 1);
  EXPECT_EQ(owner.refreshed, 1);
  // Without its owner it is dropped, not followed.
  FX stray(nullptr, 1, 96, 0, nullptr, 0, 0);
  stray.draw(gameClocks.gameClock, 1);
  EXPECT_TRUE(stray.dead);
}

// Records where it is drawn.
struct SpyDrawable : spineDraw::GameDrawable {
  spineDraw::Vec2 draw(float x, float y, bool, bool fx, bool fy, float alpha, bool, bool, bool rotate,
                       float a, int) override {
    at = {x, y}, flipX = fx, flipY = fy, lastAlpha = alpha, turned = rotate, angle = a;
    return {};
  }
  bool update(double) override { return false; }
  spineDraw::Vec2 at;
  bool flipX = false, flipY = false, turned = false;
  float lastAlpha = 0, angle = 0;
};

TEST_F(Effects, EffectsDrawAtTheirPointOrOnTheirOwner) {
  b2World world(b2Vec2(0, -10));
  Owner owner;
  b2BodyDef def;
  def.position.Set(10, 5);
  owner.body = world.CreateBody(&def);
  owner.handAnchorX = 1.5f, owner.handAnchorY = 0.5f;
  owner.facing = std::numbers::pi_v<float>;
  gameClocks.gameClock = 1000;
  // Replaces the drawable that construction made, so it has to run before the draw under test. The
  // effect owns the spy, and the returned pointer is valid only while the effect keeps it.
  auto spyOn = [](FX& fx) {
    auto spy = std::make_unique<SpyDrawable>();
    SpyDrawable* raw = spy.get();
    fx.drawable = std::move(spy);
    return raw;
  };
  FX hand(nullptr, 1, 83, 2, &owner, 0, 0);
  // Selects the hand anchor: 10 - 1.5 = 8.5 across and 5 + 0.5 = 5.5 up. The next effect leaves
  // this unset and draws at the body plus the eye height and its own draw offset.
  hand.attached = true;
  SpyDrawable* h = spyOn(hand);
  hand.draw(gameClocks.gameClock, 1);
  EXPECT_FLOAT_EQ(h->at.x, 8.5f);  // facing right: the hand anchor mirrors
  EXPECT_FLOAT_EQ(h->at.y, 5.5f);
  EXPECT_FALSE(h->flipX);
  EXPECT_TRUE(h->flipY);  // its own
  FX onBody(nullptr, 1, 83, 0, &owner, 0, 0);
  onBody.drawOffsetX = 0.25f;
  SpyDrawable* o = spyOn(onBody);
  onBody.draw(gameClocks.gameClock, 1);
  EXPECT_FLOAT_EQ(o->at.x, 10.25f);
  EXPECT_FLOAT_EQ(o->at.y, 5 + owner.eyeOffset().y);
  FxSpawnEntry e;
  e.x = 2, e.y = 3, e.offsetX = 1, e.offsetY = -1;
  // With no owner the point is entry plus offset plus draw offset: 2 + 1 = 3 across and 3 - 1 +
  // 0.5 = 2.5 up.
  FX free(nullptr, 1, 83, 0, nullptr, e);
  free.angle = 30;
  free.drawOffsetY = 0.5f;
  SpyDrawable* f = spyOn(free);
  free.draw(gameClocks.gameClock, 1);
  EXPECT_FLOAT_EQ(f->at.x, 3);
  EXPECT_FLOAT_EQ(f->at.y, 2.5f);
  EXPECT_TRUE(f->turned);
  EXPECT_EQ(f->angle, 30);
  EXPECT_EQ(free.getPosition().x, 3);  // the stored position: entry and offset
  // DestroyBody frees the body, so the owner's pointer is cleared at once; effects holding that
  // owner are still in scope.
  world.DestroyBody(owner.body);
  owner.body = nullptr;
}

TEST_F(Effects, AnOutlineMakesASensorBody) {
  // Declared before the effects so that it outlives them, as it owns the body made below.
  b2World world(b2Vec2(0, -10));
  FxSpawnEntry e;
  e.x = 4, e.y = 1, e.polygon = true;
  e.outline = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  FX fx(&world, 0x100000 | 0x40000, 5, 0, nullptr, e);
  ASSERT_NE(fx.body, nullptr);
  const b2Fixture* f = fx.body->GetFixtureList();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->IsSensor());
  // Box2D needs each fixture's mask to include the other's category, so with 16 in both, such
  // sensors can meet one another.
  EXPECT_EQ(fixtureCategory(f), 16u);
  EXPECT_EQ(fixtureMask(f), 16u);
  EXPECT_EQ(bodyObject(fx.body), &fx);
  EXPECT_FALSE(fx.visible);  // a bodied effect clears the first flag byte
  FX free(&world, 1, 5, 0, nullptr, 4, 1);
  EXPECT_EQ(free.body, nullptr);
  EXPECT_TRUE(free.visible);
}

TEST(SceneNames, TeleportsOnly) {
  EXPECT_EQ(fxIdForSceneName("teleportin"), 2);
  EXPECT_EQ(fxIdForSceneName("teleportout"), 3);
  // A name that is only the start of a known one gives 0, so matching is on the whole name.
  EXPECT_EQ(fxIdForSceneName("teleport"), 0);
}

}  // namespace
