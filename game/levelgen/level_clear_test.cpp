// The level clear resets what the old level's chunks recorded.
#include <gtest/gtest.h>

#include "game/level/tile_layout.h"
#include "game/levelgen/level_passes.h"

TEST(ClearLevelWorld, ResetsTheChunksRecordsOfTheOldLevel) {
  for (std::int32_t& c : hazardLinkCounters) c = 4;
  shopItemAnchor = {3, 4};
  endItemAnchor = {5, 6};
  ecMinibossAreaSet = true;
  minibossChestPending = true;
  clearLevelWorld(0);
  for (const std::int32_t c : hazardLinkCounters) EXPECT_EQ(c, 0);
  EXPECT_EQ(shopItemAnchor, TilePoint{});
  EXPECT_EQ(endItemAnchor, TilePoint{});
  EXPECT_FALSE(ecMinibossAreaSet);
  EXPECT_FALSE(minibossChestPending);
}
