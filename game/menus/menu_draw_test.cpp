#include <gtest/gtest.h>

#include "game/menus/menu_container.h"
#include "game/menus/test_support.h"
#include "game/world/player.h"

namespace {
using menu_testing::MenuTest;

using SummaryReveal = MenuTest;

TEST_F(SummaryReveal, RowsAppearEvery100msAfterTheWait) {
  sPlayer player;
  player.items = {11, 12, 13};
  menu().playerItems = &player.items;
  menu().currentPage = 32;
  for (int i = 0; i < 3; ++i)
    menu().add<MenuElement>(0.0f, 0.0f, 1.0f, 1.0f, 1, 12, 4000 + i)->visible = false;
  menu().revealingRows = true;
  menu().lastOpenTime = 1000;
  menu().lastTick = 0;
  struct Frame {
    double at;
    std::uint32_t shown;
    bool rowsPhase;
  };
  // 500 ms of wait, then one row at once and one every 100 ms; the phase
  // ends on the first frame with every row shown.
  const Frame frames[] = {{1400, 0, true}, {1501, 1, true}, {1550, 1, true},
                          {1602, 2, true}, {1702, 3, true}, {1750, 3, false}};
  for (const Frame& f : frames) {
    menu().draw(f.at, false);
    EXPECT_EQ(menu().rowsShown, f.shown) << f.at;
    EXPECT_EQ(menu().revealingRows, f.rowsPhase) << f.at;
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(menu().elements[i]->visible, i < f.shown) << f.at;
  }
  EXPECT_TRUE(menu().typingText);
  // A skip completes the rows at once.
  menu().rowsShown = 0;
  menu().revealingRows = true;
  auto* skip = menu().add<MenuElement>(1, 10, 0, 0, 64, 0.0f, 0.0f, 1.0f, 1.0f, nullptr, nullptr, nullptr);
  menu().activate(skip);
  EXPECT_EQ(menu().rowsShown, 3u);
  menu().playerItems = nullptr;
}

}  // namespace
