/*
 * Opens menu pages on a 1920 by 1080 screen and checks the elements they build: kinds, positions,
 * target pages, actions and which element holds the selection. The loadout tests first write
 * records into the global unlock state, then open a page or activate an element and read the
 * result back from the menu container. The option tests need no records and walk the element list
 * of the developer, option and controls pages instead. Since the page reads owner, choices and
 * session flags while it is built, each test sets them before openPage.
 */
#include "game/menus/menu_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/menu_state.h"
#include "game/menus/menu_container.h"
#include "game/menus/test_support.h"
#include "game/saves/unlock_save.h"

namespace {
using menu_testing::MenuTest;

// Loadout records for the loadout pages: each usable by character 1 unless
// told, enabled and available.
class LoadoutPages : public MenuTest {
 protected:
  // Both globals are emptied before the reset, so no record, choice or element from an earlier
  // test can reach a page. The size given here is the base of all pixel values below.
  void SetUp() override {
    MenuTest::SetUp();
    unlockState = {};
    menuContainer = {};
    reset(1920, 1080);
  }
  // The records live in a global, so they are dropped here to keep them out of tests that use
  // other fixtures.
  void TearDown() override {
    unlockState = {};
    MenuTest::TearDown();
  }
  // Fills the record and the two arrays that run parallel to it under the same id. The requirement
  // goes to every character; the returned reference lets a test change a single character's value
  // afterwards.
  LoadoutItem& record(int id, int slot, bool bought, int requirement = 0) {
    LoadoutItem& item = unlockState.loadoutItems[static_cast<std::size_t>(id)];
    item.enabled = true;
    item.category = slot;
    item.requirement.fill(requirement);
    unlockState.loadoutUnlocked[static_cast<std::size_t>(id)] = true;
    unlockState.loadoutBought[static_cast<std::size_t>(id)] = bought;
    return item;
  }
  // Keeps only the record elements, in list order, because the overlay can also hold other kinds,
  // such as the marker on the chosen record.
  std::vector<int> listedIds() const {
    std::vector<int> ids;
    for (const auto& e : menuContainer.overlayElements)
      if (e->kind == 17) ids.push_back(e->subjectId());
    return ids;
  }
  // Choices are pointers into this array, so the tests compare addresses: a copy with equal
  // contents would not match.
  const LoadoutItem* item(int id) const { return &unlockState.loadoutItems[static_cast<std::size_t>(id)]; }
};

TEST_F(LoadoutPages, FirstSlotPageReplacesAnUnusableChoiceAndLocksUnboughtRecords) {
  record(1, 0, true, 5000);  // beyond the requirement limit of 50
  record(41, 0, true);
  record(42, 0, false);
  // Belongs to slot 1, so the page for slot 0 must leave it out.
  record(7, 1, true);
  record(9, 0, true, 5000);
  menu().ownerCharacter[0] = 1;
  // The choice starts on a record over the limit. Opening the page has to move it to 41, as 42 is
  // usable but not bought.
  menu().loadoutChoice[0][0] = item(9);
  menu().openPage(52, false, false);
  EXPECT_EQ(menu().loadoutChoice[0][0], item(41));
  EXPECT_EQ(listedIds(), (std::vector<int>{41, 42}));
  ASSERT_EQ(menu().topElements.size(), 1u);  // the lock over record 42
  const MenuElement& lock = *menu().topElements.front();
  // Record 42 is second in the list, hence index 1; the lock must share its position exactly.
  const MenuElement& unbought = *menu().overlayElements[1];
  EXPECT_EQ(lock.kind, 12);
  EXPECT_FLOAT_EQ(lock.x, unbought.x);
  EXPECT_FLOAT_EQ(lock.y, unbought.y);
  // Two pictures, four slot buttons and the confirm button.
  ASSERT_EQ(menu().elements.size(), 7u);
  const float u = 135;  // unit at 1080 lines
  for (int k = 0; k < 4; ++k) {
    const MenuElement& slot = *menu().elements[static_cast<std::size_t>(2 + k)];
    EXPECT_EQ(slot.kind, 16);
    // The four buttons lead to pages 54 to 57, one for each slot. Their x is 480 - 67.5 = 412.5
    // and their y runs 108, 270, 432, 594.
    EXPECT_EQ(slot.targetPage, 54 + k);
    EXPECT_FLOAT_EQ(slot.x, 0.25f * 1920 - u / 2);
    EXPECT_FLOAT_EQ(slot.y, 108 + 162 * static_cast<float>(k));
  }
  EXPECT_EQ(menu().selectedElement, menu().elements[2].get());
  EXPECT_EQ(menu().rememberedElement, menu().elements[2].get());
  EXPECT_EQ(menu().pageLastElement, menu().elements.back().get());
  EXPECT_EQ(menu().pageLastElement->kind, 10);
  EXPECT_EQ(menu().pageLastElement->action, 4);
  EXPECT_FLOAT_EQ(menu().pageLastElement->y, 0.8f * 1080);
}

TEST_F(LoadoutPages, SlotPagesListTheEmptyRecordFirstAndWrapAfterSix) {
  // Seven records plus the empty record 0 make eight entries, enough to spill into a second line.
  for (int id = 10; id < 17; ++id) record(id, 1, true);
  menu().ownerCharacter[0] = 1;
  menu().loadoutChoice[0][1] = item(12);
  menu().loadoutChoice[0][0] = item(9);  // slot pages keep the first slot as it is
  menu().openPage(55, false, false);
  EXPECT_EQ(menu().pickSlot, 1);
  EXPECT_EQ(menu().loadoutChoice[0][0], item(9));
  EXPECT_EQ(listedIds(), (std::vector<int>{0, 10, 11, 12, 13, 14, 15, 16}));
  // The first column starts at 768 - 67.5 = 700.5. Columns are 128 * 135 / 162, about 106.67,
  // apart, so the sixth entry is still on the first line, and the seventh returns to 700.5 one
  // line lower, at about 241.33.
  const float u = 135, first = 0.4f * 1920 - u / 2;
  const MenuElement& seventh = *menu().overlayElements[6];
  EXPECT_FLOAT_EQ(seventh.x, first);
  EXPECT_FLOAT_EQ(seventh.y, 108 + 160 * u / 162);
  EXPECT_FLOAT_EQ(menu().overlayElements[5]->x, first + 5 * 128 * u / 162);
  // Without the pop-up list taking the selection, the last page element
  // (the fourth slot button) takes it after the first record.
  EXPECT_EQ(menu().selectedElement, menu().elements[5].get());
  // Two pictures come first in the list, so the button for slot 1 is at 2 + 1.
  EXPECT_EQ(menu().rememberedElement, menu().elements[3].get());

  // With the pop-up list active the chosen record takes it, with a marker.
  menu().navigateOverlay = true;
  menu().openPage(55, false, true);
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->subjectId(), 12);
  // Eight records and the marker.
  EXPECT_EQ(menu().overlayElements.size(), 9u);
}

TEST_F(LoadoutPages, ConfirmButtonFollowsTheSession) {
  struct Case {
    bool online, session;
    int owner, kind, action;
    float y;
  };
  // Action 5 needs both a session and an owner other than 0: the last two cases each take away one
  // of these and fall back to action 4. The online menu has its own button kind, placed lower, at
  // 918 instead of 864.
  const Case cases[] = {{true, false, 0, 11, 100, 0.85f},
                        {false, true, 1, 10, 5, 0.8f},
                        {false, true, 0, 10, 4, 0.8f},
                        {false, false, 1, 10, 4, 0.8f}};
  for (const Case& c : cases) {
    menu().onlineSessionMenu = c.online;
    menu().sessionChoice = c.session;
    menu().menuOwner = c.owner;
    menu().openPage(53, false, true);
    const MenuElement* confirm = menu().pageLastElement;
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->kind, c.kind);
    EXPECT_EQ(confirm->action, c.action);
    EXPECT_FLOAT_EQ(confirm->y, c.y * 1080);
  }
}

TEST_F(LoadoutPages, ActivatingARecordEquipsBuysOrRefuses) {
  record(41, 0, true);
  record(43, 0, false);
  record(44, 0, false);
  unlockState.loadoutPrices[43] = 30;
  unlockState.loadoutPrices[44] = 500;
  setMemoria(100);
  menu().ownerCharacter[0] = 1;
  struct Case {
    int id, result, memoria;
    const LoadoutItem* chosen;
  };
  // The cases share one balance and one choice, so their order matters. Equipping 41 costs
  // nothing, 44 at 500 is refused and leaves 41 chosen, and buying 43 takes 30 from 100 and equips
  // it.
  const Case cases[] = {{41, 18, 100, item(41)}, {44, 14, 100, item(41)}, {43, 17, 70, item(43)}};
  for (const Case& c : cases) {
    // Activation rebuilds the page, so the element has to be looked up again for each case.
    menu().openPage(52, false, true);
    auto it = std::find_if(menu().overlayElements.begin(), menu().overlayElements.end(),
                           [&](const auto& e) { return e->kind == 17 && e->subjectId() == c.id; });
    ASSERT_NE(it, menu().overlayElements.end()) << c.id;
    // Placed just before the activation, so that its absence afterwards proves the rebuild.
    menu_testing::placePageMark();
    EXPECT_EQ(menu().activate(it->get()), c.result) << c.id;
    EXPECT_FALSE(menu_testing::pageMarkStands()) << c.id;  // rebuilt
    EXPECT_EQ(menu().currentPage, 52);
    EXPECT_EQ(getMemoria(), c.memoria) << c.id;
    EXPECT_EQ(menu().loadoutChoice[0][0], c.chosen) << c.id;
  }
  EXPECT_TRUE(isUnlockBought(43));
}

TEST_F(LoadoutPages, FirstSlotFallsBackToTheCharactersDefault) {
  record(41, 0, true);
  LoadoutItem& narrow = record(50, 0, true);
  // Bars character 2 alone: below, record 50 is replaced for character 2 but kept for character 3.
  narrow.requirement[2] = 1001;
  struct Case {
    const LoadoutItem* before;
    int character;
    const LoadoutItem* after;
  };
  // An empty or null choice gives way to 41 for characters 2 and 3, but to record 1 for character
  // 0, although this test never sets that record up. A usable choice stays, as the last case
  // shows.
  const Case cases[] = {{item(0), 2, item(41)},  {item(0), 0, item(1)},   {nullptr, 3, item(41)},
                        {item(50), 2, item(41)}, {item(50), 3, item(50)}, {item(41), 0, item(41)}};
  for (const Case& c : cases) {
    menu().loadoutChoice[1][0] = c.before;
    menu().ensureFirstLoadoutItem(1, c.character);
    EXPECT_EQ(menu().loadoutChoice[1][0], c.after) << c.character;
  }
}

using OptionLists = MenuTest;

TEST_F(OptionLists, DeveloperRowsAndTestChunkRows) {
  // Cleared first, so the check below can only pass if opening the page sets it.
  menuFlags.quickOptions = false;
  menu().openPage(156, false, false);
  EXPECT_TRUE(menuFlags.quickOptions);
  // Value rows do not move the buttons' counter, but every row has a line of
  // its own, in list order.
  std::vector<const MenuElement*> rows, buttons, lines;
  for (const auto& e : menu().elements) {
    if (e->kind == 56) rows.push_back(e.get());
    if (e->kind == 10) buttons.push_back(e.get());
    if (e->kind == 56 || e->kind == 10) lines.push_back(e.get());
  }
  ASSERT_EQ(rows.size(), 8u);      // ids 39, 40, 41, 48, 49, 51, 53, 62
  ASSERT_EQ(buttons.size(), 12u);  // the rows with a command
  const float H = 1080, step = 0.032f * H;
  // Lines start at 324 and are 34.56 apart, whichever kind of row stands on them.
  for (std::size_t k = 0; k < lines.size(); ++k)
    EXPECT_FLOAT_EQ(lines[k]->y, 0.3f * H + step * static_cast<float>(k)) << k;
  EXPECT_EQ(rows[0]->value, 39);
  EXPECT_FLOAT_EQ(rows[0]->y, 0.3f * H + 2 * step);       // after two buttons
  EXPECT_FLOAT_EQ(buttons[2]->y, rows[0]->y + 3 * step);  // after the three value rows 39, 40, 41
  struct Case {
    std::size_t button;
    int index, action;
  };
  // Commands 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 33, 34.
  const Case cases[] = {{0, 37, 52}, {1, 38, 53}, {2, 39, 54},  {5, 42, 57}, {7, 44, 59},
                        {8, 45, 34}, {9, 46, 47}, {10, 47, 49}, {11, 48, 50}};
  for (const Case& c : cases) {
    // Button indices run on from 37 without a gap, so button 5 has 42 even though value rows stand
    // between the buttons.
    EXPECT_EQ(buttons[c.button]->index, c.index) << c.button;
    EXPECT_EQ(buttons[c.button]->action, c.action) << c.button;
  }
  // The value rows show their values.
  options.working[51] = 0;
  // The working value was changed after the page was built, so the label needs this refresh to
  // show it.
  menu().refreshOptionRows();
  const auto* boss = dynamic_cast<const DualElement*>(rows[5]);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->value, 51);
  EXPECT_EQ(boss->valueLabel->display, u"Zen");

  menu().openPage(158, false, false);
  std::vector<const MenuElement*> chunks;
  for (const auto& e : menu().elements)
    if (e->kind == 10) chunks.push_back(e.get());
  ASSERT_EQ(chunks.size(), 12u);
  for (std::size_t k = 0; k < chunks.size(); ++k) {
    EXPECT_EQ(chunks[k]->index, 56 + static_cast<int>(k));
    EXPECT_EQ(chunks[k]->action, 35 + static_cast<int>(k));
    EXPECT_FLOAT_EQ(chunks[k]->y, 0.3f * H + step * static_cast<float>(k));
  }
  EXPECT_EQ(chunks[0]->label->display, u"test flamelab/test.tmx");
}

// The accept and back hints close the option and controls pages, once each;
// the developer lists have none, and changing a value adds none.
TEST_F(OptionLists, TheOptionAndControlsPagesEndWithTheAcceptAndBackHints) {
  // Reads the element list anew on each call, so it can count hints before and after a refresh.
  // Elements without a label are skipped.
  const auto hints = [this] {
    std::vector<std::string> names;
    for (const auto& e : menu().elements)
      if (e->label && (e->label->name == "accept" || e->label->name == "back"))
        names.push_back(e->label->name);
    return names;
  };
  const std::vector<std::string> both{"accept", "back"};
  for (int page : {9, 10, 12, 13, 16, 17}) {
    menu().openPage(page, false, false);
    EXPECT_EQ(hints(), both) << page;
    // The hints are the last four elements: two texts and their glyphs.
    ASSERT_GE(menu().elements.size(), 4u) << page;
    const auto& last = menu().elements;
    const MenuElement* acceptText = last[last.size() - 4].get();
    ASSERT_TRUE(acceptText->label) << page;
    EXPECT_EQ(acceptText->label->name, "accept") << page;
    menu().refreshOptionRows();
    EXPECT_EQ(hints(), both) << page << ": a refresh adds nothing";
  }
  for (int page : {155, 156, 157, 158}) {
    menu().openPage(page, false, false);
    menu().refreshOptionRows();
    EXPECT_TRUE(hints().empty()) << page;
  }
}

}  // namespace
