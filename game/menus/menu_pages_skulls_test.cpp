/*
 * Opens the run set-up pages by number in the shared menu container and checks what they built and
 * what they did to the run's global state. A test first puts marks, seed text or item tables in
 * place, then calls openPage(), then reads the elements back by kind, index or action; activate()
 * stands in for a press. The fixture resets the skull marks and the run seed afterwards, while the
 * casual-start tests look after the item tables through scope guards of their own.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/core/menu_state.h"
#include "game/core/random.h"
#include "game/core/text_tables.h"
#include "game/menus/menu_container.h"
#include "game/menus/test_support.h"
#include "game/run/item_pool.h"
#include "game/run/run_rules.h"
#include "game/saves/unlock_save.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {
using menu_testing::MenuTest;

class SkullPages : public MenuTest {
 protected:
  // The marks, the skull selection and the seed are globals, so without this reset a lock or level
  // set in one test would still stand in the next.
  void TearDown() override {
    runMarks.skulls = {};
    clearSkulls();
    runCourse.runSeed = 0;
    MenuTest::TearDown();
  }
  static MenuContainer& menu() { return menuContainer; }
  // Gives the first match in build order, or null when the page has no element of that kind.
  const MenuElement* ofKind(int kind) const {
    for (const auto& e : menu().elements)
      if (e->kind == kind) return e.get();
    return nullptr;
  }
  int countKind(int kind) const {
    int n = 0;
    for (const auto& e : menu().elements) n += e->kind == kind ? 1 : 0;
    return n;
  }
};

TEST_F(SkullPages, TheBossRushPageLocksThreeModifiersUntilAnotherPageFreesThem) {
  // The levels start at 1 so that a drop to 0 can be seen: opening page 77 must lower skulls 0, 6
  // and 7 and leave the other fourteen at 1.
  for (Skull& s : runMarks.skulls) s.level = 1;
  menu().openPage(77, false, true);
  EXPECT_EQ(countKind(19), 17);
  EXPECT_EQ(menu().topElements.size(), 3u);
  for (int i = 0; i < 17; ++i) {
    const bool locked = i == 0 || i == 6 || i == 7;
    EXPECT_EQ(runMarks.skulls[static_cast<std::size_t>(i)].available, !locked) << i;
    EXPECT_EQ(runMarks.skulls[static_cast<std::size_t>(i)].level, locked ? 0 : 1) << i;
  }
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->action, 83);
  // Opening page 74 undoes the lock but not its cost: availability comes back for the whole array,
  // while skull 6, lowered from 1 to 0 above, stays at 0.
  menu().openPage(74, false, true);
  EXPECT_TRUE(menu().topElements.empty());
  for (const Skull& s : runMarks.skulls) EXPECT_TRUE(s.available);
  EXPECT_EQ(runMarks.skulls[6].level, 0) << "the levels stay lost";
  EXPECT_EQ(menu().selectedElement->action, 82);
}

TEST_F(SkullPages, TheSeedPagesSelectTheFieldOnlyOnTheSecondVisit) {
  // In base 36 a z counts 35, so "zz" is 35 * 36 + 35 = 1295; opening the page turns the text into
  // the run seed.
  menu().seedText = "zz";
  menu().openPage(78, false, true);
  EXPECT_EQ(runCourse.runSeed, 1295);
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->kind, 19) << "the first selectable element";
  ASSERT_NE(ofKind(49), nullptr);
  EXPECT_EQ(ofKind(49)->label->display, u"zz");
  // Nothing is reset between the two openings, so the container still holds what the first visit
  // left, and the selection now lands on kind 48 instead of 19.
  menu().openPage(79, false, true);
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->kind, 48);
}

TEST_F(SkullPages, RollingOnTheSeedPageKeepsTheModifiersAndShowsTheTextAtOnce) {
  setSkullsFromMask(0b101);
  menu().openPage(79, false, true);
  MenuElement* roll = nullptr;
  for (const auto& e : menu().elements)
    if (e->action == 89) roll = e.get();
  ASSERT_NE(roll, nullptr);
  // The mark goes on the page as it stands now; if the roll rebuilt the page, pageMarkStands()
  // below would no longer find it.
  menu_testing::placePageMark();
  // Seeding with 3 twice makes the roll inside activate() draw the same number as random31() does
  // here. Without the second call the roll would take the next number of the sequence and miss the
  // expected sum. The offset of 50000000000 does not fit in 32 bits, hence the 64-bit comparison.
  crt::srand(3);
  const auto expected = static_cast<std::uint64_t>(random31()) + 50000000000ULL;
  crt::srand(3);
  EXPECT_EQ(menu().activate(roll), 89);
  EXPECT_EQ(static_cast<std::uint64_t>(runCourse.runSeed), expected);
  EXPECT_TRUE(menu_testing::pageMarkStands()) << "no rebuild";
  EXPECT_EQ(ofKind(49)->label->display, crt::widen(seedToBase36(expected)));
}

TEST_F(SkullPages, TheHardcorePagesListTheirSetInThreeRows) {
  runMarks.skulls[1].name = u"one";
  runMarks.skulls[4].name = u"four";
  runMarks.skulls[9].name = u"nine";
  runMarks.skulls[1].dailySet = runMarks.skulls[4].dailySet = runMarks.skulls[9].dailySet = true;
  runMarks.skulls[2].name = u"two";
  // Skull 2 is the one weekly entry, so page 76 has two rows to spare; they must still be there,
  // with empty titles.
  runMarks.skulls[2].weeklySet = true;
  struct Case {
    int page;
    std::vector<std::u16string> names;
  } cases[] = {{75, {u"one", u"four", u"nine"}}, {76, {u"two", u"", u""}}};
  for (const Case& c : cases) {
    menu().openPage(c.page, false, true);
    std::vector<std::u16string> names;
    for (const auto& e : menu().elements)
      if (e->label && e->label->name == "CWPN TITLE") names.push_back(e->label->display);
    EXPECT_EQ(names, c.names) << c.page;
    ASSERT_NE(menu().selectedElement, nullptr);
    EXPECT_EQ(menu().selectedElement->action, 83);
  }
}

TEST_F(SkullPages, TheModeChoiceStartsOnNormalAndDefiantLeadsToTheModifiers) {
  menu().openPage(71, false, true);
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->kind, 51);
  EXPECT_EQ(menu().selectedElement->action, 80);
  // Index, target page and action, in build order. Indices 0 and 1 carry an action and no target,
  // while index 2 carries target page 74 and no action.
  std::vector<std::array<int, 3>> modes;
  for (const auto& e : menu().elements)
    if (e->kind == 51) modes.push_back({e->index, e->targetPage, e->action});
  EXPECT_EQ(modes, (std::vector<std::array<int, 3>>{{0, 0, 81}, {1, 0, 80}, {2, 74, 0}}));
  MenuElement* defiant = nullptr;
  for (const auto& e : menu().elements)
    if (e->kind == 51 && e->index == 2) defiant = e.get();
  // The result is the element's action, 0 here; the move to page 74 comes from its target page,
  // and goBack() must then find 71 again.
  EXPECT_EQ(menu().activate(defiant), 0);
  EXPECT_EQ(menu().currentPage, 74);
  menu().goBack();
  EXPECT_EQ(menu().currentPage, 71);
}

TEST_F(SkullPages, CasualPicksKeepThreeAndPlayWaitsForOne) {
  // Set up before the tables are filled, so that they are emptied even when a failed ASSERT leaves
  // the test early.
  const platform_testing::AtScopeEnd cleanUp([&] {
    itemTables.itemListA.clear();
    itemTables.itemListB.clear();
    itemTables.itemTextTable.clear();
  });
  itemTables.itemListA = {401, 402, 403, 404};
  itemTables.itemListB = {401, 402, 403, 404};
  itemTables.itemTextTable = {{401, {u"", u"Ace", u"First.", u""}}};
  menu().casualStartItems.clear();
  menu().lastToggledItem = 0;
  menu().openPage(72, false, true);
  // Searched again at each use, so that no element pointer is kept across a page opening or a
  // pick.
  auto play = [&]() -> const MenuElement* {
    for (const auto& e : menu().elements)
      if (e->action == 81) return e.get();
    return nullptr;
  };
  ASSERT_NE(play(), nullptr);
  EXPECT_EQ(play()->kind, 12) << "grey with nothing picked";
  EXPECT_EQ(menu().selectedElement, menu().elements.front().get());
  auto descriptions = [&] {
    std::vector<std::u16string> out;
    for (const auto& e : menu().elements)
      if (e->label && e->label->name == "CWPN DESC") out.push_back(e->label->display);
    return out;
  };
  EXPECT_EQ(descriptions()[2], textByKey("mscasualstring3"));
  // A cell's index is its item's place in the casual list, so entry 0 is item 401. An entry
  // without a cell fails the test instead of activating null.
  auto pick = [&](int entry) {
    for (const auto& e : menu().elements)
      if (e->kind == 43 && e->index == entry) return menu().activate(e.get());
    ADD_FAILURE() << entry;
    return -1;
  };
  // The picks come in as 401, 402, 403, 404. Three is the limit, so the fourth pushes out the
  // oldest, 401.
  for (int entry : {0, 1, 2, 3}) pick(entry);
  EXPECT_EQ(menu().casualStartItems, (std::vector<int>{402, 403, 404}));
  EXPECT_EQ(menu().selectedElement->index, 3) << "the toggled cell";
  EXPECT_EQ(play()->kind, 10);
  // Entry 2 is item 403, which is already picked, so the press takes it out and 402 and 404 keep
  // their order.
  pick(2);
  EXPECT_EQ(menu().casualStartItems, (std::vector<int>{402, 404}));
  EXPECT_EQ(descriptions()[2], textByKey("mscasualstring4"));
  pick(0);
  EXPECT_EQ(descriptions()[2], u"First.");
  // An offered item missing from the casual list: its cell picks nothing
  // (not the list's first item).
  itemTables.itemListA = {401, 402, 403, 404, 405};
  menu().casualStartItems = {402};
  menu().openPage(72, false, true);
  pick(-1);
  EXPECT_EQ(menu().casualStartItems, std::vector<int>{402});
}

// The cells offer what the item pool unlocked; a cell picks its own item even
// where list B holds one that list A leaves out before it.
TEST_F(SkullPages, TheCasualStartPicksTheItemsThePoolUnlocked) {
  const auto savedFlags = unlockState.itemPoolFlags;
  const auto savedPool = itemPool;
  const auto savedA = itemTables.itemListA, savedB = itemTables.itemListB;
  const platform_testing::AtScopeEnd cleanUp([&] {
    unlockState.itemPoolFlags = savedFlags;
    itemPool = savedPool;
    itemTables.itemListA = savedA;
    itemTables.itemListB = savedB;
    menu().casualStartItems.clear();
    menu().lastToggledItem = 0;
  });
  unlockState.itemPoolFlags = {};
  // Item 449 is unlocked but gets no cell, so the cells are 400, 401 and 450. The third cell
  // therefore stands at a different place than its item has in list B, which is what the last pick
  // checks.
  for (int id : {400, 401, 449, 450}) unlockState.itemPoolFlags[static_cast<std::size_t>(id)] = true;
  rebuildItemPool();
  menu().casualStartItems.clear();
  menu().lastToggledItem = 0;
  menu().openPage(72, false, true);
  // Counts cells by their order on the page and not by index; seen goes up just for kind 43,
  // because the kind is tested first.
  auto cellOf = [&](int k) -> MenuElement* {
    int seen = 0;
    for (const auto& e : menu().elements)
      if (e->kind == 43 && seen++ == k) return e.get();
    return nullptr;
  };
  auto playKind = [&] {
    for (const auto& e : menu().elements)
      if (e->action == 81) return e->kind;
    return -1;
  };
  ASSERT_NE(cellOf(2), nullptr);
  EXPECT_EQ(cellOf(3), nullptr) << "449 is no cell";
  EXPECT_EQ(playKind(), 12);
  menu().activate(cellOf(0));
  EXPECT_EQ(menu().casualStartItems, std::vector<int>{400});
  EXPECT_EQ(playKind(), 10) << "a pick makes play choosable";
  // Were the cell's position used as a place in list B, this press would pick 449.
  menu().activate(cellOf(2));
  EXPECT_EQ(menu().casualStartItems, (std::vector<int>{400, 450}));
}
}  // namespace
