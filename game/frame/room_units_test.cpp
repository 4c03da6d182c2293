// The frame's room upkeep: one room a frame sends its strays home.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/level/level_services.h"
#include "game/level/test_support.h"
#include "game/world/world_object.h"
#include "platform/testing/restore.h"

namespace {

class StrayUnit : public sUnit {
 public:
  StrayUnit(b2World* world, float homeX) : sUnit(world, b2_dynamicBody, homeX, 10, 1, 1) {
    kind = 5;
    spawnX = homeX, spawnY = 10;
  }
  void draw(double, int) override {}
  void setup() override {}
};

TEST(StepItinerantRoom, EachCallTakesTheNextRoomOfTheGridInTurn) {
  zarn::testing::LevelFolder level;
  b2World world(b2Vec2(0, 0));
  const platform_testing::AtScopeEnd cleanUp([&] { roomGrid.clear(); });
  // Three rooms side by side, each with a unit at home in it that strayed
  // into the next room.
  std::vector<StrayUnit*> units;
  for (int x = 0; x < 3; ++x) {
    auto* room = new Room();
    room->column = x;
    roomGrid.own({x, 0, 1, 1, room});
    auto* u = new StrayUnit(&world, static_cast<float>(x) * 30 + 10);
    room->units.push_back(std::unique_ptr<sUnit>(u));
    units.push_back(u);
  }
  const auto strayAgain = [&] {
    for (int x = 0; x < 3; ++x)
      units[static_cast<std::size_t>(x)]->setPosition(b2Vec2(static_cast<float>((x + 1) % 3) * 30 + 10, 10));
  };
  const auto home = [&] {
    std::vector<int> out;
    for (std::size_t x = 0; x < 3; ++x)
      out.push_back(units[x]->getPosition().x == static_cast<float>(x) * 30 + 10);
    return out;
  };
  strayAgain();
  stepItinerantRoom();
  const std::vector<int> first = home();
  ASSERT_EQ(std::count(first.begin(), first.end(), 1), 1);
  const auto start = static_cast<std::size_t>(std::find(first.begin(), first.end(), 1) - first.begin());
  // The next two calls take the next two rooms, wrapping at the end of the grid.
  for (std::size_t n = 1; n <= 4; ++n) {
    strayAgain();
    stepItinerantRoom();
    std::vector<int> expected(3, 0);
    expected[(start + n) % 3] = 1;
    EXPECT_EQ(home(), expected) << n;
  }
}

}  // namespace
