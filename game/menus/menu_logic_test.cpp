/*
 * Drives the menu directly and checks what changes. A test sets a page, adds elements, calls
 * navigate, activate, typeKey or refreshInfoPanels, and then compares the selection, the current
 * page, the returned code or the rewritten labels. The result depends on state written beforehand,
 * both in the menu object and in globals such as options, itemTables and runCourse, so that state
 * has to be set before the call. Several tables run their rows after a reset so that one row
 * cannot lean on another, and tests that fill shared tables empty them again when their scope
 * ends.
 */
#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/random.h"
#include "game/menus/menu_container.h"
#include "game/menus/menu_pages.h"
#include "game/menus/test_support.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/world/player.h"
#include "platform/testing/restore.h"
#include "platform/win32/crt.h"

namespace {
using menu_testing::MenuTest;
using menu_testing::queuedSounds;

using Navigate = MenuTest;

// Directions are 0 left, 1 right, 2 up and 3 down. The third argument of button is the row, so
// below stands in row 1 while the other three share row 0. From middle at x 200, right leads to x
// 300 and left to x 100; down leaves the row for below.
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
    // The previous case moved the selection, so each case has to put it back on its own starting
    // element.
    selectOnly(c.from);
    ASSERT_TRUE(menu().navigate(c.direction));
    EXPECT_EQ(menu().selectedElement, c.to);
    // State 0 is the selected look and 2 the unselected one. Both ends of the move are checked
    // because a move must release the old element as well as mark the new one.
    EXPECT_EQ(c.to->state, 0);
    EXPECT_EQ(c.from->state, 2);
  }
}

// With b at x 400 nothing lies further right, so the move comes round to a at x 100, and left from
// a comes round to b. The fourth argument of button is the kind; the elements of kind 12 and 57
// stand at x 250, between the two.
TEST_F(Navigate, NothingAheadWrapsAroundTheScreen) {
  menu().currentPage = 30;
  MenuElement* a = button(100, 500);
  MenuElement* b = button(400, 500);
  button(250, 800, 0, 12);  // inert kinds are never candidates
  button(250, 500, 0, 57);
  selectOnly(b);
  EXPECT_TRUE(menu().navigate(1));
  EXPECT_EQ(menu().selectedElement, a);
  EXPECT_TRUE(menu().navigate(0));  // left from the leftmost wraps too
  EXPECT_EQ(menu().selectedElement, b);
}

// To the left of the generator, lower is 20 pixels left and 20 down, while level is 60 left on the
// same line. Running both orders of creation shows that the order matters: lower is taken only
// when it was added first, and once level is there the nearer but lower button does not displace
// it.
TEST_F(Navigate, TheSeedGeneratorKeepsToItsLine) {
  for (const bool lowerFirst : {true, false}) {
    reset(1920, 1080);
    menu().currentPage = 78;
    MenuElement* generator = button(500, 500);
    // Page 78 with action 89 is the same pair that rolls a new seed in SeedFieldAndGenerator.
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
    EXPECT_EQ(menu().selectedElement, lowerFirst ? lower : level) << lowerFirst;
  }
}

TEST_F(Navigate, SettingsEditValuesWithLeftAndRight) {
  menu().openPage(9, false, false);
  MenuElement* music = nullptr;
  // An option row is known by its kind together with its value, and the value is also its index in
  // options.working: this row has value 2 and edits working[2].
  for (auto& e : menu().elements)
    if (e->kind == 56 && e->value == 2) music = e.get();
  ASSERT_NE(music, nullptr);
  selectOnly(music);
  options.working[2] = 50;
  EXPECT_FALSE(menu().navigate(0));  // not editing: left and right do nothing
  EXPECT_FALSE(menu().navigate(1));
  EXPECT_EQ(menu().selectedElement, music);
  // Editing is the switch that turns left and right into value changes. One step is 10, so 50
  // becomes 40 and the label is rewritten in the same call; the step right brings back 50.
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
  // Nothing is selected yet, so the first move only picks an element and has no starting point to
  // measure from.
  EXPECT_TRUE(menu().navigate(3));
  EXPECT_EQ(menu().selectedElement, a);
  // The button from above is still in the list, yet these pages refuse to select it and the call
  // returns false. Page 70 below behaves the same way.
  for (int page : {66, 67}) {
    menu().selectedElement = nullptr;
    menu().currentPage = page;
    EXPECT_FALSE(menu().navigate(3)) << page;
  }
  menu().currentPage = 70;
  EXPECT_FALSE(menu().navigate(3));
  // Moving onto a tab opens its page at once.
  menu().currentPage = 30;
  selectOnly(a);
  MenuElement* tab = button(300, 100, 0, 16);
  // The target has to be set before the move, because navigate opens the page itself without a
  // separate activate.
  tab->targetPage = 54;
  EXPECT_TRUE(menu().navigate(1));
  EXPECT_EQ(menu().currentPage, 54);
}

// Moving onto a tab opens its page with the selection on the first element
// that leads to that page, whatever its kind.
TEST_F(Navigate, ATabOpensItsPageOnTheFirstElementLeadingThere) {
  struct Case {
    int page;
    int ownKind;  // of the element that takes the selection
  };
  for (const Case& c : {Case{54, kMenuKindLoadoutTab}, Case{103, kMenuKindDataBankTab}}) {
    SCOPED_TRACE(c.page);
    // Opening the page in the previous case filled the list, and leftovers with the same target
    // page would spoil the search for the first match below.
    menu().clearElements();
    menu().currentPage = 30;
    menu().dataBankCategory = 4;  // the page's own pick would be the fifth tab or its first entry
    menu().dataBankTabFlag = false;
    MenuElement* from = button(100, 100);
    selectOnly(from);
    // The element moved onto is a loadout tab in both cases, even for page 103, so the expected
    // kind comes from the opened page and not from the tab that led there.
    button(300, 100, 0, kMenuKindLoadoutTab)->targetPage = c.page;
    ASSERT_TRUE(menu().navigate(1));
    ASSERT_EQ(menu().currentPage, c.page);
    const MenuElement* own = nullptr;
    // List order decides: the break keeps the first element whose target is this page, which is
    // the one the menu is expected to select.
    for (const auto& e : menu().elements)
      if (e->targetPage == c.page) {
        own = e.get();
        break;
      }
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->kind, c.ownKind);
    EXPECT_EQ(menu().selectedElement, own);
    EXPECT_EQ(own->state, 0);  // shown selected
  }
}

TEST_F(Navigate, ThePopUpListTakesTheCandidates) {
  menu().currentPage = 52;
  MenuElement* a = button(100, 100);
  button(300, 100);
  auto owned = std::make_unique<MenuElement>(190, 90, 20, 20, 1, 17, 0);
  // The plain pointer is taken before the move below, after which owned is empty and the overlay
  // list holds the element.
  MenuElement* entry = owned.get();
  menu().overlayElements.push_back(std::move(owned));
  // This flag makes navigate look in overlayElements. The entry was never added to the page's own
  // elements, so it can be reached only through that list.
  menu().navigateOverlay = true;
  selectOnly(a);
  EXPECT_TRUE(menu().navigate(1));
  EXPECT_EQ(menu().selectedElement, entry);
}

using Activate = MenuTest;

TEST_F(Activate, WhatEachElementReturns) {
  // The field opens is the page expected afterwards; where nothing opens it repeats page. The two
  // results are independent: the plain action returns 61 and stays on page 30, while back to play
  // returns 0 and goes to page 0.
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
  // A null element is accepted and answers 0.
  EXPECT_EQ(menu().activate(nullptr), 0);
  EXPECT_EQ(queuedSounds(), std::vector<int>{348});  // target 0 plays the back-to-play sound
}

TEST_F(Activate, AButtonOfTheMainMenuDoesNotKeepItForTheSlide) {
  menu().openPage(24, false, false);
  auto* e = menu().add<MenuElement>(1, 10, 0, "", u"x", u"", 27, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  menu().activate(e);
  EXPECT_EQ(menu().currentPage, 27);
  EXPECT_TRUE(menu().outgoingElements.empty());
  auto* f = menu().add<MenuElement>(1, 10, 0, "", u"x", u"", 9, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  // The first button led to page 27. Setting the page by hand makes the second one leave from page
  // 30, so only the page being left differs in kind from the first half.
  menu().currentPage = 30;
  menu().activate(f);
  EXPECT_FALSE(menu().outgoingElements.empty());  // elsewhere the old page slides out
}

// The same button answers in three stages. While the numbers count up, a press only finishes the
// count; while the upload state is 1, it opens page 36; with state 2 it finally returns its action
// 63.
TEST_F(Activate, TheRunSummaryButton) {
  menu().currentPage = 32;
  auto* e = menu().add<MenuElement>(1, 10, 0, "", u"x", u"", 0, 63, 0.0f, 0.0f, 10.0f, 10.0f);
  menu().countingUp = true;
  menu().counterTargets = {2500, 7};
  menu().counterValues = {1000, 0};
  runValues.defeatedBosses = {1, 2, 3};
  EXPECT_EQ(menu().activate(e), 0);
  EXPECT_FALSE(menu().countingUp);
  EXPECT_EQ(menu().counterValues, menu().counterTargets);
  // Finishing the count also shows the icons at once, one for each of the three defeated bosses.
  EXPECT_EQ(menu().iconsShown, 3u);
  menu().uploadState = 1;  // still submitting: the warning page
  EXPECT_EQ(menu().activate(e), 0);
  EXPECT_EQ(menu().currentPage, 36);
  runValues.defeatedBosses.clear();
  menu().currentPage = 32;
  menu().uploadState = 2;
  // Page 36 was opened in between, so the test adds a new button instead of using the old pointer
  // again.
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
  // Writing the working copy directly has the effect of an edit with left and right. The second
  // press compares it and reports a change, whereas the quality row below, pressed twice without
  // an edit, returns 0.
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
  // A value away from the default shows that the button really rewrites the working copy: 120 goes
  // back to 50.
  options.working[2] = 120;
  EXPECT_EQ(menu().activate(defaults), 22);
  EXPECT_EQ(options.working[2], 50);
}

// On page 63 the index of the button decides: index 0 sets hostChoice and index 1 clears it,
// although both lead to page 65.
TEST_F(Activate, HostChoiceGroupsAndKeyCapture) {
  menu().currentPage = 63;
  auto* host = menu().add<MenuElement>(1, 10, 0, "", u"h", u"", 65, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  menu().activate(host);
  EXPECT_TRUE(menu().hostChoice);
  // The first button has left page 63, and the choice depends on being there, so the page is set
  // again.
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
  // Choosing the second option has to release the first, since one option of the group is selected
  // at a time.
  EXPECT_EQ(first->state, 2);
  EXPECT_EQ(second->state, 0);
  EXPECT_EQ(menu().chosenOption, second);
  // A binding row starts the capture and returns its action.
  menu().openPage(16, false, false);
  MenuElement* row = nullptr;
  for (auto& e : menu().elements)
    if (e->kind == 60) row = e.get();
  ASSERT_NE(row, nullptr);
  // A number set by hand makes the returned action recognisable.
  row->action = 7;
  // The capture notes its starting time from this clock, so a fixed value can be compared exactly
  // with fadeStart.
  gameClocks.realClock = 123456;
  EXPECT_EQ(menu().activate(row), 7);
  EXPECT_TRUE(menu().editing);
  EXPECT_EQ(menu().fadeStart, 123456);
}

// A swap takes two presses. The first, on page 3, remembers the slot in swapSource, opens page 4
// and returns the element's own action 9; the second, on page 4, settles the move and goes back to
// page 3.
TEST_F(Activate, PauseSlotsMoveAndSwap) {
  struct Case {
    int from, to, result;
    bool swapped;
  };
  // Pressing the same slot again returns 0 and moves nothing. Slot 2 onto 5 returns 62 and puts
  // item 102 into slot 5. Slot 11 onto 2 also returns 62 but leaves 102 in slot 2, so the code
  // alone does not tell that the items changed places.
  const Case cases[] = {{2, 2, 0, false}, {2, 5, 62, true}, {11, 2, 62, false}};
  for (const Case& c : cases) {
    reset(1920, 1080);
    // Each slot gets its own item number, 100 plus its index, so a moved item shows where it came
    // from.
    for (std::size_t i = 0; i < 12; ++i) menu().slotItems[i] = 100 + static_cast<int>(i);
    menu().currentPage = 3;
    auto* source =
        menu().add<MenuElement>(1, 23, c.from, 0, 9, 0.0f, 0.0f, 10.0f, 10.0f, nullptr, nullptr, nullptr);
    EXPECT_EQ(menu().activate(source), 9);
    EXPECT_EQ(menu().currentPage, 4);
    EXPECT_EQ(menu().swapSource, c.from);
    auto* target =
        menu().add<MenuElement>(1, 23, c.to, 0, 9, 0.0f, 0.0f, 10.0f, 10.0f, nullptr, nullptr, nullptr);
    EXPECT_EQ(menu().activate(target), c.result);
    EXPECT_EQ(menu().currentPage, 3);
    EXPECT_EQ(menu().slotItems[2] != 102, c.swapped);
    if (c.swapped) {
      EXPECT_EQ(menu().slotItems[5], 102);
    }
  }
}

TEST_F(Activate, CasualPicksKeepTheNewestThree) {
  // The item list is global and would outlive this test.
  const platform_testing::AtScopeEnd cleanUp([&] { itemTables.itemListB.clear(); });
  itemTables.itemListB = {401, 402, 403, 404};
  auto pick = [&](int entry) {
    menu().currentPage = 72;
    auto* e =
        menu().add<MenuElement>(1, 43, entry, 0, 8, 0.0f, 0.0f, 10.0f, 10.0f, nullptr, nullptr, nullptr);
    EXPECT_EQ(menu().activate(e), 8);
    EXPECT_EQ(menu().currentPage, 72);
  };
  for (int entry : {0, 1, 2, 3}) pick(entry);
  // The index of an entry points into itemListB, so the picks are 401, 402, 403 and 404. The
  // fourth pushes out the oldest, 401, and the order of picking is kept.
  EXPECT_EQ(menu().casualStartItems, (std::vector<int>{402, 403, 404}));
  pick(1);  // picked again: dropped
  EXPECT_EQ(menu().casualStartItems, (std::vector<int>{403, 404}));
  EXPECT_EQ(menu().lastToggledItem, 402);
}

// Kind 62 goes 10 ranks on and 63 goes back, never below rank 1 here. Kinds 64 and 65 move one day
// forward and back, 66 returns to day 0 and 67 goes back seven days, from -1 to -8. Kind 68 turns
// the friends filter on and 70 turns it off. Apart from 62, these rows end at rank 1, because the
// old rank means nothing on another board.
TEST_F(Activate, LeaderboardBrowserButtons) {
  struct Case {
    int kind, firstRank, dayOffset;
    bool friends;
    int wantRank, wantDay;
    bool wantFriends, rebuilt;
  };
  const Case cases[] = {
      {62, 1, 0, false, 11, 0, false, true},   {62, 11, 0, false, 21, 0, false, true},
      {62, 21, 0, false, 21, 0, false, false},  // 31 is not below 25: nothing happens
      {63, 5, 0, false, 1, 0, false, true},    {64, 7, -3, false, 1, -2, false, true},
      {66, 11, -3, false, 1, 0, false, true},  {65, 11, 0, false, 1, -1, false, true},
      {67, 1, -1, false, 1, -8, false, true},  {68, 11, 0, false, 1, 0, true, true},
      {70, 11, 0, true, 1, 0, false, true},
  };
  for (const Case& c : cases) {
    reset(1920, 1080);
    menu().currentPage = 90;
    // With 25 entries, rank 11 may step to 21, but 21 may not step to 31.
    menu().totalEntries = 25;
    menu().firstRank = c.firstRank;
    menu().dayOffset = c.dayOffset;
    menu().friendsOnly = c.friends;
    menu().querySent = true;
    auto* e =
        menu().add<MenuElement>(1, c.kind, 0, 0, 0, 0.0f, 0.0f, 10.0f, 10.0f, nullptr, nullptr, nullptr);
    // The mark is lost when the page is built again, which tells a rebuild apart from a mere
    // change of the numbers.
    menu_testing::placePageMark();
    menu().activate(e);
    EXPECT_EQ(menu().firstRank, c.wantRank) << c.kind;
    EXPECT_EQ(menu().dayOffset, c.wantDay) << c.kind;
    EXPECT_EQ(menu().friendsOnly, c.wantFriends) << c.kind;
    EXPECT_EQ(!menu_testing::pageMarkStands(), c.rebuilt) << c.kind;
    // The rebuilt board asks again; without a service that ask fails at once.
    EXPECT_EQ(menu().queryFailed, c.rebuilt) << c.kind;
  }
  menu().friendsOnly = true;
  auto* mine = menu().add<MenuElement>(1, 69, 0, 0, 0, 0.0f, 0.0f, 10.0f, 10.0f, nullptr, nullptr, nullptr);
  menu().activate(mine);
  EXPECT_FALSE(menu().aroundMe) << "the rebuilt board took the one-shot request";
  EXPECT_FALSE(menu().friendsOnly);
}

TEST_F(Activate, SeedFieldAndGenerator) {
  // These values are global and would carry over into later tests.
  const platform_testing::AtScopeEnd cleanUp([&] {
    menuFlags.multiPlayer = false;
    clearSkulls();
    runCourse.runSeed = 0;
  });
  menu().currentPage = 78;
  auto* field = menu().add<MenuElement>(1, 48, 0, "", u"", u"", 0, 5, 0.0f, 0.0f, 10.0f, 10.0f);
  // The element of kind 49 mirrors the seed text, so its label is checked along with seedText.
  auto* shown = menu().add<MenuElement>(1, 49, 0, "", u"", u"", 0, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  menu().selectedElement = field;
  EXPECT_EQ(menu().activate(field), 5);  // starts typing
  EXPECT_TRUE(menu().editing);
  struct Key {
    int code;
    bool accepted;
  };
  // The codes are keyboard scan codes: 30 is A, 48 is B, 14 is Backspace and 46 is C. The text
  // runs through a, ab, a and ac.
  for (const Key& k : {Key{30, true}, Key{48, true}, Key{14, true}, Key{46, true}}) {
    // typeKey takes one key per frame and uses this flag to remember it. Clearing it begins a new
    // frame; without that, the next key would be refused.
    menu().inputHandled = false;
    EXPECT_EQ(menu().typeKey(k.code, false), k.accepted);
  }
  EXPECT_EQ(menu().seedText, "ac");
  EXPECT_EQ(shown->label->display, u"ac");
  EXPECT_FALSE(menu().typeKey(30, false));  // once a frame
  menu().seedText.clear();
  menu().inputHandled = false;
  EXPECT_FALSE(menu().typeKey(14, false));  // nothing to remove
  // At 19 characters the field is full: a letter is refused, but Backspace still works.
  menu().seedText = std::string(19, 'a');
  menu().inputHandled = false;
  EXPECT_FALSE(menu().typeKey(30, false));
  menu().inputHandled = false;
  EXPECT_TRUE(menu().typeKey(14, false));
  menu().seedText = "zz";
  menu().inputHandled = false;
  EXPECT_TRUE(menu().typeKey(28, false));  // Enter confirms
  EXPECT_TRUE(menu().seedConfirmed);
  EXPECT_FALSE(menu().editing);
  // The seed is read in base 36, where z counts 35: 35 * 36 + 35 = 1295.
  EXPECT_EQ(runCourse.runSeed, 1295);

  auto* roll = menu().add<MenuElement>(1, 10, 0, "", u"", u"", 0, 89, 0.0f, 0.0f, 10.0f, 10.0f);
  // Seeding with 7 makes the first draw repeatable. The loop seeds again before each press, so the
  // button draws this same number.
  crt::srand(7);
  const std::uint64_t expected = static_cast<std::uint64_t>(random31());
  struct Case {
    std::uint64_t mask;
    bool several;
    std::uint64_t seed;
  };
  // The rolled number is shifted by the rules of the run. Mask 0b101 is 5 and adds 5 times
  // 10000000000; several players add 50.
  for (const Case& c : {Case{0, false, expected}, Case{0b101, false, expected + 50000000000ULL},
                        Case{0, true, expected + 50}}) {
    setSkullsFromMask(c.mask);
    menuFlags.multiPlayer = c.several;
    crt::srand(7);
    EXPECT_EQ(menu().activate(roll), 89);
    EXPECT_EQ(static_cast<std::uint64_t>(runCourse.runSeed), c.seed);
    EXPECT_EQ(menu().seedText, seedToBase36(c.seed));
    EXPECT_EQ(shown->label->display, crt::widen(seedToBase36(c.seed)));
  }
}

using Panels = MenuTest;

// refreshInfoPanels finds the title by index 1000 and the description by index 1001 and rewrites
// their labels for the given element. Where an item's texts are used, they come from itemTextTable
// through the item number that the element leads to.
TEST_F(Panels, TheSelectionRewritesThePanel) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    itemTables.itemTextTable.clear();
    runMarks.skulls = {};
  });
  itemTables.itemTextTable = {{412, {u"", u"Grater", u"Grates.", u""}},
                              {531, {u"", u"Flask", u"Holds.", u""}},
                              {904, {u"", u"Set B", u"Bonus.", u""}},
                              {877, {u"", u"Helm", u"Hard.", u""}}};
  runMarks.skulls[2].name = u"Frailty";
  runMarks.skulls[2].description = u"Less.";
  auto* title = menu().add<MenuElement>(1, 12, 1000, "", u"old", u"", 0, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  auto* desc = menu().add<MenuElement>(1, 12, 1001, "", u"old", u"", 0, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  auto* lamps = menu().add<LampElement>(0.0f, 0.0f, 10.0f, 10.0f, 1, 15, 0);
  sPlayer player;
  player.setNumber(0);
  // The count is shown in whole thousands: 3500 of 10000 reads 3 / 10, with the remainder dropped.
  player.item531Count = 3500;
  player.item531Max = 10000;
  player.items = {531};
  std::vector<sPlayer*> players{&player};
  menu().previewPlayers = &players;
  menu().playerItems = &player.items;
  // Kind 23 reads its item from slotItems by index, so index 3 leads to item 412. Slot 5 stays 0,
  // which has no texts.
  menu().slotItems[3] = 412;
  menu().armourSlots = {878, 866, 874, 870};
  struct Case {
    int page, kind, index, value;
    std::u16string title, description;
  };
  // The order matters in one place: the row for slot 5 expects the texts left by the set bonus row
  // just before it.
  const Case cases[] = {
      {3, 23, 3, 0, u"Grater", u"Grates."},
      {83, 20, 2, 0, u"Frailty", u"Less."},
      {3, 22, 0, 0, u"Flask", u"Holds. 3 / 10"},
      {3, 28, 4, 0, u"Set B", u"Bonus."},
      {3, 23, 5, 0, u"Set B", u"Bonus."},  // no texts for item 0: nothing changes
      {71, 51, 0, 0, menuTextById(187), menuTextById(190) + u"\n\n" + menuTextById(228)},
      {71, 51, 9, 0, menuTextById(186), menuTextById(189)},
      {81, 58, 0, 0, menuTextById(779), menuTextById(780)},
  };
  for (const Case& c : cases) {
    menu().currentPage = c.page;
    auto* w = menu().add<MenuElement>(0.0f, 0.0f, 10.0f, 10.0f, 1, c.kind, c.index);
    w->value = c.value;
    refreshInfoPanels(menu(), *w);
    EXPECT_EQ(title->label->display, c.title) << c.kind << " " << c.index;
    EXPECT_EQ(desc->label->display, c.description) << c.kind << " " << c.index;
  }
  // The set bonus lit lamp 3; armour slot 1 lights lamp 1 alone.
  EXPECT_TRUE(lamps->lamps[3].on);
  auto* armour = menu().add<MenuElement>(0.0f, 0.0f, 10.0f, 10.0f, 1, 28, 1);
  menu().armourSlots = {878, 866, 874, 871};
  refreshInfoPanels(menu(), *armour);
  // A refresh has to put out the old lamps as well as light the new one, or lamp 3 would still be
  // on from the set bonus row.
  EXPECT_TRUE(lamps->lamps[1].on);
  EXPECT_FALSE(lamps->lamps[3].on);
}

TEST_F(Panels, CampaignCellsFoesTapesAndLore) {
  const platform_testing::AtScopeEnd cleanUp([&] {
    itemTables.itemTextTable.clear();
    itemTables.foeTexts.clear();
    foeEncounterFlags = {};
    tapeRecords = {};
  });
  itemTables.itemTextTable = {{412, {u"", u"Grater", u"Grates.", u""}}};
  // The ids 5, 29 and 53 lie 24 apart and are variants of one foe. The panel is asked for 5 alone
  // and reaches the other two from it.
  itemTables.foeTexts = {{5, {u"", u"Bat", u"Flies.", u""}},
                         {29, {u"", u"Bat II", u"Faster.", u""}},
                         {53, {u"", u"Bat III", u"Fastest.", u""}}};
  auto* title = menu().add<MenuElement>(1, 12, 1000, "", u"old", u"", 0, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  auto* desc = menu().add<MenuElement>(1, 12, 1001, "", u"old", u"", 0, 0, 0.0f, 0.0f, 10.0f, 10.0f);
  auto panel = [&](int kind, int index, int value) {
    auto* w = menu().add<MenuElement>(0.0f, 0.0f, 10.0f, 10.0f, 1, kind, index);
    // The value carries the id of the foe, tape or item, and it has to be set before the refresh
    // that reads it.
    w->value = value;
    refreshInfoPanels(menu(), *w);
  };
  panel(46, 0, 5);
  EXPECT_EQ(title->label->display, menuTextById(779));
  EXPECT_EQ(desc->label->display, u"You haven't encountered this foe yet.");
  foeEncounterFlags[53] = true;  // only the third variant was met
  // One met variant is enough to reveal the whole entry: the title comes from the first, and the
  // three descriptions are joined with blank lines.
  panel(46, 0, 5);
  EXPECT_EQ(title->label->display, u"Bat");
  EXPECT_EQ(desc->label->display, u"Flies.\n\nFaster.\n\nFastest.");
  tapeRecords[7].name = u"Tape";
  tapeRecords[7].description = u"Plays.";
  // The tape already has its name, but until it is unlocked the panel shows text 779 in its place.
  panel(47, 0, 7);
  EXPECT_EQ(title->label->display, menuTextById(779));
  tapeRecords[7].unlocked = true;
  panel(47, 0, 7);
  EXPECT_EQ(desc->label->display, u"Plays.");
  menu().dataBankCategory = 6;  // foes and bosses are always discovered
  panel(45, 0, 412);
  EXPECT_EQ(title->label->display, u"Grater");
  // The same item in category 1 counts as undiscovered, so its name gives way to text 779.
  menu().dataBankCategory = 1;
  panel(45, 0, 412);
  EXPECT_EQ(title->label->display, menuTextById(779));
  const std::u16string locked = desc->label->display;
  bool oneOfFive = false;
  // An undiscovered item may show any of the texts 824 to 828, so the test accepts each of the
  // five.
  for (int id = 824; id <= 828; ++id) oneOfFive = oneOfFive || locked == menuTextById(id);
  EXPECT_TRUE(oneOfFive);
}

}  // namespace
