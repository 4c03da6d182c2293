#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/menus/menu_container.h"
#include "game/menus/test_support.h"
#include "game/run/run_values.h"

namespace {
using menu_testing::MenuTest;
using menu_testing::queuedSounds;

using Navigate = MenuTest;

TEST_F(Navigate, PassesPreferTheRowThenWrapBetweenFirstAndLastRow) {
  menu().currentPage = 30;
  MenuElement* left = button(100, 100);
  MenuElement* middle = button(200, 100);
  MenuElement* right = button(300, 100);
  MenuElement* below = button(200, 300, 1);
  selectOnly(middle);
  struct Case {
    MenuElement* from;
    int direction;
    MenuElement* to;
  };
  for (const Case& c : {Case{middle, 1, right}, Case{middle, 0, left}, Case{middle, 3, below},
                        Case{below, 3, middle},   // pass 1: row 1 is the last row, wraps to row 0
                        Case{left, 2, below}}) {  // and up from row 0 to the last row
    selectOnly(c.from);
    ASSERT_TRUE(menu().navigate(c.direction));
    EXPECT_EQ(menu().selected, c.to);
    EXPECT_EQ(c.to->state, 0);
    EXPECT_EQ(c.from->state, 2);
  }
}

TEST_F(Navigate, NothingAheadWrapsAroundTheScreen) {
  menu().currentPage = 30;
  MenuElement* a = button(100, 500);
  MenuElement* b = button(400, 500);
  button(250, 800, 0, 12);  // inert kinds are never candidates
  button(250, 500, 0, 57);
  selectOnly(b);
  EXPECT_TRUE(menu().navigate(1));
  EXPECT_EQ(menu().selected, a);
  EXPECT_TRUE(menu().navigate(0));  // left from the leftmost wraps too
  EXPECT_EQ(menu().selected, b);
}

TEST_F(Navigate, TheSeedGeneratorKeepsToItsLine) {
  for (const bool lowerFirst : {true, false}) {
    reset(1920, 1080);
    menu().currentPage = 78;
    MenuElement* generator = button(500, 500);
    generator->action = 89;
    MenuElement* lower = nullptr;
    MenuElement* level = nullptr;
    if (lowerFirst) {
      lower = button(480, 520);
      level = button(440, 500);
    } else {
      level = button(440, 500);
      lower = button(480, 520);
    }
    selectOnly(generator);
    ASSERT_TRUE(menu().navigate(0));
    // The first candidate of a pass is measured plainly (about 45 pixels away).
    EXPECT_EQ(menu().selected, lowerFirst ? lower : level) << lowerFirst;
  }
}

TEST_F(Navigate, SettingsEditValuesWithLeftAndRight) {
  menu().openPage(9, false, false);
  MenuElement* music = nullptr;
  for (auto& e : menu().elements)
    if (e->kind == 56 && e->value == 2) music = e.get();
  ASSERT_NE(music, nullptr);
  selectOnly(music);
  options.working[2] = 50;
  EXPECT_FALSE(menu().navigate(0));  // not editing: left and right do nothing
  EXPECT_FALSE(menu().navigate(1));
  EXPECT_EQ(menu().selected, music);
  menu().editing = true;
  EXPECT_TRUE(menu().navigate(0));
  EXPECT_EQ(options.working[2], 40);
  auto* row = dynamic_cast<DualElement*>(music);
  EXPECT_EQ(row->valueLabel->display, u"40%");
  EXPECT_FALSE(menu().navigate(2));  // up and down edit only the sound test
  EXPECT_TRUE(menu().navigate(1));
  EXPECT_EQ(options.working[2], 50);
}

TEST_F(Navigate, FirstSelectionTabsAndPagesWithout) {
  menu().currentPage = 30;
  MenuElement* a = button(100, 100);
  EXPECT_TRUE(menu().navigate(3));
  EXPECT_EQ(menu().selected, a);
  for (int page : {66, 67}) {
    menu().selected = nullptr;
    menu().currentPage = page;
    EXPECT_FALSE(menu().navigate(3)) << page;
  }
  menu().currentPage = 70;
  EXPECT_FALSE(menu().navigate(3));
  // Moving onto a tab opens its page at once.
  menu().currentPage = 30;
  selectOnly(a);
  MenuElement* tab = button(300, 100, 0, 16);
  tab->targetPage = 54;
  EXPECT_TRUE(menu().navigate(1));
  EXPECT_EQ(menu().currentPage, 54);
}

TEST_F(Navigate, ThePopUpListTakesTheCandidates) {
  menu().currentPage = 52;
  MenuElement* a = button(100, 100);
  button(300, 100);
  auto owned = std::make_unique<MenuElement>(190, 90, 20, 20, 1, 17, 0);
  MenuElement* entry = owned.get();
  menu().popupElements.push_back(std::move(owned));
  menu().popupActive = true;
  selectOnly(a);
  EXPECT_TRUE(menu().navigate(1));
  EXPECT_EQ(menu().selected, entry);
}

using Activate = MenuTest;

TEST_F(Activate, WhatEachElementReturns) {
  struct Case {
    const char* name;
    int page, kind, action, target;
    int returns, opens;
  };
  const Case cases[] = {
      {"button opens its target", 30, 10, 79, 27, 79, 27},
      {"inert kind", 30, 12, 79, 27, 0, 30},
      {"inert kind with action 64 skips", 33, 12, 64, 0, 0, 33},
      {"store page", 30, 10, 72, 0, 0, 30},
      {"resubmit answered", 33, 10, 117, 5, 117, 33},
      {"choice entry", 30, 40, 115, 8, 115, 8},
      {"leaderboard without a network", 30, 10, 0, 84, 0, 30},
      {"plain action", 30, 40, 61, 0, 61, 30},
      {"back to play", 30, 10, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    reset(1920, 1080);
    menu().currentPage = c.page;
    auto* e =
        menu().add<MenuElement>(1, c.kind, 3, "", u"x", u"", c.target, c.action, 0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_EQ(menu().activate(e), c.returns) << c.name;
    EXPECT_EQ(menu().currentPage, c.opens) << c.name;
  }
  EXPECT_EQ(menu().activate(nullptr), 0);
  EXPECT_EQ(queuedSounds(), std::vector<int>{348});  // target 0 plays the back-to-play sound
}

TEST_F(Activate, AButtonOfTheMainMenuDoesNotKeepItForTheSlide) {
  menu().openPage(24, false, false);
  auto* e = menu().add<MenuElement>(1, 10, 0, "", u"x", u"", 27, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  menu().activate(e);
  EXPECT_EQ(menu().currentPage, 27);
  EXPECT_TRUE(menu().previousElements.empty());
  auto* f = menu().add<MenuElement>(1, 10, 0, "", u"x", u"", 9, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  menu().currentPage = 30;
  menu().activate(f);
  EXPECT_FALSE(menu().previousElements.empty());  // elsewhere the old page slides out
}

TEST_F(Activate, TheRunSummaryButton) {
  menu().currentPage = 32;
  auto* e = menu().add<MenuElement>(1, 10, 0, "", u"x", u"", 0, 63, 0.0f, 0.0f, 10.0f, 10.0f);
  menu().countingUp = true;
  menu().counterTargets = {2500, 7};
  menu().counterValues = {1000, 0};
  defeatedBosses = {1, 2, 3};
  EXPECT_EQ(menu().activate(e), 0);
  EXPECT_FALSE(menu().countingUp);
  EXPECT_EQ(menu().counterValues, menu().counterTargets);
  EXPECT_EQ(menu().iconsShown, 3u);
  menu().uploadState = 1;  // still submitting: the warning page
  EXPECT_EQ(menu().activate(e), 0);
  EXPECT_EQ(menu().currentPage, 36);
  defeatedBosses.clear();
  menu().currentPage = 32;
  menu().uploadState = 2;
  auto* again = menu().add<MenuElement>(1, 10, 0, "", u"x", u"", 24, 63, 0.0f, 0.0f, 10.0f, 10.0f);
  EXPECT_EQ(menu().activate(again), 63);
}

TEST_F(Activate, OptionRowsEditAndApply) {
  menu().openPage(9, false, false);
  auto find = [&](int value, int kind) -> MenuElement* {
    for (auto& e : menu().elements)
      if (e->value == value && e->kind == kind) return e.get();
    return nullptr;
  };
  MenuElement* resolution = find(0, 56);
  ASSERT_NE(resolution, nullptr);
  EXPECT_EQ(menu().activate(resolution), 0);  // starts editing
  EXPECT_TRUE(menu().editing);
  options.working[0] = 3;
  EXPECT_EQ(menu().activate(resolution), 24);  // change code 8
  EXPECT_FALSE(menu().editing);
  MenuElement* quality = find(16, 56);
  menu().activate(quality);
  EXPECT_EQ(menu().activate(quality), 0);  // nothing changed: the row's own action
  // A switch row flips at once.
  MenuElement* numbers = find(11, 59);
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(menu().activate(numbers), 0);
  EXPECT_EQ(options.applied[11], 1);
  EXPECT_TRUE(dynamic_cast<BoolElement*>(numbers)->isOn);
  // The defaults button.
  MenuElement* defaults = find(13, 10);
  ASSERT_NE(defaults, nullptr);
  options.working[2] = 120;
  EXPECT_EQ(menu().activate(defaults), 22);
  EXPECT_EQ(options.working[2], 50);
}

TEST_F(Activate, HostChoiceGroupsAndKeyCapture) {
  menu().currentPage = 63;
  auto* host = menu().add<MenuElement>(1, 10, 0, "", u"h", u"", 65, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  menu().activate(host);
  EXPECT_TRUE(menu().hostChoice);
  menu().currentPage = 63;
  auto* join = menu().add<MenuElement>(1, 10, 1, "", u"j", u"", 65, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  menu().activate(join);
  EXPECT_FALSE(menu().hostChoice);
  // One option of a group.
  menu().currentPage = 30;
  auto* first = menu().add<MenuElement>(1, 54, 0, "", u"a", u"", 0, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  auto* second = menu().add<MenuElement>(1, 54, 1, "", u"b", u"", 0, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  menu().activate(first);
  menu().activate(second);
  EXPECT_EQ(first->state, 2);
  EXPECT_EQ(second->state, 0);
  EXPECT_EQ(menu().chosenOption, second);
  // A binding row starts the capture and returns its action.
  menu().openPage(16, false, false);
  MenuElement* row = nullptr;
  for (auto& e : menu().elements)
    if (e->kind == 60) row = e.get();
  ASSERT_NE(row, nullptr);
  row->action = 7;
  realClock = 123456;
  EXPECT_EQ(menu().activate(row), 7);
  EXPECT_TRUE(menu().editing);
  EXPECT_EQ(menu().fadeStart, 123456);
}

}  // namespace
