// The echo boss hands its turn on a wall to its art in radians.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/bosses/arena_test_support.h"
#include "game/bosses/echo_boss.h"
#include "game/enemies/recording_drawable.h"

namespace {

constexpr float kPi = 3.14159265f;

using enemy_testing::TurnRecorder;

class EchoBossTurn : public arena_testing::ArenaWorld {};

// Both walls turn the boss by -90 degrees, which has to reach the art as about -1.571 radians.
TEST_F(EchoBossTurn, OnAWallItIsDrawnAQuarterTurnRoundAndUprightElsewhere) {
  const struct {
    int side;
    bool turned;
    float radians;
  } cases[] = {{0, true, -kPi / 2}, {1, true, -kPi / 2}, {2, false, 0}, {3, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    auto* b = keep(new BossEcho(158, 40, 27, 3, 3, {0.1}));
    b->setup();
    auto art = std::make_unique<TurnRecorder>();
    // The pointer is taken before the move hands the recorder to the boss, which then owns it; it
    // is valid only while the boss keeps that drawable.
    TurnRecorder* recorder = art.get();
    b->drawable = std::move(art);
    b->side = c.side;
    b->orient();
    b->draw(gameClocks.gameClock, 1);
    // Asserted rather than expected, because the lines below index the first entry.
    ASSERT_EQ(recorder->angles.size(), 1u);
    EXPECT_EQ(recorder->turned[0], c.turned);
    EXPECT_NEAR(recorder->angles[0], c.radians, 1e-5f);
  }
}

}  // namespace
