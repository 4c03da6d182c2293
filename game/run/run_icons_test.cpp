/*
 * Pins the icon paths built for items, upgrades and modifiers, then the shape of the item icon
 * list after a load that finds no textures. The names come from buildPickupKinds, so it has to run
 * before they are read.
 */
#include "game/run/run_icons.h"

#include <gtest/gtest.h>

#include "game/render/ui_element.h"
#include "game/run/item_kinds.h"
#include "game/run/item_pool.h"
#include "game/run/run_rules.h"
#include "game/run/test_support.h"
#include "platform/testing/restore.h"

namespace {

TEST(RunIcons, TheIconFilesOfItemsUpgradesAndModifiers) {
  // The icon list is a global that loadItemIconAtlas fills, so it is emptied again when the test
  // ends.
  const platform_testing::AtScopeEnd cleanUp([&] { uiTextures.itemIcons.clear(); });
  const zarn::testing::PickupKindsGuard kinds;
  buildPickupKinds();
  EXPECT_EQ(itemIconNames[400], "img/Icons/items/item400.png");
  EXPECT_EQ(itemIconNames[1], itemIconPath(1));
  EXPECT_TRUE(itemIconNames[300].empty());  // no kind: no icon
  EXPECT_EQ(memoryIconPath(0), "img/Icons/seq/memory/memoryindex_maxhp.png");
  EXPECT_EQ(memoryIconPath(15), "img/Icons/seq/memory/memoryindex_itemreroll.png");
  EXPECT_EQ(skullIconPath(3), "img/Icons/seq/entropy/entropycluster_modifier3.png");
  // Without a texture loader every entry stays empty, one per item id.
  loadItemIconAtlas();
  // The list has its full length even with nothing loaded, so indexing it by any item id stays in
  // range.
  EXPECT_EQ(uiTextures.itemIcons.size(), static_cast<std::size_t>(kItemIdCount));
  EXPECT_EQ(uiTextures.itemIcons[400], nullptr);
}

}  // namespace
