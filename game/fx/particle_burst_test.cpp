#include "game/fx/particle_burst.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/fx/fx_test_support.h"

namespace {

class Bursts : public fx_testing::WithArt {
 protected:
  void SetUp() override { gameClocks.gameClock = 1000; }
  void TearDown() override {
    ParticleBurstList::bursts.clear();
    WithArt::TearDown();
  }
};

TEST_F(Bursts, TheDeathBurstRingsOutAndFadesOverTwoSeconds) {
  ParticleBurstList::addDeathBurst();
  ParticleBurst& b = *ParticleBurstList::bursts.front();
  ASSERT_TRUE(b.first && b.second);
  EXPECT_TRUE(b.first->secondBatch && b.second->secondBatch);
  ParticleBurstList::startDeathBursts(5, 5);
  ParticleBurstList::startDeathBursts(7, 8);  // a second start in the frame replaces the first
  ASSERT_EQ(b.particles.size(), 81u);
  EXPECT_FLOAT_EQ(b.particles[0].x, 7);
  EXPECT_EQ(b.particles[80].drawable, 1);
  // The four rings: radius 4.5, 19.5, 34.5 and 49.5, 18 degrees apart.
  EXPECT_NEAR(b.particles[0].vx, 4.5f, 1e-4);
  EXPECT_NEAR(b.particles[25].vx, 19.5f * std::cos(5 * 18 * M_PI / 180), 1e-3);
  EXPECT_NEAR(b.particles[79].vy, 49.5f * std::sin(19 * 18 * M_PI / 180), 1e-3);
  struct Expect {
    double at;  // ms after the start
    std::size_t alive;
    const char* sheetState;
  };
  const Expect expect[] = {
      {50, 81, "particleintro"}, {500, 81, "particle"}, {760, 81, "particleoutro"},
      {1990, 81, nullptr},       {2030, 0, nullptr},
  };
  double elapsed = 0;
  for (const Expect& e : expect) {
    while (elapsed < e.at) {
      ParticleBurstList::updateAll(0.01);
      elapsed += 10;
    }
    SCOPED_TRACE(e.at);
    EXPECT_EQ(b.particles.size(), e.alive);
    if (e.sheetState) {
      EXPECT_EQ(b.first->currentAnimationName(), e.sheetState);
    }
  }
  // The sparks turn as they fly: the first left along +x and has swung round.
  b.start(1, gameClocks.gameClock, 0, 0, 0, 0);
  for (int i = 0; i < 50; ++i) b.updateAndDraw(0.01);
  EXPECT_GT(b.particles[0].y, 0);
  EXPECT_FLOAT_EQ(b.particles[80].x, 0);  // the centre stays
}

TEST_F(Bursts, AFlareTrailAddsTwoFlaresEveryFiftyMillisecondsAndSteers) {
  ParticleBurst trail(1);
  trail.makeDrawables();
  ASSERT_TRUE(trail.first && trail.second);
  gameClocks.gameClock = 1000;
  trail.start(10, gameClocks.gameClock, 0, 0, 0, 0);  // at its target: nothing
  EXPECT_TRUE(trail.particles.empty());
  for (int frame = 0; frame < 10; ++frame) {
    trail.start(10, gameClocks.gameClock, 0, 1, 20, 1);
    trail.updateAndDraw(0.01);
    gameClocks.gameClock += 10;
  }
  EXPECT_EQ(trail.particles.size(), 4u);  // at 1000 and 1050
  for (int i = 0; i < 300; ++i) trail.updateAndDraw(0.01);
  EXPECT_TRUE(trail.particles.empty());  // two seconds old
  // Steering keeps the speed and turns the flare towards its target.
  trail.particles.push_back({0, 0, 10, 0, 0, 5, 0, false, 0});
  trail.updateAndDraw(0.1);
  const BurstParticle& p = trail.particles.back();
  EXPECT_NEAR(std::hypot(p.vx, p.vy), 5, 1e-4);
  EXPECT_GT(p.vx, 0);
  ParticleBurst none(2);
  none.makeDrawables();
  EXPECT_EQ(none.first, nullptr);
}

}  // namespace
