// Which world texts the "hide damage numbers" option keeps, how the two-key
// aimed shot reads a single input, and the upward wind's held streak art.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/sound_system.h"
#include "game/objects/bullet.h"
#include "game/objects/gate_rules.h"
#include "game/objects/machine.h"
#include "game/objects/object_services.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/platforms.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/contact_listener.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {

using objects_testing::rect;

class ShownTexts : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    world.SetContactFilter(&filter);
    world.SetDestructionListener(&reaper);
    physicsWorld = &world;
    gameClocks.gameClock = 0;
    currentLevel.levelStage = 12;
    options.applied[11] = GetParam() ? 1 : 0;
    worldLists.worldTexts.clear();
  }
  void TearDown() override {
    players.clear();
    worldLists.worldTexts.clear();
    pairedMachines.clear();
    SoundSystem::resetState();
  }
  // A player at the point with a body fixture of tag kind 1.
  sPlayer* player(b2Vec2 at) {
    return objects_testing::levelPlayer(world, at, static_cast<int>(players.size()));
  }
  platform_testing::Restore<b2World*, double, int, std::array<double, Options::kOptionIds>> saved{
      physicsWorld, gameClocks.gameClock, currentLevel.levelStage, options.applied};
  b2World world{b2Vec2(0, 0)};
  WorldContactFilter filter;
  FixtureTagReaper reaper;
};

// The option hides the numbers only: what a wall or a stand says still shows.
TEST_P(ShownTexts, TheForceWallsWordsShowWhetherOrNotNumbersAreHidden) {
  ForceWall wall(false, rect(20, 0, 1, 3));
  player({16.2f, 2});
  world.Step(1.0f / 60, 1, 1);
  gameClocks.gameClock += 1000.0 / 60;
  touchBarriers(*players[0]);
  ASSERT_EQ(wall.hits.size(), 1u);
  EXPECT_EQ(worldLists.worldTexts.entries.size(), 1u);
}

TEST_P(ShownTexts, TheVoteStandsThanksShowWhetherOrNotNumbersAreHidden) {
  const std::vector<b2Vec2> box = {{27, 11}, {23, 11}, {23, 17}, {27, 17}};
  sPlayer voter(&world, 20, 11, 1, 0, 0, 0);
  Machine stand(&world, 0, 63, false, box);
  stand.use(&voter);
  ASSERT_TRUE(stand.used);
  EXPECT_EQ(worldLists.worldTexts.entries.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(NumbersHiddenOrShown, ShownTexts, ::testing::Bool());

class AimedShot : public ::testing::Test {
 protected:
  void SetUp() override {
    gameClocks.gameClock = 10000;
    gameClocks.frameStep = 17;
    world.SetContactFilter(&worldLists.contactFilter);
  }
  platform_testing::Restore<double, double> saved{gameClocks.gameClock, gameClocks.frameStep};
  b2World world{b2Vec2(0, 0)};
  sPlayer player{&world, 0, 0, 0.1f, 1, -1, 0};
};

// The two-key shot turns only for a pressed pair or a plain left or right;
// up or down alone and the diagonal inputs leave it as fired.
TEST_F(AimedShot, TheTwoKeyShotTakesPairsAndASingleLeftOrRight) {
  const struct {
    bool up, down, left, right, upRight, downLeft;
    int code;
    bool turned;
    float sideX;  // the sign of the launch velocity after the call
  } cases[] = {
      {false, false, false, true, false, false, 0, true, 1},   // right alone
      {false, false, true, false, false, false, 0, true, -1},  // left alone
      {false, false, true, true, false, false, 0, true, 1},    // both: right first
      {true, false, false, true, false, false, 2, true, 1},    // up and right
      {false, true, true, false, false, false, 3, true, -1},   // down and left
      {true, false, false, false, false, false, 0, false, 1},  // up alone
      {false, true, false, false, false, false, 0, false, 1},  // down alone
      {false, false, false, false, true, false, 0, false, 1},  // a diagonal input
      {false, false, false, false, false, true, 0, false, 1},
      {false, false, false, false, false, false, 0, false, 1},  // nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.up << c.down << c.left << c.right << c.upRight << c.downLeft);
    sBullet shot(&world, &player, 159, 0, 0, gameClocks.gameClock);
    const bool flipped = shot.flipped;
    const float vx = shot.startVelX, vy = shot.startVelY, angle = shot.angle;
    EXPECT_EQ(shot.aimByInput(c.up, c.down, c.left, c.right, false, c.upRight, c.downLeft, false, 0), c.code);
    if (c.turned) {
      EXPECT_TRUE(shot.flipped);
      EXPECT_GT(shot.startVelX * c.sideX, 0);
    } else {
      EXPECT_EQ(shot.flipped, flipped);
      EXPECT_EQ(shot.startVelX, vx);
      EXPECT_EQ(shot.startVelY, vy);
      EXPECT_EQ(shot.angle, angle);
    }
  }
}

// Notes each request to hold the last frame.
class HoldRecorder : public spineDraw::GameDrawable {
 public:
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<HoldRecorder>(*this); }
  void holdLastFrame() override { ++holds; }
  int holds = 0;
};

TEST(UpwardWind, ItsStreakArtHoldsItsLastFrame) {
  auto& slot = fxRegistry.prototypes[144];
  std::unique_ptr<spineDraw::GameDrawable> earlier = std::move(slot);
  const platform_testing::AtScopeEnd putBack([&] { slot = std::move(earlier); });
  const platform_testing::Restore keepRequested(fxRegistry.requested);
  slot = std::make_unique<HoldRecorder>();
  Upwind wind(nullptr);
  auto* art = dynamic_cast<HoldRecorder*>(wind.drawable.get());
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->holds, 1);
  EXPECT_EQ(static_cast<HoldRecorder&>(*slot).holds, 0);  // the prototype stays as it was
}

}  // namespace
