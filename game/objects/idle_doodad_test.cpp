/*
 * Checks the decoration's flicker timing, faint animation, offsets and rotation without rendering
 * anything. The fixture puts recording sheets into the global effect registry, each IdleDoodad
 * takes a copy of one during construction, and the tests read back what that copy was asked to
 * play and draw. The game clock is set by hand, so the registry and the clock must be ready before
 * a doodad is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/room_objects.h"
#include "game/render/fx_registry.h"

namespace {
using objects_testing::rect;

// Remembers index plays and how it was drawn.
class Sheet : public objects_testing::NamedDrawable {
 public:
  // Copies the recorded lists too; the registered prototypes are not played or drawn here, so a
  // doodad's copy starts with empty ones.
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<Sheet>(*this); }
  bool playAnimationIndex(int number, bool, unsigned) override {
    indices.push_back(number);
    return true;
  }
  spineDraw::Vec2 draw(float x, float y, bool, bool, bool, float alpha, bool, bool, bool rotate, float angle,
                       int) override {
    drawnAt.emplace_back(x, y);
    alphas.push_back(alpha);
    rotated.push_back(rotate);
    angles.push_back(angle);
    return {};
  }
  std::vector<int> indices;
  std::vector<float> alphas;
  std::vector<bool> rotated;
  std::vector<float> angles;
};

class IdleDoodads : public ::testing::Test {
 protected:
  void SetUp() override {
    // A lamp built afterwards takes this as its last flicker time, which the clocks in the restart
    // table count from.
    gameClocks.gameClock = 10000;
    for (int id : {99, 118, 129})
      fxRegistry.prototypes[static_cast<std::size_t>(id)] = std::make_unique<Sheet>();
  }
  void TearDown() override {
    // The registry is global, so the sheets are removed or they would leak into other tests.
    for (int id : {99, 118, 129}) fxRegistry.prototypes[static_cast<std::size_t>(id)].reset();
  }
  // The unchecked cast holds only for the ids registered in SetUp, whose prototypes are of type
  // Sheet.
  static Sheet& sheet(IdleDoodad& d) { return static_cast<Sheet&>(*d.drawable); }
};

TEST_F(IdleDoodads, ALampRestartsOncePerIntervalAndCatchesUpOneDrawAtATime) {
  IdleDoodad lamp(1, 99, 0, rect(10, 5, 2, 2));
  EXPECT_TRUE(lamp.flicker);
  EXPECT_GE(lamp.flickInterval, 2500);
  EXPECT_LE(lamp.flickInterval, 7500);
  // Replaces the random interval with a fixed one, so the first restart is due just after 10000 +
  // 4000.
  lamp.flickInterval = 4000;
  Sheet& s = sheet(lamp);
  ASSERT_EQ(s.indices, std::vector<int>{8});
  const struct {
    double clock;
    std::size_t restarts;
  } draws[] = {{13999, 0}, {14001, 1}, {14500, 1}, {18001, 2},
               {30001, 3}, {30002, 4}, {30003, 5}, {30004, 5}};
  // After 18001 the last flicker stands at 18000. The late draws move it to 22000, 26000 and
  // 30000, one restart each, and 30004 is short of 34000, so the count stays at 5.
  for (const auto& d : draws) {
    lamp.draw(d.clock, 1);
    // The first recorded play comes from construction and is not a restart.
    EXPECT_EQ(s.indices.size() - 1, d.restarts) << d.clock;
  }
  EXPECT_DOUBLE_EQ(lamp.lastFlick, 30000);
}

TEST_F(IdleDoodads, LabFlickersFaintlyOffsetsMoveOnlyTheSpriteAndNoAngleNoRotation) {
  IdleDoodad lab(1, 118, 0, rect(10, 5, 2, 2));
  // The room's culling reads this margin.
  EXPECT_FLOAT_EQ(lab.floatValue50, 9999);
  const struct {
    const char* animation;
    float alpha;
  } cases[] = {{"labflick", 0.1f}, {"labflick2", 0.1f}, {"loop", 1.0f}};
  for (const auto& c : cases) {
    lab.play(std::string(c.animation));
    lab.draw(gameClocks.gameClock, 1);
    EXPECT_FLOAT_EQ(sheet(lab).alphas.back(), c.alpha) << c.animation;
  }
  EXPECT_FALSE(sheet(lab).rotated.back());

  IdleDoodad table(1, 129, 0, rect(10, 5, 2, 2));
  EXPECT_TRUE(table.flipX);
  table.offset(1, 2);
  // The outline's centre is (11, 6), and the reported position stays there after the offset.
  EXPECT_EQ(table.getPosition(), b2Vec2(11, 6));
  table.angle = 30;
  table.draw(gameClocks.gameClock, 1);
  // One right, two down, and the table sheet's own 2.5 up.
  EXPECT_EQ(sheet(table).drawnAt.back(), std::make_pair(12.0f, 6.5f));
  EXPECT_TRUE(sheet(table).rotated.back());
  EXPECT_NEAR(sheet(table).angles.back(), 0.5235988f, 1e-6f);  // 30 degrees
  // This sheet sets no margin of its own, unlike 118, so the object's usual 50 remains.
  EXPECT_FLOAT_EQ(table.floatValue50, 50);
  table.visible = false;
  table.draw(gameClocks.gameClock, 1);
  // The hidden draw adds nothing; the one entry is from the visible draw above.
  EXPECT_EQ(sheet(table).drawnAt.size(), 1u);
}
}  // namespace
