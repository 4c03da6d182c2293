#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/test_support.h"
#include "game/menus/menu_container.h"
#include "game/menus/test_support.h"
#include "game/saves/saves.h"
#include "game/world/player.h"

namespace {
using menu_testing::MenuTest;

using OptionRows = MenuTest;

TEST_F(OptionRows, ValueTexts) {
  struct Case {
    int id;
    double value;
    const char16_t* text;  // null: the row keeps its text
  };
  const Case cases[] = {
      {2, 50, u"50%"},  {3, 100, u"100%"},   {9, 1.0, u"100%"}, {8, 0.5, u"50%"}, {7, 45.9, u"45%"},
      {32, 70, u"70%"}, {53, 12, u"12"},     {62, 3, u"3"},     {34, 1, u"PS4"},  {34, 7, nullptr},
      {17, 5, nullptr}, {23, 4, u"English"}, {99, 0, nullptr},  {13, 0, nullptr},
  };
  for (const Case& c : cases) {
    if (c.id < Options::kOptionIds) options.working[static_cast<std::size_t>(c.id)] = c.value;
    std::u16string text;
    EXPECT_EQ(optionValueText(c.id, text), c.text != nullptr) << c.id;
    if (c.text) {
      EXPECT_EQ(text, c.text) << c.id;
    }
  }
}

TEST_F(OptionRows, LookedUpTextsAndDisplayModes) {
  // Without text tables the lookups show the tables' fallback.
  const std::u16string fallback = menuTextById(52);
  std::u16string text;
  options.working[1] = 7;
  ASSERT_TRUE(optionValueText(1, text));
  EXPECT_EQ(text, fallback);
  options.working[67] = 2;
  ASSERT_TRUE(optionValueText(67, text));
  EXPECT_EQ(text, textByKey("ossmakerwildwest"));
  zarn::testing::GameFolderOf<zarn::testing::CorePlatform> game;
  game.testPlatform().setDisplayModes({{1280, 720}, {1920, 1080}});
  options.working[0] = 9;  // beyond the list: the last mode
  ASSERT_TRUE(optionValueText(0, text));
  EXPECT_EQ(text, u"1920x1080");
}

TEST_F(OptionRows, AControllerThatWentAwayResetsTheOption) {
  options.working[55] = options.applied[55] = 2;  // no controller is connected
  std::u16string text;
  ASSERT_TRUE(optionValueText(55, text));
  EXPECT_EQ(text, u"0: " + menuTextById(63));
  EXPECT_EQ(options.working[55], 0);
  EXPECT_EQ(options.applied[55], 0);
}

TEST(Seeds, Base36BothWays) {
  struct Case {
    const char* text;
    std::uint64_t seed;
  };
  for (const Case& c : {Case{"z", 35}, Case{"10", 36}, Case{"A", 0}, Case{"zz", 1295}, Case{"", 0},
                        Case{"123456789012345678901", 0}})
    EXPECT_EQ(seedFromText(c.text), c.seed) << c.text;
  EXPECT_EQ(seedToBase36(36), "10");
  EXPECT_EQ(seedToBase36(0), "");
  for (std::uint64_t seed : {1ULL, 1234567890123ULL, 18446744073709551615ULL})
    EXPECT_EQ(seedFromText(seedToBase36(seed)), seed);
  MenuContainer m;
  m.setSeedText("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(m.seedText, "abcdefghijklmnopqrs");
  m.seedText.clear();
  for (int i = 0; i < 25; ++i) m.typeKey(30, false);
  EXPECT_EQ(m.seedText.size(), 19u);  // the field holds 19 characters
}

TEST_F(OptionRows, PromptRowsAt1080) {
  menu().addPromptRows(false);
  ASSERT_EQ(menu().elements.size(), 4u);
  const MenuElement& accept = *menu().elements[0];
  EXPECT_NEAR(accept.x, 1694.4, 1e-3);
  EXPECT_NEAR(accept.y, 901.125, 1e-3);
  EXPECT_NEAR(accept.width, 135, 1e-3);
  EXPECT_NEAR(accept.height, 67.5, 1e-3);
  EXPECT_NEAR(menu().elements[1]->x, 1829.4, 1e-3);
  EXPECT_NEAR(menu().elements[2]->y, 955.125, 1e-3);
  EXPECT_EQ(accept.label->flags & (2 | 4 | 0x20), 2 | 4);
  menu().addPromptRows(false);  // once a page
  EXPECT_EQ(menu().elements.size(), 4u);
  reset(1920, 1080);
  menu().addPromptRows(true);
  EXPECT_EQ(menu().elements.size(), 2u);
  EXPECT_EQ(menu().elements[0]->label->name, "back");
}

TEST_F(OptionRows, TheShownPlayer) {
  sPlayer a, b;
  a.index = 0;
  b.index = 1;
  a.character = 2;
  b.character = 3;
  std::vector<sPlayer*> both{&a, &b}, first{&a};
  menu().activePlayer = 1;
  menu().setPickups(both);
  EXPECT_EQ(menu().shownCharacter, 3);
  menu().setPickups(first);
  EXPECT_EQ(menu().shownCharacter, 2);
  menu().setPickups({});
  EXPECT_EQ(menu().shownCharacter, 2);  // kept; the error is logged
}

}  // namespace
