/*
 * Tests the cloud by calling think, act and draw by hand against a clock the tests advance
 * themselves. One group checks the fixtures that construction and drawing leave on the body; the
 * others check distances, waits and the tell and punch cycle. Where an animation matters, a
 * recording drawable stands in for the skeleton, and a test moves animationIndex on itself where
 * the real skeleton would have run on.
 */
#include "game/enemies/cloudguy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/math_util.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::recordArt;
using enemy_testing::RecordingDrawable;

class CloudguyTest : public EnemyWorld {
 protected:
  // setup runs here because draw needs the drawable and the hitbox template it prepares. The
  // default place is (10, 10), which the targets below are measured from.
  Cloudguy& cloud(std::int16_t level = 0, float x = 10, float y = 10) {
    auto* c = keep(new Cloudguy(x, y, 3.6f, 3.6f, 0.1f, level));
    c->setup();
    return *c;
  }
  // One game frame without physics: time moves first, then think leaves a request and act carries
  // it out at the same clock value. With ms 0 a test can run a frame at an exact time.
  void step(Cloudguy& c, b2Vec2 target, double ms) {
    gameClocks.gameClock += ms;
    c.think(target.x, target.y, gameClocks.gameClock);
    c.act(target.x, target.y, gameClocks.gameClock);
  }
  static int hurtBoxes(const Cloudguy& c) {
    int n = 0;
    for (const b2Fixture* f = c.body->GetFixtureList(); f; f = f->GetNext()) n += fixtureKind(f) == 1;
    return n;
  }
};

// Drawing thirty frames and counting after each one shows that old hurt boxes are removed before
// new ones are added; a leak would give 6 in the second frame. The three strips from the
// constructor must survive all of this, and death must take the hurt boxes away.
TEST_F(CloudguyTest, EveryFixtureIsASensorAndTheHurtBoxesFollowTheSkeletonWithoutLeaking) {
  const struct {
    std::int16_t level;
    float size;
    std::int64_t hp;
  } cases[] = {{0, 3.6f, 2000}, {1, 4.32f, 5000}, {2, 3.6f, 8000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Cloudguy& g = cloud(c.level);
    EXPECT_EQ(g.kind, 30);
    EXPECT_NEAR(g.width, c.size, 1e-4);
    EXPECT_EQ(g.maxHp, c.hp);
    EXPECT_EQ(g.motionFlags, 0xA000);
    EXPECT_FLOAT_EQ(g.cosinePeriod, 6);
    ASSERT_NE(g.drawable, nullptr);
    for (int frame = 0; frame < 30; ++frame) {
      gameClocks.gameClock += gameClocks.frameStep;
      g.draw(gameClocks.gameClock, 1);
      EXPECT_EQ(hurtBoxes(g), 3);
    }
    int strips = 0;
    for (const b2Fixture* f = g.body->GetFixtureList(); f; f = f->GetNext()) {
      EXPECT_TRUE(f->IsSensor());
      if (fixtureKind(f) == 1) {
        EXPECT_EQ(fixtureMask(f), 0xC1Au);
      } else {
        ++strips;
        EXPECT_EQ(fixtureMask(f), 0x10u);
      }
    }
    EXPECT_EQ(strips, 3);
    g.dead = true;
    g.draw(gameClocks.gameClock, 1);
    EXPECT_EQ(hurtBoxes(g), 0);
  }
}

// Being hurt replaces sight but not range: at 12.5 a hurt cloud stays put, while at 8 behind a
// wall it comes. The wall at x 14 stands between the cloud at 10 and the target at 18.
TEST_F(CloudguyTest, ItApproachesOnlyWithin12AndOnlyOnceItSeesOrIsHurt) {
  const struct {
    const char* situation;
    float dx;
    bool wall, hurt, approaches;
  } cases[] = {
      {"seen at 12", 12, false, false, true},        {"seen at 12.5", 12.5f, false, false, false},
      {"hurt at 12.5", 12.5f, false, true, false},   {"unseen at 8", 8, true, false, false},
      {"unseen and hurt at 8", 8, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    b2Body* wall = c.wall ? terrain(14, 10, 0.2f, 4) : nullptr;
    Cloudguy& g = cloud();
    if (c.hurt) g.hp -= 1;
    step(g, {10 + c.dx, 10}, 20);
    EXPECT_EQ(g.secondVisible, c.approaches);
    EXPECT_FLOAT_EQ(g.velocity().x, c.approaches ? 3 : 0);
    // The wall has to go before the next case, or it would block the sight line there too.
    if (wall) physicsWorld->DestroyBody(wall);
  }
}

TEST_F(CloudguyTest, StatesAndLifecycle) {
  Cloudguy& g = cloud();
  RecordingDrawable* art = recordArt(g);
  art->tracks[0] = Cloudguy::kIdle;
  const auto state = [&]() -> std::string {
    switch (g.animationIndex) {
      case Cloudguy::kTell: return "tell";
      case Cloudguy::kPunch: return "punch";
      default: return g.secondVisible ? "drifting" : "idle";
    }
  };
  // 0.7 across and 8 down is about 8.03 away, inside both punch limits, so time alone decides when
  // the tell comes.
  const b2Vec2 below{10.7f, 2};
  g.setActionTime(gameClocks.gameClock);  // as if it had just punched
  enemy_testing::expectStates(
      state,
      {
          {"the player below, just woken: drifts, no punch yet", [&] { step(g, below, 20); }, "drifting",
           [&] { return g.velocity().x == 3 && g.facing == MathUtil::kPi; }},
          {"moving above the limit: stops for a frame", [&] { step(g, below, 20); }, "drifting",
           [&] { return g.velocity().x == 0; }},
          {"3000 ms after its action time, 0.7 across: tells",
           [&] {
             // The wait is compared with a strict greater-than, so 3001 is just past it, and a
             // step of 0 adds nothing.
             g.setActionTime(gameClocks.gameClock - 3001);
             step(g, below, 0);
           },
           "tell", [&] { return g.punchArmed && art->tracks[0] == Cloudguy::kTell; }},
          {"telling: held still", [&] { step(g, below, 20); }, "tell", [&] { return g.velocity().x == 0; }},
          {"the skeleton runs on to the punch",
           [&] {
             g.animationIndex = Cloudguy::kPunch;
             step(g, below, 20);
           },
           "punch", [&] { return !g.punchArmed && g.velocity().x == 0; }},
          {"back to idle within 3000 ms: no new tell",
           [&] {
             g.animationIndex = Cloudguy::kIdle;
             // The tell stamped the action time. Since then 20, 20 and 2900 ms have passed, 2940
             // in all and short of 3000; the 120 of the next row makes it 3060.
             step(g, below, 2900);
           },
           "drifting", [&] { return !g.punchArmed; }},
          {"3000 ms after the last: tells again", [&] { step(g, below, 120); }, "tell",
           [&] { return g.punchArmed; }},
      });
}

TEST_F(CloudguyTest, ItPunchesOnlyWithin075AcrossAnd9Away) {
  const struct {
    b2Vec2 target;
    bool punches;
  } cases[] = {{{10.75f, 2}, true}, {{9.25f, 18}, true}, {{10.8f, 2}, false}, {{10, 0.9f}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target.x << " " << c.target.y);
    Cloudguy& g = cloud();
    recordArt(g)->tracks[0] = Cloudguy::kIdle;
    g.secondVisible = true;
    g.setActionTime(gameClocks.gameClock - 5000);
    step(g, c.target, 20);
    EXPECT_EQ(g.punchArmed, c.punches);
  }
}

TEST_F(CloudguyTest, AHitFlashShowsAtEveryLevel) {
  for (const std::int16_t level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    Cloudguy& c = cloud(level);
    RecordingDrawable* art = recordArt(c);
    drawPassState.flashActive = 1;
    c.draw(gameClocks.gameClock, 1);
    drawPassState.flashActive = 0;
    // One recorded value means one draw with the flash colour; colorMode back at 0 means the shift
    // does not carry over to whatever is drawn next.
    EXPECT_EQ(art->shiftRed, std::vector<float>{2});
    EXPECT_EQ(drawState.colorMode, 0);
  }
}

}  // namespace
