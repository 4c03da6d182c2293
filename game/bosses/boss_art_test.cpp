// The art rows the later bosses play: each loads, and its chaining and bones
// are those the fights wait for.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/enemies/enemy_test_support.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"

namespace {

// Adds a helper for drawables whose animations are followed by name; the other tests work with
// indices.
class BossArt : public enemy_testing::EnemyWorld {
 protected:
  // Gives the name playing after 600 frames, about ten seconds. That is where a chain has settled,
  // not its first follow-up, so the expected animation must be one that stays on.
  static std::string afterName(spineDraw::GameDrawable& d, const std::string& from) {
    d.playAnimation(from, false);
    double now = 1000;
    d.update(now);
    for (int i = 0; i < 600; ++i) d.update(now += 1000.0 / 60);
    return d.currentAnimationName();
  }
};

// An index that is missing from a row's table would leave a boss asking for an animation it does
// not have. The test looks the indices up without playing them, so it says nothing about how they
// chain.
TEST_F(BossArt, EveryNewRowLoadsWithTheIndicesItsBossPlays) {
  const struct {
    int id;
    std::vector<int> indices;
  } rows[] = {
      {288, {1, 10, 11}},
      {289, {1, 10, 11}},
      {290, {1, 10, 11, 12}},
      {291, {1, 2, 4, 5, 10, 11, 24, 107, 111}},
      {292, {1, 2, 10, 11}},
      {293, {1, 4, 5}},
      {294, {1, 2, 4, 5}},
      {316, {1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 23, 25, 26, 107, 111}},
      {322, {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 25, 107, 111}},
      {328, {1, 2, 4}},
      {344, {2, 3, 8, 9, 10, 11, 12, 27, 28, 29, 31, 32, 33, 34, 35, 36, 43, 44, 45, 67, 68, 107, 111}},
      {359, {1}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    std::unique_ptr<spineDraw::GameDrawable> d = copyFx(r.id);
    // Stops the test before a missing drawable is used below.
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->isHollow());
    for (int i : r.indices) EXPECT_TRUE(d->animationTable.count(i)) << i;
  }
}

// The bosses wait for these changes of index, so a chain that leads elsewhere could leave a fight
// stuck in one step.
TEST_F(BossArt, TheChainsTheFightsWaitFor) {
  const struct {
    int id, from, to;
  } chains[] = {
      {344, 43, 44},  {344, 31, 32}, {344, 10, 11}, {344, 67, 68},  // the big walker's follow-ups
      {344, 111, 12}, {344, 3, 12},                                 // its intro and hop end by themselves
      {316, 25, 26},  {316, 8, 9},   {316, 4, 3},   {316, 2, 6},
      {316, 10, 11},  {316, 12, 11},  // the penguin
      {346, 104, 1},                  // the meditating boss leaves its last intro index alone
      {346, 32, 33},  {346, 34, 30}, {328, 4, 4},   {328, 2, 2},
      {328, 1, 2},  // the beam and the tether come on by themselves
  };
  for (const auto& c : chains) {
    SCOPED_TRACE(std::to_string(c.id) + ": " + std::to_string(c.from));
    std::unique_ptr<spineDraw::GameDrawable> d = copyFx(c.id);
    ASSERT_TRUE(d);
    // One step into the follow-up: the stand-in animations last a second.
    d->playAnimationIndex(c.from, false, 0);
    double now = 1000;
    // The first update comes before any time is added, so the steps below count from 1000.
    d->update(now);
    int seen = d->currentAnimation(0);
    // Stops at the first change, before the follow-up can chain on in its turn. A row that leads
    // to itself, such as 328's 4 to 4, never changes and so runs all 300 frames, about five
    // seconds, to show that it stays.
    for (int i = 0; i < 300 && seen == c.from; ++i) {
      d->update(now += 1000.0 / 60);
      seen = d->currentAnimation(0);
    }
    EXPECT_EQ(seen, c.to);
  }
  // This drawable is checked by name, through the long run of afterName.
  std::unique_ptr<spineDraw::GameDrawable> beast = copyFx(350);
  ASSERT_TRUE(beast);
  EXPECT_EQ(afterName(*beast, "introwakeup"), "introrub");
  EXPECT_EQ(afterName(*beast, "introgetup"), "idle");
}

TEST_F(BossArt, TheWalkersSkeletonHasTheBonesAndShapesItsMovesName) {
  std::unique_ptr<spineDraw::GameDrawable> d = copyFx(344);
  ASSERT_TRUE(d);
  // The skeleton needs an animation and one update to take a pose before its bones and slots are
  // read.
  d->playAnimationIndex(12, false, 0);
  d->update(1000);
  for (const char* bone : {"chest", "bone21", "bone22", "bone"}) {
    const spineDraw::Vec2 p = d->getBonePosition(bone, false, false);
    // One axis off zero is enough, since a bone may well lie on the other axis.
    EXPECT_TRUE(p.x != 0 || p.y != 0) << bone;
  }
  for (const char* slot : {"armR", "armL", "legR", "legL", "body", "wheel"}) {
    // A new list for each slot, so points from the slot before cannot make up the count.
    spineDraw::PointList polygon;
    EXPECT_TRUE(d->getSlotPolygon(polygon, slot, false, false, 0)) << slot;
    // Fewer than three points would not enclose an area.
    EXPECT_GE(polygon.size(), 3u) << slot;
  }
  std::unique_ptr<spineDraw::GameDrawable> spider = copyFx(322);
  ASSERT_TRUE(spider);
  spider->playAnimationIndex(1, false, 0);
  spider->update(1000);
  const struct {
    const char* slot;
    std::size_t points;
  } shapes[] = {{"Head", 7}, {"Tip", 3}, {"Tip2", 3}, {"Tip3", 3}, {"Tip4", 3}};
  for (const auto& s : shapes) {
    spineDraw::PointList polygon;
    EXPECT_TRUE(spider->getSlotPolygon(polygon, s.slot, false, false, 0)) << s.slot;
    // The spider's point counts are exact, unlike the walker's minimum of three, so a reshaped
    // slot fails here.
    EXPECT_EQ(polygon.size(), s.points) << s.slot;
  }
  const char* skins[] = {"damage2", "default"};
  // The 2 is the number of names in the array and has to change with it. The body is read again
  // afterwards to show that it keeps a shape in these skins.
  d->setSkins(2, skins);  // the wear skins exist
  spineDraw::PointList polygon;
  EXPECT_TRUE(d->getSlotPolygon(polygon, "body", false, false, 0));
}

}  // namespace
