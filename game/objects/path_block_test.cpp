// The path block's cycle with its art loaded: it becomes solid when its
// appearing animation has played into its second state.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/game_globals.h"
#include "game/fx/fx_test_support.h"
#include "game/objects/blocks.h"
#include "game/objects/objects_test_support.h"
#include "game/render/drawable.h"
#include "game/world/contact_listener.h"
#include "game/world/world_lists.h"

namespace {
// Puts its own world into the global physicsWorld, because the block's constructor takes its world
// from there, and gives the old one back afterwards.
class PathBlockCycle : public fx_testing::WithArt {
 protected:
  void SetUp() override {
    // With this filter the fixtures' category and mask words decide the contacts, which the
    // contact rows below rely on.
    physics.SetContactFilter(&filter);
    savedWorld = physicsWorld;
    physicsWorld = &physics;
    gameClocks.gameClock = 0;
    gameClocks.frameStep = kFrame;
  }
  void TearDown() override {
    physicsWorld = savedWorld;
    WithArt::TearDown();
  }
  static constexpr double kFrame = 1000.0 / 60;
  // When each event first happened after the first step at T.
  struct Times {
    double appear = -1, solid = -1, idle = -1, vanish = -1, passable = -1, nextAppear = -1;
  };
  // Steps a block for 7000 ms from T. Each step ticks, reads the animation tick left behind and
  // then updates the drawable, so an animation started by tick is seen in the same step. The span
  // holds two appearances even with a shift of 1000, the second at about T + 6667.
  Times cycle(PathBlock& block, double T) {
    Times times;
    int last = -1;
    for (gameClocks.gameClock = T; gameClocks.gameClock < T + 7000; gameClocks.gameClock += kFrame) {
      const int result = block.tick(nullptr);
      const int now = block.drawable->currentAnimation(0);
      block.drawable->update(gameClocks.gameClock);
      // The first start of animation 2 goes to appear, a later one to nextAppear.
      if (now == 2 && last != 2) (times.appear < 0 ? times.appear : times.nextAppear) = gameClocks.gameClock;
      if (result == 1 && times.solid < 0) times.solid = gameClocks.gameClock;
      if (now == 1 && last != 1 && times.idle < 0) times.idle = gameClocks.gameClock;
      // The constructor already plays animation 4, so a vanish counts only after the block has
      // appeared.
      if (now == 4 && last != 4 && times.appear >= 0 && times.vanish < 0) times.vanish = gameClocks.gameClock;
      if (result == 2 && times.passable < 0) times.passable = gameClocks.gameClock;
      last = now;
    }
    return times;
  }
  WorldContactFilter filter;
  b2World physics{b2Vec2(0, 0)};
  b2World* savedWorld = nullptr;
};

SpawnEntry block(double period, double offsetQuarters) {
  SpawnEntry e = objects_testing::rect(0, 0, 3, 1);
  e.period = period;
  e.value = static_cast<float>(offsetQuarters);
  return e;
}

TEST_F(PathBlockCycle, ItAppearsIsSolidVanishesAndComesBackOnItsPeriod) {
  struct Case {
    double offsetQuarters, shift;
  };
  // One quarter of a 4000 ms period delays the whole cycle by 1000 ms.
  for (const Case c : {Case{0, 0}, Case{1, 1000}}) {
    PathBlock b(0, block(4000, c.offsetQuarters));
    ASSERT_TRUE(b.drawable);
    const double T = 1000;
    const Times t = cycle(b, T);
    const double s = T + c.shift;
    // 1666.67 is 4000 * 0.41666666, counted from the first tick at T. The clock moves in whole
    // frames, so an event may come up to one frame late.
    EXPECT_NEAR(t.appear, s + 1666.67, kFrame) << c.shift;
    EXPECT_GT(t.solid, t.appear) << "solid once the appearing animation has played out";
    // The moment of turning solid depends on the length of the art's animation, so it is only
    // bounded by the start of the idle window.
    EXPECT_LT(t.solid, s + 2000);
    EXPECT_NEAR(t.idle, s + 2000, kFrame);
    EXPECT_NEAR(t.vanish, s + 2416.6, kFrame);
    // The vanishing start at 2416.6 plus the 700 ms during which the block stays solid.
    EXPECT_NEAR(t.passable, s + 3116.6, kFrame);
    EXPECT_NEAR(t.nextAppear, s + 5666.67, kFrame);
  }
}
// Once solid, a block meets every probe, or all but the shots' categories
// with a pair id; passable again, none.
TEST_F(PathBlockCycle, ASolidBlocksContactsLetShotsThroughWithAPairId) {
  using objects_testing::contactRow;
  for (const bool paired : {false, true}) {
    SpawnEntry e = block(4000, 0);
    e.param = paired ? 3 : 0;
    PathBlock b(0, e);
    ASSERT_TRUE(b.drawable);
    const b2Fixture* f = b.body->GetFixtureList();
    const b2Vec2 at = b.home;
    EXPECT_EQ(contactRow(physics, f, at), "0000") << paired;
    int last = 0;
    for (gameClocks.gameClock = 1000; gameClocks.gameClock < 9000 && last != 1;
         gameClocks.gameClock += kFrame) {
      last = b.tick(nullptr);
      b.drawable->update(gameClocks.gameClock);
    }
    ASSERT_EQ(last, 1) << paired;
    // The row's order is 0x2, 0x1, 0x4, 0x8, so "1100" means that both shot categories pass
    // through.
    EXPECT_EQ(contactRow(physics, f, at), paired ? "1100" : "1111") << paired;
    // Goes on from the same clock, as the block's cycle is measured from its first tick; the
    // probes' physics steps do not move the game clock.
    for (; gameClocks.gameClock < 12000 && last != 2; gameClocks.gameClock += kFrame) {
      last = b.tick(nullptr);
      b.drawable->update(gameClocks.gameClock);
    }
    ASSERT_EQ(last, 2) << paired;
    EXPECT_EQ(contactRow(physics, f, at), "0000") << paired;
  }
}
}  // namespace
